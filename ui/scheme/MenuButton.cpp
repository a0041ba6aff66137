/*
 * A push button that pops up its own menu when clicked; the menu is never handed to
 * QPushButton::setMenu, so the size and the arrow that would bring are added here.
 */
#include "ui/scheme/MenuButton.h"

#include <QMenu>
#include <QStyleOptionButton>
#include <QStylePainter>

MenuButton::MenuButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), menu_(new QMenu(this)) {
    menu_->setToolTipsVisible(true);
    connect(this, &QPushButton::clicked, this, &MenuButton::openMenu);
}

// The menu keeps itself on the screen.
void MenuButton::openMenu() {
    menu_->popup(mapToGlobal(rect().bottomLeft()));
}

QSize MenuButton::sizeHint() const {
    QSize size = QPushButton::sizeHint();
    // Leaves room beside the text for the arrow that paintEvent adds.
    size.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
    return size;
}

void MenuButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Makes the style draw the arrow.
    option.features |= QStyleOptionButton::HasMenu;
    painter.drawControl(QStyle::CE_PushButton, option);
}
