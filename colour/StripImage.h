#pragma once

#include <cstdint>
#include <vector>

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> colourTable; // 0x00RRGGBB
    std::vector<uint8_t> pixels;       // top-down, width * height
};

// The 23 x 2809 palette strip: swatch k in the colour of palette index k, white elsewhere.
// Colour table entry i is palette index 215 - i, so white is 0 and black 215.
IndexedImage makeStripImage();

// Same size and table as the strip; black (215) over every swatch row, white (0) elsewhere.
IndexedImage makeStripMask();

// A complete 8-bit .bmp file: file header, 40-byte info header, the colour table as B, G, R, 0,
// then the rows bottom-up, each padded to a multiple of 4 bytes. Throws std::invalid_argument for
// an image whose size and pixel count disagree or whose table is empty or above 256 entries.
std::vector<uint8_t> toBmpFile(const IndexedImage& image);

// 0xFFRRGGBB per pixel, top-down. A pixel value beyond the colour table comes out opaque black.
// Throws std::invalid_argument when the pixel count is not width * height.
std::vector<uint32_t> toArgb32(const IndexedImage& image);
