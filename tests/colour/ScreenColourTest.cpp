/*
 * Checks that colourFields, reached through this header, splits a packed colour into channels and
 * a six-digit code, for free colours and for the whole palette.
 */
#include "colour/ScreenColour.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourFields, AnyColourReadsLikeARecord) {
    struct Case {
        int32_t colour;
        int16_t red;
        int16_t green;
        int16_t blue;
        const char* code;
    };
    // Red is the low byte: 0x996633 gives red 0x33, green 0x66 and blue 0x99, written 336699.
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

// The record text serves as the reference here, so both routes to the fields must agree for all
// 216 indices.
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

} // namespace
