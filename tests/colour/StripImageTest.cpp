/*
 * Checks the two palette strip images and their conversion to other pixel formats. makeStripImage
 * and makeStripMask return indexed images of equal size with the same reversed colour table, and
 * helpers here recompute the expected pixel of each row from the layout. toBmpFile output is then
 * compared byte by byte with the source image, including header, table, row order and padding.
 * toArgb32 is checked for table lookup, opaque alpha and the handling of pixels that have no table
 * entry. Both converters must throw on inconsistent images.
 */
#include "colour/StripImage.h"

#include "colour/Palette.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reads the hex code as one number, so red ends up in the high byte. Colour tables use this order,
// while palette values keep red in the low byte: index 4 is 0x0000CC here.
uint32_t codeAsRgb(int k) {
    return static_cast<uint32_t>(
        std::stoul(paletteFields(PaletteRecord(static_cast<int16_t>(k))).code, nullptr, 16));
}

// The swatch on strip row y, or -1 for a margin or gap row.
int swatchOfRow(int y) {
    // After two margin rows the pattern repeats every 13 rows, ten of swatch and three of gap: row
    // 12 is a gap and row 15 starts swatch 1. The y < 2 test is needed because the remainder is
    // negative there and would pass for swatch 0.
    if (y < 2 || y > 2806 || (y - 2) % 13 >= 10) {
        return -1;
    }
    return (y - 2) / 13;
}

// Pixels are stored row by row from the top with no padding.
uint8_t pixelAt(const IndexedImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

// The height is 2 + 216 * 10 + 215 * 3 + 2 = 2809. A failed ASSERT leaves only this helper, so the
// calling test carries on after it.
void expectStripShapeAndTable(const IndexedImage& image) {
    ASSERT_EQ(image.width, 23);
    ASSERT_EQ(image.height, 2809);
    ASSERT_EQ(image.pixels.size(), 23u * 2809u);
    ASSERT_EQ(image.colourTable.size(), 216u);
    for (int i = 0; i < 216; ++i) {
        // The table runs backwards, entry i holding palette colour 215 - i, so pixel value 0 is
        // white and 215 is black.
        EXPECT_EQ(image.colourTable[i], codeAsRgb(215 - i)) << "entry " << i;
    }
    EXPECT_EQ(image.colourTable.front(), 0xFFFFFFu);
    EXPECT_EQ(image.colourTable.back(), 0x000000u);
}

TEST(StripImage, EveryPixelAndTheTable) {
    const IndexedImage strip = makeStripImage();
    expectStripShapeAndTable(strip);
    for (int y = 0; y < strip.height; ++y) {
        const int swatch = swatchOfRow(y);
        // Background is 0 and swatch k is 215 - k. Swatch 215 is therefore also 0, the same pixel
        // value as the background around it.
        const uint8_t expected = swatch < 0 ? 0 : static_cast<uint8_t>(215 - swatch);
        for (int x = 0; x < strip.width; ++x) {
            ASSERT_EQ(pixelAt(strip, x, y), expected) << "x " << x << " y " << y;
        }
        if (swatch >= 0) {
            EXPECT_EQ(strip.colourTable[expected], codeAsRgb(swatch)) << "row " << y;
        }
    }
}

// Probes the rows on both sides of each change. Row 2784 is 2 + 13 * 214, the start of swatch 214,
// FFFFCC. Column 0 is enough because a row has one colour throughout.
TEST(StripImage, RowsNamedInTheLayout) {
    const IndexedImage strip = makeStripImage();
    const auto rgbOfRow = [&strip](int y) {
        return strip.colourTable[pixelAt(strip, 0, y)];
    };
    struct Case {
        int y;
        uint32_t rgb;
    };
    const Case cases[] = {
        {0, 0xFFFFFF},    {1, 0xFFFFFF},    {2, 0x000000},    {11, 0x000000},
        {12, 0xFFFFFF},   {14, 0xFFFFFF},   {15, 0x000033},   {2784, 0xFFFFCC},
        {2797, 0xFFFFFF}, {2806, 0xFFFFFF}, {2807, 0xFFFFFF}, {2808, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rgbOfRow(c.y), c.rgb) << "row " << c.y;
    }
}

TEST(StripMask, EveryPixelAndTheTable) {
    const IndexedImage mask = makeStripMask();
    expectStripShapeAndTable(mask);
    for (int y = 0; y < mask.height; ++y) {
        // The mask shares the strip's table, so 215 paints swatches black and 0 leaves margins and
        // gaps white.
        const uint8_t expected = swatchOfRow(y) < 0 ? 0 : 215;
        for (int x = 0; x < mask.width; ++x) {
            ASSERT_EQ(pixelAt(mask, x, y), expected) << "x " << x << " y " << y;
        }
    }
    // The white swatch is told from the white background only by the mask.
    for (int y = 2797; y <= 2806; ++y) {
        EXPECT_EQ(pixelAt(mask, 0, y), 215) << "row " << y;
    }
}

// Colours are compared through each image's own table. The strip may hold another colour only
// where the mask is black.
TEST(StripMask, StripIsWhiteWhereverTheMaskIsWhite) {
    const IndexedImage strip = makeStripImage();
    const IndexedImage mask = makeStripMask();
    ASSERT_EQ(strip.pixels.size(), mask.pixels.size());
    for (std::size_t i = 0; i < mask.pixels.size(); ++i) {
        if (mask.colourTable[mask.pixels[i]] == 0xFFFFFF) {
            ASSERT_EQ(strip.colourTable[strip.pixels[i]], 0xFFFFFFu) << "pixel " << i;
        }
    }
}

// Reads two bytes, low byte first. The caller must make sure that at + 1 is within the vector.
uint32_t le16(const std::vector<uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8);
}

