/*
 * Exercises BitBlt, makeSurface and the colour conversions on small surfaces that hold one 32-bit
 * pixel per element, row by row. The tests build on each other's ground: single values first, then
 * the three raster operations, clipping, copies within one surface, and the mask-and-image pair
 * that draws a shape with transparent parts. The last test compares BitBlt with a plain per-pixel
 * formula over many widths and offsets. Throughout, a written pixel must end with 0xFF in its top
 * byte, whatever the inputs held there.
 */
#include "platform/Raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

TEST(RasterColour, ConvertsBetweenColourValueAndPixel) {
    struct Case {
        int32_t colour;
        uint32_t pixel;
    };
    // A colour keeps red in its lowest byte and a pixel keeps blue there, so the outer bytes swap:
    // 0x336699 has red 99, green 66 and blue 33, and becomes 0xFF996633.
    const Case cases[] = {
        {0x000000, 0xFF000000u}, {0x0000FF, 0xFFFF0000u}, {0x00FF00, 0xFF00FF00u},
        {0xFF0000, 0xFF0000FFu}, {0x336699, 0xFF996633u}, {0xFFFFFF, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelFromColour(c.colour), c.pixel) << std::hex << c.colour;
        EXPECT_EQ(colourFromPixel(c.pixel), c.colour) << std::hex << c.pixel;
    }
    // Bits above the colour (system colours are negative values) and the pixel's top byte
    // carry no colour.
    EXPECT_EQ(pixelFromColour(static_cast<int32_t>(0x80000005u)), 0xFF050000u);
    EXPECT_EQ(colourFromPixel(0x00996633u), 0x336699);
}

TEST(RasterSurface, MakeSurfaceFillsOpaqueAndRejectsNegativeSizes) {
    const Surface surface = makeSurface(3, 2, 0x00123456u);
    ASSERT_TRUE(surface.isValid());
    // The fill was given with a zero top byte, so the 0xFF in these 3 x 2 = 6 pixels is put there
    // by makeSurface.
    EXPECT_EQ(surface.bits, std::vector<uint32_t>(6, 0xFF123456u));
    EXPECT_FALSE(makeSurface(-1, 5, kWhite).isValid());
    EXPECT_TRUE(makeSurface(4, 0, kWhite).bits.empty());
}

struct OpCase {
    RasterOp op;
    uint32_t expected;
};

class RasterOpTest : public testing::TestWithParam<OpCase> {};

// Mixed bit patterns in every channel tell AND NOT, XOR and copy apart.
TEST_P(RasterOpTest, CombinesOnlyTheTargetPixels) {
    // Differs from the source in every channel, so a pixel outside the block that was written by
    // mistake shows up.
    constexpr uint32_t kFill = 0xFF3C5A0Fu;
    Surface dest = makeSurface(3, 3, kFill);
    const Surface source = makeSurface(2, 1, 0xFFF0CC33u);

    BitBlt(dest, 1, 1, 2, 1, source, 0, 0, GetParam().op);

    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The block is two wide and one high at (1,1), so it covers columns 1 and 2 of the
            // middle row; x stops at 2 and needs no upper check.
            const bool target = y == 1 && x >= 1;
            EXPECT_EQ(dest.at(x, y), target ? GetParam().expected : kFill) << x << "," << y;
        }
    }
}

// Red worked through: the source has F0 and the destination 3C. SRCERASE is source AND NOT
// destination, F0 & C3 = C0; SRCINVERT is F0 ^ 3C = CC. Swapping the operands of the erase would
// give 3C & 0F = 0C instead.
INSTANTIATE_TEST_SUITE_P(Ops, RasterOpTest,
                         testing::Values(OpCase{RasterOp::SRCCOPY, 0xFFF0CC33u},
                                         OpCase{RasterOp::SRCERASE, 0xFFC08430u},
                                         OpCase{RasterOp::SRCINVERT, 0xFFCC963Cu}));

TEST(RasterOp, ResultStaysOpaqueWhateverTheTopBytes) {
    for (RasterOp op : {RasterOp::SRCCOPY, RasterOp::SRCERASE, RasterOp::SRCINVERT}) {
        Surface dest{2, 1, {0x00000000u, 0xFF00FF00u}};
        // Each pair has equal top bytes, 00 with 00 and FF with FF. Erase and invert both turn
        // such a pair into 00, so the result is opaque only if BitBlt sets the top byte itself.
        const Surface source{2, 1, {0x00FFFFFFu, 0xFF00FF00u}};
        BitBlt(dest, 0, 0, 2, 1, source, 0, 0, op);
        for (uint32_t pixel : dest.bits) {
            EXPECT_EQ(pixel & 0xFF000000u, 0xFF000000u) << static_cast<int>(op);
        }
    }
}

