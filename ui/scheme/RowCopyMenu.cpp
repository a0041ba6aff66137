/*
 * Fills a menu with one section of formats for each colour of a table row, every item copying
 * through the controller.
 */
#include "ui/scheme/RowCopyMenu.h"

#include "ui/main/ColourFormatMenu.h"
#include "ui/main/PageController.h"
#include "ui/scheme/FileText.h"

#include <QCoreApplication>
#include <QMenu>

void fillRowCopyMenu(QMenu* menu, PageController& controller, const SchemeColours& colours, int row,
                     std::optional<Colour> proposal) {
    // Emptied first, so a row out of range leaves an empty menu.
    menu->clear();
    if (row < 0 || row >= int(kSchemePairs.size())) {
        return;
    }
    const SchemePair pair = kSchemePairs[size_t(row)];
    const Target role = roleTarget(pair.role);
    const Target ground =
        pair.kind == SchemePair::Kind::OnBackground ? Target::Background : Target::Text;
    auto add = [&](const QString& title, Colour colour, Target subject) {
        // The item's function outlives this call, so it holds the colour and subject by value; the
        // controller must outlive the menu.
        addColourFormats(menu, title, colour, controller.copyOptions(subject),
                         [&controller, colour, subject](std::string_view id) {
                             controller.copyColour(id, colour, subject);
                         });
    };
    // entryName counts the background as 0, so pair role 0 asks for name 1.
    add(FileText::entryName(pair.role + 1), pairColour(pair, colours), role);
    add(FileText::entryName(ground == Target::Background ? 0 : 1), pairGround(pair, colours),
        ground);
    if (proposal) {
        //: The section of a copy menu that holds the proposed colour
        add(QCoreApplication::translate("RowCopyMenu", "提案の色"), *proposal, role);
    }
}
