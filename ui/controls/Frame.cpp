#include "ui/controls/Frame.h"

#include "ui/controls/MouseButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>

namespace {

// A classic frame: a line of the palette's mid colour, the caption on its top line with a gap
// around it. Drawn here rather than by a style sheet, which would bring Qt's style sheet engine
// to every control inside the frame.
class FrameStyle : public QProxyStyle {
public:
    // The line lies this far below the top, so the caption's middle sits on it.
    static constexpr int kLineTop = 6;
    // The caption's box starts this far from the left and pads its text by this much.
    static constexpr int kCaptionLeft = 6;
    static constexpr int kCaptionPadding = 2;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        const QRect all = box->rect;
        switch (part) {
        case SC_GroupBoxFrame:
            return all.adjusted(0, kLineTop, 0, 0);
        case SC_GroupBoxContents:
            return all.adjusted(1, kLineTop + 1, -1, -1);
        case SC_GroupBoxLabel: {
            return QRect(all.left() + kCaptionLeft + kCaptionPadding, all.top(),
                         box->fontMetrics.horizontalAdvance(box->text), box->fontMetrics.height());
        }
        default:
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The caption's text is centred in room for one more space.
        QRect label;
        if (!box->text.isEmpty()) {
            label = subControlRect(control, option, SC_GroupBoxLabel, widget);
            const QSize room(
                box->fontMetrics.size(Qt::TextShowMnemonic, box->text + QLatin1Char(' ')).width(),
                box->fontMetrics.height());
            label.setSize(label.size().expandedTo(room));
        }
        painter->save();
        if (!label.isNull()) {
            painter->setClipRegion(QRegion(box->rect) -
                                   label.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0));
        }
        const QRect line = subControlRect(control, option, SC_GroupBoxFrame, widget);
        const QColor mid = box->palette.color(QPalette::Mid);
        painter->fillRect(QRect(line.left(), line.top(), line.width(), 1), mid);
        painter->fillRect(QRect(line.right(), line.top(), 1, line.height()), mid);
        painter->fillRect(QRect(line.left(), line.bottom(), line.width(), 1), mid);
        painter->fillRect(QRect(line.left(), line.top(), 1, line.height()), mid);
        painter->restore();
        if (!label.isNull()) {
            int alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
            if (!styleHint(SH_UnderlineShortcut, option, widget)) {
                alignment |= Qt::TextHideMnemonic;
            }
            drawItemText(painter, label, alignment, box->palette, box->state & State_Enabled,
                         box->text, QPalette::WindowText);
        }
    }
};

} // namespace

Frame::Frame(const QString& caption, const QFont& font, QWidget* parent) : QGroupBox(parent) {
    auto* style = new FrameStyle;
    style->setParent(this);
    setStyle(style);
    setFont(font);
    setTitle(caption);
}

void Frame::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Q_EMIT mousePressed(buttonNumber(event->button()), at.x(), at.y());
}
