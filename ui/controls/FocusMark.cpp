/*
 * Draws a ring over a control in black or white, whichever contrasts more with the colour beneath.
 * mark() moves the one frame to the control and sets its colour, and paintEvent() fills the ring.
 * The parent and the visibility are the record of what is marked, which markedControl() reads
 * back.
 */
#include "ui/controls/FocusMark.h"

#include <QPainter>

#include <cmath>

FocusMark::FocusMark(QWidget* parent) : QFocusFrame(parent) {
    hide();
}

namespace {

// WCAG 2 relative luminance of an sRGB colour.
double luminance(QColor colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

} // namespace

QColor FocusMark::contrastingWith(QColor beneath) {
    const double l = luminance(beneath);
    const double onBlack = (l + 0.05) / 0.05;
    const double onWhite = 1.05 / (l + 0.05);
    // Mid grey 128 has a luminance near 0.216, giving about 5.3 on black and 3.9 on white, so
    // black wins.
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

void FocusMark::mark(QWidget* on, const QRect& outline, QColor beneath) {
    if (parentWidget() != on) {
        // setParent() hides the widget, so the show() below is needed.
        setParent(on);
    }
    colour_ = contrastingWith(beneath);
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

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    const QRegion ring =
        QRegion(outer).subtracted(QRegion(outer.adjusted(kWidth, kWidth, -kWidth, -kWidth)));
    for (const QRect& part : ring) {
        painter.fillRect(part, colour_);
    }
}
