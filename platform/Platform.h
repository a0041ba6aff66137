#pragma once

#include "platform/Raster.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;
class ScreenPicker;

struct DisplayMetrics {
    int widthPixels = 0;
    int heightPixels = 0;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;

    double widthTwips() const { return widthPixels * twipsPerPixelX; }
    double heightTwips() const { return heightPixels * twipsPerPixelY; }
};

struct DeviceDepth {
    int bitsPerPixel = 24;
    int planes = 1;
};

// Everything the program asks of the operating system and display server goes
// through here, so tests can replace it with FakePlatform.
class Platform {
public:
    virtual ~Platform() = default;

    virtual DisplayMetrics screen() const = 0;
    virtual DeviceDepth deviceDepth() const = 0;

    // Neither moves, resizes nor activates the window.
    virtual void setTopmost(QWidget* window, bool topmost) = 0;
    // The restored position of a window in pixels, also while it is minimised.
    virtual std::optional<QPoint> normalPlacement(QWidget* window) const = 0;

    // Each returns false when the clipboard could not be taken.
    virtual bool clipboardClear() = 0;
    virtual bool clipboardSetText(const QString& text) = 0;
    // The palette carrier: a picture that keeps the colour table it was given.
    virtual bool clipboardPutPalette(const QImage& picture) = 0;
    virtual std::optional<QImage> clipboardPalette() = 0;

    virtual void openHelp(const QString& path, QWidget* owner) = 0;

    // The screen's pixels in rect, or a white surface where the display refuses.
    virtual Surface desktopCopy(const QRect& rect) = 0;

    // A picker of colours from anywhere on the screen; window parents its dialogs. Making one
    // asks nothing of the display server or the bus yet; its isAvailable says if it can pick.
    virtual std::unique_ptr<ScreenPicker> createScreenPicker(QWidget* window) = 0;
};
