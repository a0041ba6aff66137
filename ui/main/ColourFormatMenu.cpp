/*
 * Fills a menu with one colour written in each format that has a colour function, and reports a
 * chosen item by its format's id.
 */
#include "ui/main/ColourFormatMenu.h"

#include <QCoreApplication>
#include <QMenu>

void addColourFormats(QMenu* menu, const QString& title, Colour colour, const CopyOptions& options,
                      const std::function<void(std::string_view id)>& chosen) {
    menu->addSection(title);
    for (const Output& output : outputs()) {
        if (!output.colour) {
            continue;
        }
        QString text = QString::fromStdString(output.colour(colour, options));
        // A single & would mark a shortcut letter and vanish from the item, so "a&b" is passed as
        // "a&&b".
        QAction* item = menu->addAction(text.replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setObjectName(QString::fromLatin1(output.id.data(), qsizetype(output.id.size())));
        item->setToolTip(outputLabel(output));
        const std::string_view id = output.id;
        // The callback is copied, as the caller's may be gone by then; the id stays a view, so its
        // characters must outlive the menu.
        QObject::connect(item, &QAction::triggered, menu, [chosen, id] { chosen(id); });
    }
}

QString outputLabel(const Output& output) {
    return QCoreApplication::translate("Outputs", output.label);
}
