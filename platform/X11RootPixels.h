#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

// Reads the root window's pixels in physical root coordinates, across every monitor, and
// decodes them by the root visual: by its masks for true colour, through the default colour
// map otherwise.
class X11RootPixels {
public:
    explicit X11RootPixels(xcb_connection_t* connection);

    bool isUsable() const { return usable_; }
    uint32_t root() const { return root_; }
    QSize rootSize() const { return rootSize_; }

    // The colours of rect, which must lie inside the root, as an RGB32 image; std::nullopt when
    // the server refuses.
    std::optional<QImage> read(const QRect& rect) const;

private:
    xcb_connection_t* connection_;
    bool usable_ = false;
    uint32_t root_ = 0;
    uint32_t colormap_ = 0;
    QSize rootSize_;
    bool trueColour_ = false;
    uint32_t redMask_ = 0;
    uint32_t greenMask_ = 0;
    uint32_t blueMask_ = 0;
    int depth_ = 0;
    int bitsPerPixel_ = 0;
    int scanlinePad_ = 0;
    bool mostSignificantFirst_ = false;
};