uint32_t le32(const std::vector<uint8_t>& bytes, std::size_t at) {
    // le16 returns an unsigned value, so shifting the upper half by 16 cannot overflow a signed
    // int.
    return le16(bytes, at) | (le16(bytes, at + 2) << 16);
}

void expectBmpMatches(const IndexedImage& image, const std::vector<uint8_t>& file) {
    // BMP rows are padded to a multiple of four bytes: width 23 gives 26 / 4 * 4 = 24.
    const std::size_t stride = (image.width + 3) / 4 * 4;
    // Pixels follow the 14-byte file header, the 40-byte info header and four bytes per table
    // entry, so for 216 colours they start at 918.
    const std::size_t offset = 14 + 40 + 4 * image.colourTable.size();
    // Must stay an ASSERT: the checks below index into the file and would read past its end if it
    // were too short.
    ASSERT_EQ(file.size(), offset + stride * image.height);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(le32(file, 2), file.size());
    EXPECT_EQ(le32(file, 6), 0u);
    EXPECT_EQ(le32(file, 10), offset);
    EXPECT_EQ(le32(file, 14), 40u);
    EXPECT_EQ(le32(file, 18), static_cast<uint32_t>(image.width));
    EXPECT_EQ(le32(file, 22), static_cast<uint32_t>(image.height));
    EXPECT_EQ(le16(file, 26), 1u);
    EXPECT_EQ(le16(file, 28), 8u);
    EXPECT_EQ(le32(file, 30), 0u);
    EXPECT_EQ(le32(file, 34), stride * image.height);
    EXPECT_EQ(le32(file, 46), image.colourTable.size());
    for (std::size_t i = 0; i < image.colourTable.size(); ++i) {
        const uint32_t rgb = image.colourTable[i];
        const std::size_t at = 54 + 4 * i;
        EXPECT_EQ(file[at], rgb & 0xFF) << "entry " << i;
        EXPECT_EQ(file[at + 1], (rgb >> 8) & 0xFF) << "entry " << i;
        EXPECT_EQ(file[at + 2], (rgb >> 16) & 0xFF) << "entry " << i;
        EXPECT_EQ(file[at + 3], 0) << "entry " << i;
    }
    for (int y = 0; y < image.height; ++y) {
        // Rows are stored bottom-up, so image row 0 is the last in the file and row height - 1
        // starts right at offset.
        const std::size_t row = offset + (image.height - 1 - y) * stride;
        for (int x = 0; x < image.width; ++x) {
            ASSERT_EQ(file[row + x], pixelAt(image, x, y)) << "x " << x << " y " << y;
        }
        for (std::size_t x = image.width; x < stride; ++x) {
            ASSERT_EQ(file[row + x], 0) << "fill byte of row " << y;
        }
    }
}

// The sizes are written out as numbers here, independent of the helper's formulas: 54 + 864 +
// 67416 = 68334 bytes per file.
TEST(BmpFile, StripAndMaskFiles) {
    for (const IndexedImage& image : {makeStripImage(), makeStripMask()}) {
        const std::vector<uint8_t> file = toBmpFile(image);
        EXPECT_EQ(file.size(), 14u + 40u + 216u * 4u + 24u * 2809u);
        EXPECT_EQ(le32(file, 34), 24u * 2809u);
        EXPECT_EQ(le32(file, 46), 216u);
        expectBmpMatches(image, file);
    }
}

