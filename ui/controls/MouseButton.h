#pragma once

#include <Qt>

// The program's button numbers: 1 left, 2 right, 4 middle (0 for any other).
inline int buttonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}
