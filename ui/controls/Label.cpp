/*
 * Measures and paints a caption with an optional background and border, and turns presses and
 * releases into signals. Sizing and painting both take their font from drawnFont(), which narrows
 * it on demand and keeps the result in drawnFont_, so a change of caption, font or fit width drops
 * that cache before fitToText() runs. While the label is hidden, fitToText() only sets
 * fitPending_, which showEvent() acts on and place() clears.
 */
#include "ui/controls/Label.h"

#include "ui/controls/MouseButton.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// Red sits in the low byte, so 0x0000FF is pure red and 0xFF0000 pure blue; the top byte is
// ignored.
QColor colourOf(int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t valueOf(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

constexpr int kBorder = Label::kBorderWidth;
// Narrower than this a text would no longer read as its face.
constexpr int kNarrowestStretch = 50;

// The columns a text takes when drawn from x 0: its advance, or its ink where that reaches
// further.
int textWidth(const QFont& font, const QString& text) {
    // right() is the last inked column itself, hence the + 1: ink ending in column 41 takes 42
    // columns, even if the advance is 40.
    const QFontMetrics metrics(font);
    return std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right() + 1);
}

} // namespace

Label::Label(QWidget* parent) : QWidget(parent) {}

void Label::setCaption(const QString& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    drawnFont_.reset();
    fitToText();
    update();
    Q_EMIT captionChanged();
    // A label is read by its caption; a screen reader hears the new one.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void Label::setTransparent(bool transparent) {
    transparent_ = transparent;
    update();
}

void Label::setBorderStyle(int style) {
    if (style == borderStyle_) {
        return;
    }
    borderStyle_ = style;
    update();
}

void Label::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    fitToText();
}

void Label::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    update();
}

int32_t Label::foreColor() const {
    return foreColor_ >= 0 ? foreColor_ : valueOf(palette().color(QPalette::WindowText));
}

void Label::setForeColor(int32_t colour) {
    // The mask keeps the stored value from being negative, so the palette's colour is followed
    // only until the first call.
    foreColor_ = colour & 0xFFFFFF;
    update();
    Q_EMIT foreColorChanged();
}

void Label::setBackColor(int32_t colour) {
    backColor_ = colour & 0xFFFFFF;
    update();
}

void Label::setPaintFilter(std::shared_ptr<const PaintFilter> filter) {
    // Compared by pointer: the same filter object passed again causes no repaint.
    if (filter == paintFilter_) {
        return;
    }
    paintFilter_ = std::move(filter);
    update();
}

QColor Label::shown(const QColor& colour) const {
    return paintFilter_ ? QColor::fromRgb(paintFilter_->pixel(colour.rgb())) : colour;
}

void Label::setFontPointSize(int points) {
    // A changed font comes back through changeEvent(), which drops the cached font and refits.
    QFont f = font();
    f.setPointSize(std::max(1, points));
    setFont(f);
}

void Label::setFitWidth(int width) {
    if (width == fitWidth_) {
        return;
    }
    fitWidth_ = width;
    drawnFont_.reset();
    fitToText();
    update();
}

const QFont& Label::drawnFont() const {
    if (!drawnFont_) {
        QFont narrowed = font();
        const int width = fitWidth_ > 0 ? textWidth(narrowed, caption_) : 0;
        // A text 200 wide with a limit of 150 starts at stretch 75, then tries 74 and so on until
        // it fits. With a limit of 60 the guess of 30 is raised to 50, and the text stays wider
        // than the limit.
        if (width > fitWidth_) {
            // The first guess scales the width; glyphs round to whole pixels, so step on.
            for (int stretch = std::clamp(100 * fitWidth_ / width, kNarrowestStretch, 99);
                 stretch >= kNarrowestStretch; --stretch) {
                narrowed.setStretch(stretch);
                if (textWidth(narrowed, caption_) <= fitWidth_) {
                    break;
                }
            }
        }
        drawnFont_ = narrowed;
    }
    return *drawnFont_;
}

void Label::fitToText() {
    if (!autoSize_) {
        return;
    }
    // Measuring loads the font; a label not yet on screen measures when it first shows,
    // unless it is placed with a size of its own meanwhile.
    if (!isVisible()) {
        fitPending_ = true;
        return;
    }
    fitPending_ = false;
    // An advance of 80 and a height of 15 give 84 by 19 with a border, 80 by 15 without.
    const QFontMetrics metrics(drawnFont());
    const int frame = borderStyle_ ? 2 * kBorder : 0;
    resize(metrics.horizontalAdvance(caption_) + frame, metrics.height() + frame);
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!transparent_) {
        painter.fillRect(rect(), backColor_ >= 0 ? shown(colourOf(backColor_))
                                                 : palette().color(QPalette::Base));
    }
    QRect textArea = rect();
    if (borderStyle_) {
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
        painter.setPen(palette().color(QPalette::Shadow));
        // A one-pixel outline reaches one pixel past its rectangle's width and height, hence -2:
        // in a label 100 wide it runs from column 1 to 98, just inside the panel's ring.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        textArea.adjust(kBorder, kBorder, -kBorder, -kBorder);
    }
    painter.setPen(
        shown(foreColor_ >= 0 ? colourOf(foreColor_) : palette().color(QPalette::WindowText)));
    painter.setFont(drawnFont());
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (wordWrap_) {
        flags |= Qt::TextWordWrap;
    }
    painter.drawText(textArea, flags, caption_);
}

void Label::mousePressEvent(QMouseEvent* event) {
    // A press of another button while the left is held clears this, so that left release no longer
    // clicks.
    pressInside_ = event->button() == Qt::LeftButton;
    const QPoint at = event->position().toPoint();
    Q_EMIT mousePressed(buttonNumber(event->button()), at.x(), at.y());
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Q_EMIT mouseReleased(buttonNumber(event->button()), at.x(), at.y());
    // The release can arrive from outside the label, as Qt keeps sending the mouse to the pressed
    // widget; it then counts as no click.
    if (event->button() == Qt::LeftButton && pressInside_ && rect().contains(at)) {
        pressInside_ = false;
        Q_EMIT clicked();
    }
}

void Label::place(const QRect& geometry) {
    fitPending_ = false;
    setGeometry(geometry);
}

void Label::showEvent(QShowEvent* event) {
    // Qt already reports the label visible here, so fitToText() measures instead of deferring
    // again.
    if (fitPending_) {
        fitToText();
    }
    QWidget::showEvent(event);
}

void Label::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        drawnFont_.reset();
        fitToText();
    }
    QWidget::changeEvent(event);
}
