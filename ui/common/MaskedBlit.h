#pragma once

#include "platform/Raster.h"

// Draws an image with transparent parts in two raster operations and no scratch bitmap:
// the mask (black where the image shows, white elsewhere) with SRCERASE, then the image,
// which must be white wherever the mask is white, with SRCINVERT.
void MaskedBlit(Surface& dest, int x, int y, int width, const Surface& mask, int maskTop,
                int maskHeight, const Surface& image, int imageHeight);

// The same drawing for dest's rows firstRow .. endRow - 1 alone, with the same pixels there:
// each pixel of a raster operation depends on its own pixels only, so a drawing done band by
// band ends as the drawing done at once.
void MaskedBlitRows(Surface& dest, int x, int y, int width, const Surface& mask, int maskTop,
                    int maskHeight, const Surface& image, int imageHeight, int firstRow,
                    int endRow);
