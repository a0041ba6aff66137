#include "ui/common/MaskedBlit.h"

void MaskedBlit(Surface& dest, int x, int y, int width, const Surface& mask, int maskTop,
                int maskHeight, const Surface& image, int imageHeight) {
    BitBlt(dest, x, y, width, maskHeight, mask, 0, maskTop, RasterOp::SRCERASE);
    BitBlt(dest, x, y, width, imageHeight, image, 0, 0, RasterOp::SRCINVERT);
}
