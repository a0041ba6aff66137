#include "platform/Raster.h"

#include <algorithm>
#include <cstring>

namespace {

struct Span {
    int64_t dest;
    int64_t source;
    int64_t length;
};

// Clips one axis of the rectangle to both surfaces; 64-bit so no sum can overflow.
Span clipAxis(int64_t dest, int64_t source, int64_t length, int64_t destSize, int64_t sourceSize) {
    const int64_t skip = std::max({int64_t{0}, -dest, -source});
    dest += skip;
    source += skip;
    length = std::min({length - skip, destSize - dest, sourceSize - source});
    return {dest, source, std::max(length, int64_t{0})};
}

// Four pixels at a time in explicit vector registers: -O2's cost model leaves a plain
// loop with a runtime trip count scalar.
using Lanes = uint32_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(uint32_t);

// The op is a template parameter so each row loop is branch-free.
template <typename Combine>
void combineRows(Surface& dest, const Span& xs, const Span& ys, const uint32_t* source,
                 std::size_t sourceStride, Combine combine) {
    const auto width = static_cast<std::size_t>(xs.length);
    for (int64_t row = 0; row < ys.length; ++row) {
        uint32_t* to = dest.row(static_cast<int>(ys.dest + row)) + xs.dest;
        const uint32_t* from = source + static_cast<std::size_t>(row) * sourceStride;
        std::size_t i = 0;
        for (; i + kLanes <= width; i += kLanes) {
            Lanes s;
            Lanes d;
            std::memcpy(&s, from + i, sizeof s);
            std::memcpy(&d, to + i, sizeof d);
            const Lanes result = combine(s, d) | kOpaque;
            std::memcpy(to + i, &result, sizeof result);
        }
        for (; i < width; ++i) {
            to[i] = combine(from[i], to[i]) | kOpaque;
        }
    }
}

} // namespace

Surface makeSurface(int width, int height, uint32_t fill) {
    Surface surface;
    if (width <= 0 || height <= 0) {
        return surface;
    }
    surface.width = width;
    surface.height = height;
    surface.bits.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                        fill | kOpaque);
    return surface;
}

void BitBlt(Surface& dest, int x, int y, int width, int height, const Surface& source, int sourceX,
            int sourceY, RasterOp op) {
    if (width <= 0 || height <= 0 || !dest.isValid() || !source.isValid()) {
        return;
    }
    const Span xs = clipAxis(x, sourceX, width, dest.width, source.width);
    const Span ys = clipAxis(y, sourceY, height, dest.height, source.height);
    if (xs.length == 0 || ys.length == 0) {
        return;
    }

    const uint32_t* from = source.row(static_cast<int>(ys.source)) + xs.source;
    std::size_t stride = static_cast<std::size_t>(source.width);
    // Reading and writing one buffer would see half-written rows; work from a copy.
    std::vector<uint32_t> copy;
    if (&dest == &source) {
        const auto rowLength = static_cast<std::size_t>(xs.length);
        copy.resize(rowLength * static_cast<std::size_t>(ys.length));
        for (int64_t row = 0; row < ys.length; ++row) {
            std::copy_n(from + static_cast<std::size_t>(row) * stride, rowLength,
                        copy.begin() + static_cast<std::ptrdiff_t>(row * xs.length));
        }
        from = copy.data();
        stride = rowLength;
    }

    switch (op) {
    case RasterOp::SRCCOPY:
        combineRows(dest, xs, ys, from, stride, [](auto s, auto) { return s; });
        break;
    case RasterOp::SRCERASE:
        combineRows(dest, xs, ys, from, stride, [](auto s, auto d) { return s & ~d; });
        break;
    case RasterOp::SRCINVERT:
        combineRows(dest, xs, ys, from, stride, [](auto s, auto d) { return s ^ d; });
        break;
    }
}