// Rows of the expected 4x3 destination: '.' untouched, '1'..'6' the source pixel copied
// there (source 3x2, numbered row by row).
struct ClipCase {
    const char* name;
    int x, y, width, height, sourceX, sourceY;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name where it would
// otherwise dump the struct's bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class RasterClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(RasterClipTest, CopiesOnlyWhatLiesInsideBothSurfaces) {
    const ClipCase& c = GetParam();
    Surface source = makeSurface(3, 2, 0);
    for (int i = 0; i < 6; ++i) {
        // The low byte carries a printable digit, so the result can be read back as text and
        // compared with the rows of the table.
        source.bits[i] = kOpaque | static_cast<uint32_t>('1' + i);
    }
    Surface dest = makeSurface(4, 3, static_cast<uint32_t>('.'));

    BitBlt(dest, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY, RasterOp::SRCCOPY);

    std::vector<std::string> actual;
    for (int y = 0; y < dest.height; ++y) {
        std::string row;
        for (int x = 0; x < dest.width; ++x) {
            row += static_cast<char>(dest.at(x, y) & 0xFFu);
        }
        actual.push_back(row);
    }
    EXPECT_EQ(actual, c.expected);
}

const std::vector<std::string> kUntouched = {"....", "....", "...."};

// Clipping one side must shift the other. DestLeft starts at column -1, so source pixel 1 is lost
// and 2 lands in column 0. BothNegative pairs destination columns -1, 0, 1 with source columns -2,
// -1, 0; only the last pair is inside both, which puts 4 in column 1. In the Far cases the
// arithmetic is the point: INT_MAX + INT_MAX does not fit an int, so the right edge cannot be
// computed in that type.
INSTANTIATE_TEST_SUITE_P(
    Edges, RasterClipTest,
    testing::Values(ClipCase{"Inside", 1, 1, 2, 1, 0, 0, {"....", ".12.", "...."}},
                    ClipCase{"DestLeft", -1, 0, 3, 2, 0, 0, {"23..", "56..", "...."}},
                    ClipCase{"DestTop", 0, -1, 3, 2, 0, 0, {"456.", "....", "...."}},
                    ClipCase{"DestRight", 2, 0, 3, 1, 0, 0, {"..12", "....", "...."}},
                    ClipCase{"DestBottom", 0, 2, 3, 2, 0, 0, {"....", "....", "123."}},
                    ClipCase{"SourceLeft", 0, 0, 3, 1, -1, 0, {".12.", "....", "...."}},
                    ClipCase{"SourceTop", 0, 0, 1, 3, 0, -1, {"....", "1...", "4..."}},
                    ClipCase{"SourceRight", 0, 0, 3, 1, 2, 0, {"3...", "....", "...."}},
                    ClipCase{"SourceBottom", 0, 0, 1, 3, 0, 1, {"4...", "....", "...."}},
                    ClipCase{"BothNegative", -1, 0, 3, 1, -2, 1, {".4..", "....", "...."}},
                    ClipCase{"Oversize", 0, 0, INT_MAX, INT_MAX, 0, 0, {"123.", "456.", "...."}},
                    ClipCase{"FarNegative", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, kUntouched},
                    ClipCase{"FarPositive", INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, kUntouched},
                    ClipCase{"SourceFarOutside", 0, 0, 3, 2, INT_MAX, INT_MIN, kUntouched},
                    ClipCase{"PastDestEdge", 4, 0, 3, 2, 0, 0, kUntouched},
                    ClipCase{"PastSourceEdge", 0, 0, 3, 2, 0, 2, kUntouched},
                    ClipCase{"ZeroWidth", 0, 0, 0, 2, 0, 0, kUntouched},
                    ClipCase{"NegativeHeight", 0, 0, 3, -2, 0, 0, kUntouched}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST(RasterClip, EmptyOrInconsistentSurfacesAreLeftAlone) {
    Surface dest = makeSurface(2, 2, kWhite);
    const Surface source = makeSurface(2, 2, kBlack);
    // Claims 16 pixels but holds two, so reading it by its stated size would run past the vector.
    // brokenDest below does the same on the writing side.
    const Surface broken{4, 4, {kBlack, kBlack}};
    Surface empty;

    BitBlt(dest, 0, 0, 2, 2, Surface{}, 0, 0, RasterOp::SRCCOPY);
    BitBlt(dest, 0, 0, 2, 2, broken, 0, 0, RasterOp::SRCCOPY);
    BitBlt(empty, 0, 0, 2, 2, source, 0, 0, RasterOp::SRCCOPY);
    Surface brokenDest{4, 4, {kWhite}};
    BitBlt(brokenDest, 0, 0, 4, 4, source, 0, 0, RasterOp::SRCINVERT);

    EXPECT_EQ(dest.bits, std::vector<uint32_t>(4, kWhite));
    EXPECT_TRUE(empty.bits.empty());
    EXPECT_EQ(brokenDest.bits, std::vector<uint32_t>{kWhite});
}

TEST(RasterSameSurface, ReadsTheSourceAsItWasBefore) {
    Surface surface{5, 1, {kOpaque | 1, kOpaque | 2, kOpaque | 3, kOpaque | 4, kOpaque | 5}};
    // Source and destination overlap, shifted by one. Copying in place from left to right would
    // carry the first pixel along and give 1 1 1 1 1; the expected row is 1 1 2 3 4.
    BitBlt(surface, 1, 0, 4, 1, surface, 0, 0, RasterOp::SRCCOPY);
    EXPECT_EQ(surface.bits, (std::vector<uint32_t>{kOpaque | 1, kOpaque | 1, kOpaque | 2,
                                                   kOpaque | 3, kOpaque | 4}));

    Surface square{2, 2, {kOpaque | 1, kOpaque | 2, kOpaque | 3, kOpaque | 4}};
    BitBlt(square, 0, 0, 2, 1, square, 0, 1, RasterOp::SRCCOPY);
    EXPECT_EQ(square.bits,
              (std::vector<uint32_t>{kOpaque | 3, kOpaque | 4, kOpaque | 3, kOpaque | 4}));

    // Every pixel XORed with itself loses all its bits, and the forced top byte leaves opaque
    // black.
    BitBlt(square, 0, 0, 2, 2, square, 0, 0, RasterOp::SRCINVERT);
    EXPECT_EQ(square.bits, std::vector<uint32_t>(4, kBlack));
}

// Mask black where the image shows, white elsewhere; the image is white wherever the
// mask is white. Pixels: red swatch, transparent, white swatch, black swatch, wide strip
// of transparent pixels that crosses the vector width.
class MaskedDrawingTest : public testing::TestWithParam<uint32_t> {};

// The erase must come first. It leaves black where the mask is black and the inverted background
// where it is white. The invert then turns black into the image's pixel, and white XOR the
// inverted background back into the background: 996633 becomes 6699CC and then 996633 again. In
// the other order the erase would blacken the image just drawn.
TEST_P(MaskedDrawingTest, ShowsTheImageOnlyWhereTheMaskIsBlack) {
    const uint32_t background = GetParam();
    constexpr uint32_t kRed = 0xFFFF0000u;
    const Surface mask{
        9, 1, {kBlack, kWhite, kBlack, kBlack, kWhite, kWhite, kWhite, kWhite, kWhite}};
    const Surface image{
        9, 1, {kRed, kWhite, kWhite, kBlack, kWhite, kWhite, kWhite, kWhite, kWhite}};
    Surface dest = makeSurface(11, 2, background);

    BitBlt(dest, 1, 1, 9, 1, mask, 0, 0, RasterOp::SRCERASE);
    BitBlt(dest, 1, 1, 9, 1, image, 0, 0, RasterOp::SRCINVERT);

    // The nine drawn pixels start at column 1, so the first and last of these eleven entries lie
    // outside the block and must keep the background.
    const std::vector<uint32_t> expectedRow = {background, kRed,       background, kWhite,
                                               kBlack,     background, background, background,
                                               background, background, background};
    // The second row begins at index 11, the surface's width; the first row is checked separately
    // and must be untouched.
    EXPECT_EQ(std::vector<uint32_t>(dest.bits.begin() + 11, dest.bits.end()), expectedRow);
    EXPECT_EQ(std::vector<uint32_t>(dest.bits.begin(), dest.bits.begin() + 11),
              std::vector<uint32_t>(11, background));
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, MaskedDrawingTest,
                         testing::Values(kBlack, kWhite, pixelFromColour(0x336699)));

} // namespace

// Rows are worked in vectors with an overlapping last one; every width and offset must
// still combine each pixel exactly once, from its value before the call.
TEST(RasterRows, EveryWidthCombinesEachPixelOnce) {
    uint32_t seed = 12345;
    // A linear congruential generator that wraps at 32 bits. Its seed is fixed, so a failing width
    // sees the same pixels in every run.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed | kOpaque;
    };
    for (int width = 1; width <= 40; ++width) {
        for (int x : {0, 3, 5}) {
            Surface source = makeSurface(width, 3, 0);
            // Seven columns wider than the source: even at the largest offset, 5, two columns
            // remain on the right to reveal a write past the end.
            Surface dest = makeSurface(width + 7, 3, 0);
            for (uint32_t& pixel : source.bits) {
                pixel = next();
            }
            for (uint32_t& pixel : dest.bits) {
                pixel = next();
            }
            for (RasterOp op : {RasterOp::SRCCOPY, RasterOp::SRCERASE, RasterOp::SRCINVERT}) {
                // A fresh copy for each operation, so that dest still holds the values from before
                // the call when the expected pixel is computed.
                Surface result = dest;
                BitBlt(result, x, 0, width, 3, source, 0, 0, op);
                for (int y = 0; y < 3; ++y) {
                    for (int column = 0; column < dest.width; ++column) {
                        const uint32_t d = dest.at(column, y);
                        uint32_t want = d;
                        if (column >= x && column < x + width) {
                            const uint32_t s = source.at(column - x, y);
                            // The reference is worked from s and d alone. If an overlapping last
                            // vector took pixels already combined, SRCINVERT would give s ^ (s ^
                            // d) = d and fail here.
                            want = op == RasterOp::SRCCOPY    ? s
                                   : op == RasterOp::SRCERASE ? (s & ~d)
                                                              : (s ^ d);
                            want |= kOpaque;
                        }
                        ASSERT_EQ(result.at(column, y), want)
                            << "width " << width << " x " << x << " column " << column;
                    }
                }
            }
        }
    }
}
