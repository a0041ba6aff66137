#pragma once

#include "colour/Colour.h"
#include "colour/SchemeCheck.h"

#include <optional>

class PageController;
class QMenu;

// A row's colours in every format, for its copy menu: the role's colour, the colour it is read
// against and, where one is proposed, the proposal; each item copies through the controller.
void fillRowCopyMenu(QMenu* menu, PageController& controller, const SchemeColours& colours, int row,
                     std::optional<Colour> proposal = std::nullopt);
