/*
 * Paints a grid of magnified pixels with a caption that names the centre one's colour. setPixels()
 * stores a converted copy and schedules a repaint; paintEvent() draws from that copy alone.
 */
#include "platform/PickerLoupe.h"

#include <QPainter>

namespace {

// With a span of 11 this is index 5, which leaves five pixels on either side.
constexpr int kCentre = PickerLoupe::kSpan / 2;
constexpr int kGrid = PickerLoupe::kSpan * PickerLoupe::kCell;

// Two padded hex digits a channel: 10, 0, 255 gives 0A00FF.
QString codeOf(QRgb colour) {
    return QStringLiteral("%1%2%3")
        .arg(qRed(colour), 2, 16, QLatin1Char('0'))
        .arg(qGreen(colour), 2, 16, QLatin1Char('0'))
        .arg(qBlue(colour), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Black on light colours, white on dark ones, so the outline shows on any pixel.
QColor contrastingWith(QRgb colour) {
    return qGray(colour) >= 128 ? Qt::black : Qt::white;
}

} // namespace

PickerLoupe::PickerLoupe()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint),
      pixels_(kSpan, kSpan, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("pickerLoupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt does not clear the background first, so the squares and the caption have to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kGrid, kGrid + kCaptionHeight);
    pixels_.fill(Qt::gray);
}

// The picture has to reach index kCentre both ways, as painting reads that pixel for the outline
// and the code.
void PickerLoupe::setPixels(const QImage& pixels) {
    pixels_ = pixels.convertToFormat(QImage::Format_RGB32);
    update();
}

void PickerLoupe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int y = 0; y < kSpan && y < pixels_.height(); ++y) {
        for (int x = 0; x < kSpan && x < pixels_.width(); ++x) {
            painter.fillRect(x * kCell, y * kCell, kCell, kCell, QColor(pixels_.pixel(x, y)));
        }
    }
    const QRgb centre = pixels_.pixel(kCentre, kCentre);
    painter.setPen(contrastingWith(centre));
    // A one-pixel pen draws one pixel beyond the given width, so kCell - 1 keeps the outline
    // inside its square.
    painter.drawRect(kCentre * kCell, kCentre * kCell, kCell - 1, kCell - 1);

    const QRect caption(0, kGrid, kGrid, kCaptionHeight);
    painter.fillRect(caption, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(caption, Qt::AlignCenter, codeOf(centre));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
