/*
 * Copies raw pixels or runs a reader that is told the format; failure on either path gives a null
 * image.
 */
#include "ui/controls/BuiltInPicture.h"

#include <QByteArray>
#include <QImageReader>
#include <QResource>

#include <cmath>

QImage readBuiltInPicture(const char* path) {
    const QByteArray name(path);
    const QString fileName = QString::fromLatin1(name);
    if (name.endsWith(".rgba")) {
        const QResource resource(fileName);
        // At four bytes a pixel, 4096 bytes give side 32. 4100 bytes round to 32 as well, and the
        // product below refuses them.
        const int side = int(std::lround(std::sqrt(double(resource.size()) / 4)));
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
            qint64(side) * side * 4 != resource.size()) {
            return QImage();
        }
        // The resource stays mapped for the whole run; the copy owns its pixels anyway.
        return QImage(resource.data(), side, side, QImage::Format_RGBA8888).copy();
    }
    QImageReader reader(fileName, name.mid(name.lastIndexOf('.') + 1));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
