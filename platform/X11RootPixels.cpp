/*
 * Fetches a rectangle of the root window and turns the server's raw bytes into an RGB image. The
 * constructor gathers the root's geometry, visual masks, pixel layout and byte order once and
 * decides whether the layout can be decoded; read then relies on those fields for each call. Raw
 * pixels are first assembled into integers, then coloured either by the masks or by a second
 * request to the colour map. Both requests wait for the server's answer.
 */
#include "platform/X11RootPixels.h"

#include "platform/XcbReply.h"

#include <bit>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

// A channel scaled from its mask's width to 0..255, rounded.
int channelOf(uint32_t pixel, uint32_t mask) {
    // A zero mask would leave maximum at zero and the division below undefined.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const uint32_t maximum = mask >> shift;
    const uint32_t value = (pixel & mask) >> shift;
    // Adding half the maximum rounds to nearest. In a 5-bit channel the maximum is 31, so 16
    // becomes (4080 + 15) / 31 = 132.
    return static_cast<int>((value * 255 + maximum / 2) / maximum);
}

} // namespace

X11RootPixels::X11RootPixels(xcb_connection_t* connection) : connection_(connection) {
    if (!connection_ || xcb_connection_has_error(connection_)) {
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen) {
        return;
    }
    root_ = screen->root;
    colormap_ = screen->default_colormap;
    rootSize_ = QSize(screen->width_in_pixels, screen->height_in_pixels);
    mostSignificantFirst_ = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;

    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals)) {
            const xcb_visualtype_t* visual = visuals.data;
            // Only the root's own visual describes the pixels read later; its enclosing depth
            // entry supplies the depth.
            if (visual->visual_id != screen->root_visual) {
                continue;
            }
            depth_ = depths.data->depth;
            trueColour_ = visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                          visual->_class == XCB_VISUAL_CLASS_DIRECT_COLOR;
            redMask_ = visual->red_mask;
            greenMask_ = visual->green_mask;
            blueMask_ = visual->blue_mask;
        }
    }
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats)) {
        // The storage size can differ from the depth: 24-bit pixels are commonly kept in 32 bits.
        if (formats.data->depth == depth_) {
            bitsPerPixel_ = formats.data->bits_per_pixel;
            scanlinePad_ = formats.data->scanline_pad;
        }
    }
    // Depths below 8 bits a pixel pack several pixels to a byte; no desktop runs them.
    usable_ =
        depth_ > 0 && scanlinePad_ > 0 &&
        (bitsPerPixel_ == 8 || bitsPerPixel_ == 16 || bitsPerPixel_ == 24 || bitsPerPixel_ == 32);
}

std::optional<QImage> X11RootPixels::read(const QRect& rect) const {
    // The server answers an image request that leaves the root with an error, so such a rectangle
    // is refused before asking.
    if (!usable_ || rect.isEmpty() || !QRect(QPoint(0, 0), rootSize_).contains(rect)) {
        return std::nullopt;
    }
    const auto cookie =
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(rect.x()),
                      static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                      static_cast<uint16_t>(rect.height()), ~0u);
    xcb_generic_error_t* error = nullptr;
    XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection_, cookie, &error));
    std::free(error);
    if (!reply) {
        return std::nullopt;
    }
    const uint8_t* data = xcb_get_image_data(reply.get());
    const int length = xcb_get_image_data_length(reply.get());
    const int bytesPerPixel = bitsPerPixel_ / 8;
    // Each row is padded up to a multiple of scanlinePad_ bits. Three pixels of 24 bits with a
    // 32-bit pad take 72 bits, rounded up to 96, so the stride is 12 bytes.
    const int stride =
        (rect.width() * bitsPerPixel_ + scanlinePad_ - 1) / scanlinePad_ * scanlinePad_ / 8;
    // A reply shorter than the computed layout would make the loops below read past its end.
    if (length < stride * rect.height()) {
        return std::nullopt;
    }

    std::vector<uint32_t> pixels;
    pixels.reserve(std::size_t(rect.width()) * rect.height());
    for (int y = 0; y < rect.height(); ++y) {
        const uint8_t* row = data + std::size_t(y) * stride;
        for (int x = 0; x < rect.width(); ++x) {
            const uint8_t* at = row + std::size_t(x) * bytesPerPixel;
            uint32_t pixel = 0;
            for (int i = 0; i < bytesPerPixel; ++i) {
                // Bytes are taken from the most significant down. With the least significant
                // first, 33 22 11 00 (hex) is read from the back and gives 0x00112233.
                const int byte = mostSignificantFirst_ ? i : bytesPerPixel - 1 - i;
                pixel = pixel << 8 | at[byte];
            }
            pixels.push_back(pixel);
        }
    }

    QImage image(rect.size(), QImage::Format_RGB32);
    if (trueColour_) {
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            image.setPixel(int(i) % rect.width(), int(i) / rect.width(),
                           qRgb(channelOf(pixels[i], redMask_), channelOf(pixels[i], greenMask_),
                                channelOf(pixels[i], blueMask_)));
        }
        return image;
    }

    // A colour-mapped root: ask the server what each distinct pixel shows.
    std::map<uint32_t, QRgb> colours;
    for (const uint32_t pixel : pixels) {
        // emplace keeps one entry for each pixel value, so the query below names each colour once
        // however large the rectangle is.
        colours.emplace(pixel, 0);
    }
    std::vector<uint32_t> distinct;
    for (const auto& [pixel, _] : colours) {
        distinct.push_back(pixel);
    }
    const auto query =
        xcb_query_colors(connection_, colormap_, uint32_t(distinct.size()), distinct.data());
    XcbReply<xcb_query_colors_reply_t> answer(xcb_query_colors_reply(connection_, query, &error));
    std::free(error);
    // Answers are matched to pixels by position, so their number has to agree with the request.
    if (!answer || xcb_query_colors_colors_length(answer.get()) != int(distinct.size())) {
        return std::nullopt;
    }
    const xcb_rgb_t* rgb = xcb_query_colors_colors(answer.get());
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        // 16-bit intensities to 8 bits, rounded.
        auto level = [](uint16_t v) {
            // Full intensity 65535 gives 255 and 32768 gives 128; the product fits in an int.
            return (v * 255 + 32767) / 65535;
        };
        colours[distinct[i]] = qRgb(level(rgb[i].red), level(rgb[i].green), level(rgb[i].blue));
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        image.setPixel(int(i) % rect.width(), int(i) / rect.width(), colours[pixels[i]]);
    }
    return image;
}
