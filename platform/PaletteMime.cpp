/*
 * Turns an image's colour table into a flat byte array under the private type, and back. The
 * pixels are not carried, so a round trip returns the colours on a one-pixel image.
 */
#include "platform/PaletteMime.h"

#include <QMimeData>

QMimeData* paletteMimeData(const QImage& picture) {
    QByteArray bytes;
    const QList<QRgb> table = picture.colorTable();
    bytes.reserve(table.size() * 4);
    for (QRgb colour : table) {
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qRed(colour)));
        bytes.append(char(0));
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kPaletteMimeType), bytes);
    return data;
}

std::optional<QImage> paletteFromMimeData(const QMimeData* data) {
    const QString type = QString::fromLatin1(kPaletteMimeType);
    if (!data || !data->hasFormat(type)) {
        return std::nullopt;
    }
    const QByteArray bytes = data->data(type);
    // The division drops an incomplete last entry: 10 bytes give two colours, 3 give none. An
    // 8-bit index reaches no more than 256.
    const qsizetype entries = bytes.size() / 4;
    if (entries < 1 || entries > 256) {
        return std::nullopt;
    }
    QList<QRgb> table;
    table.reserve(entries);
    for (qsizetype i = 0; i < entries; ++i) {
        const auto byte = [&](qsizetype k) {
            return uchar(bytes[i * 4 + k]);
        };
        // Bytes 0, 128, 255, 0 become red 255, green 128, blue 0; the fourth is ignored and qRgb
        // makes the colour opaque.
        table.append(qRgb(byte(2), byte(1), byte(0)));
    }
    // A palette has no pixels to show; one transparent pixel carries the table.
    QImage picture(1, 1, QImage::Format_Indexed8);
    picture.setColorTable(table);
    picture.fill(0);
    return picture;
}
