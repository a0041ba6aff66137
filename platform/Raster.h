#pragma once

#include "colour/ColourValue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Every pixel is 0xFFRRGGBB so Qt can show the buffer as Format_RGB32 as it is.
inline constexpr uint32_t kOpaque = 0xFF000000u;

// A 32-bit pixel surface, top-down, row stride = width.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> bits;

    // True when bits really holds width x height pixels; BitBlt ignores any other surface.
    bool isValid() const {
        return width > 0 && height > 0 &&
               bits.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
    uint32_t* row(int y) { return bits.data() + static_cast<std::size_t>(y) * width; }
    const uint32_t* row(int y) const { return bits.data() + static_cast<std::size_t>(y) * width; }
    // Unchecked, like operator[]; callers keep 0 <= x < width and 0 <= y < height.
    uint32_t& at(int x, int y) { return row(y)[x]; }
    uint32_t at(int x, int y) const { return row(y)[x]; }
};

// A negative size gives an empty surface; fill is forced opaque.
Surface makeSurface(int width, int height, uint32_t fill);

// Colour value red + 256*green + 65536*blue; bits above the low 24 are ignored.
constexpr uint32_t pixelFromColour(int32_t colour) {
    return kOpaque | (uint32_t(redOf(colour)) << 16) | (uint32_t(greenOf(colour)) << 8) |
           uint32_t(blueOf(colour));
}

constexpr int32_t colourFromPixel(uint32_t pixel) {
    return colourValue(int(pixel >> 16), int(pixel >> 8), int(pixel));
}

enum class RasterOp {
    SRCCOPY,   // source
    SRCERASE,  // source AND NOT destination
    SRCINVERT, // source XOR destination
};

// Combines the source rectangle at (sourceX, sourceY) into dest at (x, y), clipped to
// both surfaces: parts of the rectangle outside either surface are left alone.
// Works on the RGB bits only; every written pixel stays opaque. dest and source may be
// the same surface, with overlapping rectangles too: the source is read as it was before.
void BitBlt(Surface& dest, int x, int y, int width, int height, const Surface& source, int sourceX,
            int sourceY, RasterOp op);
