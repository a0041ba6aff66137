#pragma once

#include <QImage>

// A PNG of the program's resources. Read as PNG by name: left to guess, Qt would load and ask
// every image format plugin first.
QImage readBuiltInPicture(const char* path);
