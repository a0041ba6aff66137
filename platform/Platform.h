#pragma once

#include "platform/ActivationRequest.h"
#include "platform/Raster.h"

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
    // Every screen's area in pixels, in the coordinates a window is placed in.
    virtual std::vector<QRect> screenAreas() const {
        const DisplayMetrics metrics = screen();
        return {QRect(0, 0, metrics.widthPixels, metrics.heightPixels)};
    }
    virtual DeviceDepth deviceDepth() const = 0;

    // What the running desktop can do; a window offers only what it says.
    // Keeps a window above the others (setTopmost does nothing where it cannot).
    virtual bool canKeepAbove() const = 0;
    // Reports where a window is (normalPlacement) and puts it back there when asked.
    virtual bool canReportPlace() const = 0;
    // Gives the desktop's pixels to desktopCopy.
    virtual bool canCopyDesktop() const = 0;

    // Neither moves, resizes nor activates the window, and never re-creates it.
    virtual void setTopmost(QWidget* window, bool topmost) = 0;
    // The restored position of a window's outer corner in pixels, also while it is minimised;
    // nothing where the desktop does not tell.
    virtual std::optional<QPoint> normalPlacement(QWidget* window) const = 0;
    // Call as a window is first shown: framed then receives, once, the frame (left, top,
    // right, bottom) that the desktop draws around it, as soon as that is known; never when it
    // cannot be known.
    virtual void watchFrame(QWidget* window, std::function<void(const QMargins&)> framed) = 0;
    // Call as a fixed-size window is first shown: it stays out of the maximised state, which
    // some desktops offer whatever the window says.
    virtual void keepNormal(QWidget* window) = 0;
    // Brings a window to the front and gives it the focus, with the token a later launch's
    // launcher gave it, so that a desktop that guards its focus lets it.
    virtual void activate(QWidget* window, const ActivationRequest& request) = 0;
    // Call right after a window that placed itself in the screen's middle is shown: where the
    // desktop places windows itself (a Wayland client cannot), asks it to centre this one.
    virtual void askCentred(QWidget* window) = 0;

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
