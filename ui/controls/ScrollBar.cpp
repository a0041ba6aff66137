#include "ui/controls/ScrollBar.h"

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setTracking(true);
    // QScrollBar inverts keys for the sake of vertical bars; on a horizontal one that
    // made the right arrow key lower the value.
    setInvertedControls(orientation == Qt::Vertical);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBar::onValueChanged);
    connect(this, &QAbstractSlider::sliderPressed, this, &ScrollBar::onSliderPressed);
    connect(this, &QAbstractSlider::sliderReleased, this, &ScrollBar::onSliderReleased);
}

void ScrollBar::setUp(int minimum, int maximum, int smallChange, int largeChange, int value) {
    const QSignalBlocker quiet(this);
    setRange(minimum, maximum);
    setSingleStep(smallChange);
    setPageStep(largeChange);
    setValue(value);
}

void ScrollBar::onValueChanged() {
    if (isSliderDown()) {
        scrolledInDrag_ = true;
        Q_EMIT scrolled(index_);
    } else {
        Q_EMIT changed(index_);
    }
}

void ScrollBar::onSliderPressed() {
    scrolledInDrag_ = false;
}

void ScrollBar::onSliderReleased() {
    // A drag that moved ends with one change; a click on the thumb that moved nothing, none.
    if (scrolledInDrag_) {
        scrolledInDrag_ = false;
        Q_EMIT changed(index_);
    }
}
