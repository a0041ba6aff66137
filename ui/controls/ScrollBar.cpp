#include "ui/controls/ScrollBar.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// Qt's raster engine hands a fill of 96 rows or more to its thread pool and waits for it. A long
// vertical bar is drawn in bands of fewer rows, each on an image of its own that starts as what
// lies beneath it, since the style sets clips of its own over any the painter has; the same
// pixels. (Cutting across a horizontal bar would change the pixels where its slider is cut.)
class BandedStyle : public QProxyStyle {
public:
    static constexpr int kBandRows = 64;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const QRect all = option->rect;
        // A screen Qt cannot paint on leaves the painter without an engine.
        const QPaintEngine* engine = painter->paintEngine();
        const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
        const QTransform toDevice = painter->deviceTransform();
        if (control != CC_ScrollBar || all.height() <= kBandRows || !device ||
            device->devType() != QInternal::Image || device->devicePixelRatioF() != 1.0 ||
            toDevice.type() > QTransform::TxTranslate) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const auto& target = static_cast<const QImage&>(*device);
        for (int top = all.top(); top <= all.bottom(); top += kBandRows) {
            const QRect band = QRect(all.left(), top, all.width(), kBandRows).intersected(all);
            QImage image = target.copy(toDevice.mapRect(band));
            {
                QPainter bandPainter(&image);
                bandPainter.setRenderHints(painter->renderHints());
                bandPainter.translate(-band.topLeft());
                QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
            }
            painter->drawImage(band.topLeft(), image);
        }
    }
};

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setTracking(true);
    // QScrollBar inverts keys for the sake of vertical bars; on a horizontal one that
    // made the right arrow key lower the value.
    setInvertedControls(orientation == Qt::Vertical);
    setFocusPolicy(Qt::StrongFocus);
    if (orientation == Qt::Vertical) {
        auto* style = new BandedStyle;
        style->setParent(this);
        setStyle(style);
    }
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
