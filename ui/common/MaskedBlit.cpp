#include "ui/common/MaskedBlit.h"

#include <algorithm>
#include <cstdint>

namespace {

// Step i of a blit of height rows from (x, y) draws dest row y + i from source row top + i;
// only the steps that land in firstRow .. endRow - 1 are done.
void blitRows(Surface& dest, int x, int y, int width, int height, const Surface& source, int top,
              int firstRow, int endRow, RasterOp op) {
    // 64-bit, so no difference of ints can overflow.
    const int64_t first = std::max<int64_t>(0, int64_t(firstRow) - y);
    const int64_t end = std::min<int64_t>(height, int64_t(endRow) - y);
    if (first >= end) {
        return;
    }
    BitBlt(dest, x, int(y + first), width, int(end - first), source, 0, int(top + first), op);
}

} // namespace

void MaskedBlit(Surface& dest, int x, int y, int width, const Surface& mask, int maskTop,
                int maskHeight, const Surface& image, int imageHeight) {
    BitBlt(dest, x, y, width, maskHeight, mask, 0, maskTop, RasterOp::SRCERASE);
    BitBlt(dest, x, y, width, imageHeight, image, 0, 0, RasterOp::SRCINVERT);
}

void MaskedBlitRows(Surface& dest, int x, int y, int width, const Surface& mask, int maskTop,
                    int maskHeight, const Surface& image, int imageHeight, int firstRow,
                    int endRow) {
    blitRows(dest, x, y, width, maskHeight, mask, maskTop, firstRow, endRow, RasterOp::SRCERASE);
    blitRows(dest, x, y, width, imageHeight, image, 0, firstRow, endRow, RasterOp::SRCINVERT);
}
