/*
 * Draws a one-pixel ring as a child widget that moves between controls by changing its parent.
 */
#include "ui/controls/FocusMark.h"

#include <QPainter>

FocusMark::FocusMark(QWidget* parent) : QFocusFrame(parent) {
    hide();
}

void FocusMark::mark(QWidget* on, const QRect& outline) {
    if (parentWidget() != on) {
        // setParent() hides the widget, so show() has to follow.
        setParent(on);
    }
    setGeometry(outline);
    raise();
    show();
    update();
}

void FocusMark::unmark() {
    hide();
}

QWidget* FocusMark::markedControl() const {
    return isVisible() ? parentWidget() : nullptr;
}

// Alternate black and white pixels show on every colour, the swatches' and the page's alike.
void FocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    const QRegion ring = QRegion(outer).subtracted(QRegion(outer.adjusted(1, 1, -1, -1)));
    for (const QRect& part : ring) {
        painter.fillRect(part, Qt::white);
        // The pattern paints only its black pixels, so the white must go down first.
        painter.fillRect(part, QBrush(Qt::black, Qt::Dense4Pattern));
    }
}
