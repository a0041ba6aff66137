/*
 * Draws the palette strip as an 8-bit indexed image and converts such images to other forms.
 * `blankStrip` supplies the size, the colour table and a white ground, and `makeStrip` lays one
 * band per palette index over it, coloured for the image and black for the mask. `toBmpFile` and
 * `toArgb32` accept any indexed image and first check that its size matches its pixels.
 */
#include "colour/StripImage.h"

#include "colour/Palette.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace {

// The colour table runs backwards through the palette, so pixel 0 is palette index 215, white, and
// pixel 215 is palette index 0, black.
constexpr uint8_t kWhitePixel = 0;
constexpr uint8_t kBlackPixel = kPaletteSize - 1;
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kMaxTableSize = 256;

// A Colour value has red in its low byte while the table wants it in the high one: index 51 turns
// from 0x996633 into 0x336699.
uint32_t rgbOfPaletteIndex(int k) {
    const auto value = static_cast<uint32_t>(paletteColourValue(static_cast<int16_t>(k)));
    const uint32_t red = value & 0xFF;
    const uint32_t green = (value >> 8) & 0xFF;
    const uint32_t blue = (value >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

uint8_t pixelOfPaletteIndex(int k) {
    // This must reverse the index just as the table in `blankStrip` does: index 51 is stored as
    // pixel 164, whose table entry is colour 51 again.
    return static_cast<uint8_t>(kPaletteSize - 1 - k);
}

IndexedImage blankStrip() {
    IndexedImage image;
    image.width = kStripWidth;
    image.height = kStripHeight;
    image.colourTable.resize(kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i) {
        image.colourTable[i] = rgbOfPaletteIndex(kPaletteSize - 1 - i);
    }
    // The bands do not cover the margins and gaps, so those rows keep this white.
    image.pixels.assign(static_cast<std::size_t>(kStripWidth) * kStripHeight, kWhitePixel);
    return image;
}

template <typename PixelOfSwatch> IndexedImage makeStrip(PixelOfSwatch pixelOfSwatch) {
    IndexedImage image = blankStrip();
    // Each swatch is one contiguous run of whole rows, so one memset fills it.
    constexpr std::size_t kSwatchBytes = static_cast<std::size_t>(kStripWidth) * kSwatchHeight;
    for (int k = 0; k < kPaletteSize; ++k) {
        // Swatch 1 starts at row 2 + 13 = 15. The last starts at row 2797 and ends at 2806, which
        // leaves the two rows of the bottom margin.
        const std::size_t firstRow = kStripTopMargin + static_cast<std::size_t>(kSwatchPitch) * k;
        std::memset(image.pixels.data() + firstRow * kStripWidth, pixelOfSwatch(k), kSwatchBytes);
    }
    return image;
}

// Both converters rely on this before they read pixels by size. The signs are tested first, as a
// negative width would become a huge number in the cast.
void checkPixelCount(const IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        throw std::invalid_argument("indexed image size does not match its pixels");
    }
}

void putLe16(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}

void putLe32(uint8_t* out, uint32_t value) {
    putLe16(out, value);
    putLe16(out + 2, value >> 16);
}

} // namespace

IndexedImage makeStripImage() {
    return makeStrip(pixelOfPaletteIndex);
}

IndexedImage makeStripMask() {
    return makeStrip([](int) { return kBlackPixel; });
}

std::vector<uint8_t> toBmpFile(const IndexedImage& image) {
    checkPixelCount(image);
    const std::size_t tableSize = image.colourTable.size();
    if (tableSize == 0 || tableSize > kMaxTableSize) {
        throw std::invalid_argument("8-bit colour table must hold 1 to 256 entries");
    }
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    // Rows in a .bmp file take a multiple of four bytes, so a strip row of 23 pixels is stored in
    // 24.
    const std::size_t stride = (width + 3) & ~std::size_t{3};
    // For the strip this is 14 + 40 + 4 * 216 = 918.
    const std::size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * tableSize;
    const std::size_t imageSize = stride * height;
    const std::size_t fileSize = pixelOffset + imageSize;
    // The size and offset fields hold 32 bits, so a larger file could not be described by its own
    // header.
    if (fileSize > UINT32_MAX) {
        throw std::invalid_argument("indexed image too large for a .bmp file");
    }

    // The zero fill matters: the header fields not written below, the fourth byte of each table
    // entry and the row padding all keep it.
    std::vector<uint8_t> file(fileSize, 0);
    uint8_t* header = file.data();
    header[0] = 'B';
    header[1] = 'M';
    putLe32(header + 2, static_cast<uint32_t>(fileSize));
    putLe32(header + 10, static_cast<uint32_t>(pixelOffset));

    uint8_t* info = header + kFileHeaderSize;
    putLe32(info + 0, kInfoHeaderSize);
    putLe32(info + 4, static_cast<uint32_t>(width));
    putLe32(info + 8, static_cast<uint32_t>(height)); // positive height: rows stored bottom-up
    putLe16(info + 12, 1);                            // planes
    putLe16(info + 14, 8);                            // bits per pixel
    putLe32(info + 16, 0);                            // uncompressed
    putLe32(info + 20, static_cast<uint32_t>(imageSize));
    putLe32(info + 32, static_cast<uint32_t>(tableSize)); // colours used
    putLe32(info + 36, static_cast<uint32_t>(tableSize)); // colours important

    uint8_t* table = info + kInfoHeaderSize;
    for (std::size_t i = 0; i < tableSize; ++i) {
        const uint32_t rgb = image.colourTable[i];
        // Table entries are stored blue, green, red, so the low byte goes first.
        table[4 * i + 0] = static_cast<uint8_t>(rgb);
        table[4 * i + 1] = static_cast<uint8_t>(rgb >> 8);
        table[4 * i + 2] = static_cast<uint8_t>(rgb >> 16);
    }

    uint8_t* rows = file.data() + pixelOffset;
    for (std::size_t y = 0; y < height; ++y) {
        // Image row 0 goes to the last row of the file, as the positive height requires. Only
        // `width` bytes are copied, so the padding is left alone.
        std::memcpy(rows + (height - 1 - y) * stride, image.pixels.data() + y * width, width);
    }
    return file;
}

std::vector<uint32_t> toArgb32(const IndexedImage& image) {
    checkPixelCount(image);
    // With 256 entries, any 8-bit pixel finds a place in the table. Pixels beyond the image's own
    // colours come out opaque black, and colours past 256 are ignored.
    std::array<uint32_t, kMaxTableSize> lookup;
    lookup.fill(0xFF000000u);
    const std::size_t used = std::min<std::size_t>(image.colourTable.size(), kMaxTableSize);
    for (std::size_t i = 0; i < used; ++i) {
        lookup[i] = 0xFF000000u | (image.colourTable[i] & 0x00FFFFFFu);
    }
    std::vector<uint32_t> argb(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), argb.begin(),
                   [&lookup](uint8_t pixel) { return lookup[pixel]; });
    return argb;
}
