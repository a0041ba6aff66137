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

// Explicit vector registers: -O2's cost model leaves a plain loop with a runtime trip
// count scalar. Four pixels a vector everywhere, eight where the processor has AVX2.
// Every helper taking a vector is inlined, so the vector ABI note does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes4 = uint32_t __attribute__((vector_size(16)));
using Lanes8 = uint32_t __attribute__((vector_size(32)));

template <typename Lanes> [[gnu::always_inline]] inline Lanes load(const uint32_t* from) {
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

template <typename Lanes> [[gnu::always_inline]] inline void store(uint32_t* to, Lanes lanes) {
    std::memcpy(to, &lanes, sizeof lanes);
}

struct Rows {
    uint32_t* to;
    std::size_t destStride;
    const uint32_t* from;
    std::size_t sourceStride;
    std::size_t width;
    int64_t count;
};

// The op is a template parameter so each row loop is branch-free.
template <typename Lanes, typename Combine>
[[gnu::always_inline]] inline void combineRows(const Rows& rows, Combine combine) {
    constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(uint32_t);
    uint32_t* to = rows.to;
    const uint32_t* from = rows.from;
    const std::size_t width = rows.width;
    for (int64_t row = 0; row < rows.count;
         ++row, to += rows.destStride, from += rows.sourceStride) {
        if (width < kLanes) {
            for (std::size_t i = 0; i < width; ++i) {
                to[i] = combine(from[i], to[i]) | kOpaque;
            }
            continue;
        }
        // A row that is not a whole number of vectors ends with one vector that overlaps
        // the last full one; it is computed from the pixels as they were before the row.
        const std::size_t tail = width - kLanes;
        const Lanes last = combine(load<Lanes>(from + tail), load<Lanes>(to + tail)) | kOpaque;
        for (std::size_t i = 0; i + kLanes <= width; i += kLanes) {
            store(to + i, combine(load<Lanes>(from + i), load<Lanes>(to + i)) | kOpaque);
        }
        store(to + tail, last);
    }
}

template <typename Lanes>
[[gnu::always_inline]] inline void combine(const Rows& rows, RasterOp op) {
    switch (op) {
    case RasterOp::SRCCOPY:
        combineRows<Lanes>(rows, [](auto s, auto) { return s; });
        break;
    case RasterOp::SRCERASE:
        combineRows<Lanes>(rows, [](auto s, auto d) { return s & ~d; });
        break;
    case RasterOp::SRCINVERT:
        combineRows<Lanes>(rows, [](auto s, auto d) { return s ^ d; });
        break;
    }
}

__attribute__((target("avx2"))) void combineAvx2(const Rows& rows, RasterOp op) {
    combine<Lanes8>(rows, op);
}

void combineBaseline(const Rows& rows, RasterOp op) {
    combine<Lanes4>(rows, op);
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");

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

    const Rows rows{dest.row(static_cast<int>(ys.dest)) + xs.dest,
                    static_cast<std::size_t>(dest.width),
                    from,
                    stride,
                    static_cast<std::size_t>(xs.length),
                    ys.length};
    if (kHasAvx2) {
        combineAvx2(rows, op);
    } else {
        combineBaseline(rows, op);
    }
}