TEST(BmpFile, StripRowsAreStoredBottomUp) {
    const std::vector<uint8_t> file = toBmpFile(makeStripImage());
    const std::size_t pixels = 14 + 40 + 216 * 4;
    const auto fileRowOf = [&](int y) {
        return pixels + static_cast<std::size_t>(2808 - y) * 24;
    };
    EXPECT_EQ(file[fileRowOf(0)], 0);    // top margin: last row of the file
    EXPECT_EQ(file[fileRowOf(2)], 215);  // black swatch
    EXPECT_EQ(file[fileRowOf(15)], 214); // swatch 1, 000033
    EXPECT_EQ(file[pixels], 0);          // bottom margin: first row of the file
}

TEST(BmpFile, TinyImageBytes) {
    // The top row is 0, 1, 0 and the bottom row 1, 1, 0. Each takes four bytes with its fill byte,
    // so the file is 14 + 40 + 8 + 8 = 70 bytes.
    const IndexedImage image{3, 2, {0x112233, 0xAABBCC}, {0, 1, 0, 1, 1, 0}};
    // clang-format off
    const std::vector<uint8_t> expected = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, // file header: size 70, pixels at 62
        40, 0, 0, 0,                                   // info header size
        3, 0, 0, 0, 2, 0, 0, 0,                        // width, height (positive: bottom-up)
        1, 0, 8, 0,                                    // planes, bits per pixel
        0, 0, 0, 0, 8, 0, 0, 0,                        // uncompressed, image bytes
        0, 0, 0, 0, 0, 0, 0, 0,                        // resolution
        2, 0, 0, 0, 2, 0, 0, 0,                        // colours used and important
        0x33, 0x22, 0x11, 0, 0xCC, 0xBB, 0xAA, 0,      // table as B, G, R, 0
        1, 1, 0, 0,                                    // bottom row first
        0, 1, 0, 0,                                    // then the top row
    };
    // clang-format on
    EXPECT_EQ(toBmpFile(image), expected);
}

// Widths 1 to 4 need 3, 2, 1 and 0 fill bytes, and the cycle then repeats, so each remainder is
// met at least twice.
TEST(BmpFile, RowPaddingForEachWidth) {
    for (int width = 1; width <= 9; ++width) {
        SCOPED_TRACE(width);
        IndexedImage image{width, 3, {0x000000, 0xFFFFFF, 0x808080}, {}};
        for (int i = 0; i < width * 3; ++i) {
            image.pixels.push_back(static_cast<uint8_t>(i % 3));
        }
        expectBmpMatches(image, toBmpFile(image));
    }
}

// In order: too few pixels, an empty image, negative sides whose product still matches the one
// pixel, an empty table, and 257 colours, one more than a byte can index.
TEST(BmpFile, RejectsImagesItCannotWrite) {
    const IndexedImage cases[] = {
        {2, 2, {0}, {0, 0, 0}},
        {0, 0, {0}, {}},
        {-1, -1, {0}, {0}},
        {1, 1, {}, {0}},
        {1, 1, std::vector<uint32_t>(257, 0), {0}},
    };
    for (const IndexedImage& image : cases) {
        EXPECT_THROW(toBmpFile(image), std::invalid_argument);
    }
}

TEST(Argb32, StripPixelsAreOpaqueTableColours) {
    for (const IndexedImage& image : {makeStripImage(), makeStripMask()}) {
        const std::vector<uint32_t> argb = toArgb32(image);
        ASSERT_EQ(argb.size(), image.pixels.size());
        for (std::size_t i = 0; i < argb.size(); ++i) {
            ASSERT_EQ(argb[i], 0xFF000000u | image.colourTable[image.pixels[i]]) << "pixel " << i;
        }
    }
    const std::vector<uint32_t> strip = toArgb32(makeStripImage());
    EXPECT_EQ(strip[0], 0xFFFFFFFFu);
    // Offsets are row * 23 + column: this is the first pixel of row 2, in the black swatch, and
    // the next is the last pixel of row 15, in swatch 1.
    EXPECT_EQ(strip[2 * 23], 0xFF000000u);
    EXPECT_EQ(strip[15 * 23 + 22], 0xFF000033u);
}

// The top byte of a table entry is replaced by FF, so 0xAB123456 becomes 0xFF123456. Pixels 2 and
// 255 lie beyond the two entries and become opaque black. A pixel count that does not match the
// size throws.
TEST(Argb32, PixelsOutsideTheTableAndStrayHighBytes) {
    const IndexedImage image{4, 1, {0xAB123456, 0x00FFFFFF}, {0, 1, 2, 255}};
    const std::vector<uint32_t> expected = {0xFF123456, 0xFFFFFFFF, 0xFF000000, 0xFF000000};
    EXPECT_EQ(toArgb32(image), expected);
    EXPECT_THROW(toArgb32(IndexedImage{2, 2, {0}, {0}}), std::invalid_argument);
}

} // namespace
