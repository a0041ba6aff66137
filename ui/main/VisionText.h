#pragma once

#include "colour/Vision.h"

#include <QString>

// The words for the visions the windows simulate, in the interface's language.
namespace VisionText {

// "2型2色覚 (D型)": in menus, lists and tooltips.
QString name(Vision vision);
// "D": where a table cell or the main window's mark has room for a few letters.
QString shortName(Vision vision);
// What the short names stand for, one per line: "P: 1型2色覚 (P型)".
QString legend();
// Which model the simulation follows, for a tooltip.
QString model();

} // namespace VisionText
