#pragma once

#include <QImage>

// A picture of the program's resources, read in the format its name ends in: left to guess, Qt
// would load and ask every image format plugin first. A ".rgba" picture is square, its RGBA
// bytes row by row, and is taken as it is: the pointers and icons need no image reader (nor the
// PNG library) before the window's first frame.
QImage readBuiltInPicture(const char* path);
