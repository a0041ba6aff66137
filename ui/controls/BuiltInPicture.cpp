#include "ui/controls/BuiltInPicture.h"

#include <QImageReader>

QImage readBuiltInPicture(const char* path) {
    QImageReader reader(QString::fromLatin1(path), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
