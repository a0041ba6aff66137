#pragma once

#include "colour/GimpPalette.h"
#include "settings/SafeFile.h"

#include <QString>

#include <system_error>

// The words of exports, kept schemes and imported files, in the interface's language.
namespace FileText {

// "背景色" for 0, the role names for 1 to 4: the names a palette gives the page's colours.
QString entryName(int role);
// Why a file is no palette, or no scheme, with the line it was found on.
QString paletteProblem(const PaletteProblem& problem);
// Why a file could not be written, read, renamed or removed.
QString fileError(std::error_code error);
QString readProblem(const OwnFileRead& read);

} // namespace FileText
