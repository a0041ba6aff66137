#include "colour/ScreenColour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ColourFields, AnyColourReadsLikeARecord) {
    struct Case {
        int32_t colour;
        int16_t red;
        int16_t green;
        int16_t blue;
        const char* code;
    };
    const Case cases[] = {
        {0x000000, 0, 0, 0, "000000"},          {0xFFFFFF, 255, 255, 255, "FFFFFF"},
        {0x563412, 0x12, 0x34, 0x56, "123456"}, {0x0C0B0A, 10, 11, 12, "0A0B0C"},
        {0x996633, 0x33, 0x66, 0x99, "336699"},
    };
    for (const Case& c : cases) {
        const PaletteFields fields = colourFields(c.colour);
        EXPECT_EQ(fields.red, c.red);
        EXPECT_EQ(fields.green, c.green);
        EXPECT_EQ(fields.blue, c.blue);
        EXPECT_EQ(fields.code, c.code);
        EXPECT_EQ(fields.value, c.colour);
    }
}

TEST(ColourFields, PaletteColoursMatchTheirRecords) {
    for (int16_t k = 0; k < kPaletteSize; ++k) {
        const PaletteFields record = paletteFields(PaletteRecord(k));
        const PaletteFields fields = colourFields(record.value);
        EXPECT_EQ(fields.code, record.code);
        EXPECT_EQ(fields.red, record.red);
        EXPECT_EQ(fields.green, record.green);
        EXPECT_EQ(fields.blue, record.blue);
    }
}

TEST(ColourFromUnitRgb, RoundsEachChannel) {
    struct Case {
        double red;
        double green;
        double blue;
        int32_t colour;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0x000000},
        {1.0, 1.0, 1.0, 0xFFFFFF},
        {-0.0, 0.0, 0.0, 0x000000},
        {0.2, 0.4, 0.6, 0x996633},
        {0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 0x563412},
        // Just under and over a half step: rounded, not truncated.
        {0.4 / 255, 0.6 / 255, 254.6 / 255, 0xFF0100},
        {std::nextafter(1.0, 0.0), std::numeric_limits<double>::denorm_min(), 0.5, 0x800000 | 0xFF},
    };
    for (const Case& c : cases) {
        const auto colour = colourFromUnitRgb(c.red, c.green, c.blue);
        ASSERT_TRUE(colour.has_value()) << c.red << ' ' << c.green << ' ' << c.blue;
        EXPECT_EQ(*colour, c.colour) << c.red << ' ' << c.green << ' ' << c.blue;
    }
}

TEST(ColourFromUnitRgb, RefusesWhatIsNotAFraction) {
    const double bad[] = {kNaN, -kNaN, kInfinity, -kInfinity, -1e-300, std::nextafter(1.0, 2.0),
                          1.5,  -1.0,  255.0};
    for (const double value : bad) {
        EXPECT_FALSE(colourFromUnitRgb(value, 0.5, 0.5).has_value()) << value;
        EXPECT_FALSE(colourFromUnitRgb(0.5, value, 0.5).has_value()) << value;
        EXPECT_FALSE(colourFromUnitRgb(0.5, 0.5, value).has_value()) << value;
    }
}

} // namespace
