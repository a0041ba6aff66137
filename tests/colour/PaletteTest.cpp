/*
 * Checks the 216-colour palette and the conversions around it. PaletteRecord turns an index into a
 * 15-character text, three decimal channels of three digits followed by the hex code, and
 * paletteFields splits that text into numbers, code and a packed value. paletteColourValue must
 * give the same value straight from the index. Further tests map strip rows to indices, split
 * colours outside the palette with colourFields, and turn six-digit codes back into colours with
 * colourOfCode.
 */
#include "colour/Palette.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace {

struct RecordCase {
    int16_t k;
    const char* record;
    int16_t red;
    int16_t green;
    int16_t blue;
    const char* code;
};

// Each index is checked three ways: the raw record text, the fields parsed from it, and the value
// obtained directly from the index.
class PaletteRecordExample : public testing::TestWithParam<RecordCase> {};

TEST_P(PaletteRecordExample, RecordAndFields) {
    const RecordCase& c = GetParam();
    const std::string record = PaletteRecord(c.k);
    EXPECT_EQ(record, c.record);
    const PaletteFields fields = paletteFields(record);
    EXPECT_EQ(fields.red, c.red);
    EXPECT_EQ(fields.green, c.green);
    EXPECT_EQ(fields.blue, c.blue);
    EXPECT_EQ(fields.code, c.code);
    // Red is the low byte and blue the high one, so index 4, code 0000CC, has the value 65536 *
    // 204 = 0xCC0000.
    EXPECT_EQ(fields.value, c.red + 256 * c.green + 65536 * c.blue);
    EXPECT_EQ(paletteColourValue(c.k), fields.value);
}

// An index is 36 * red step + 6 * green step + blue step, with six steps of 51 per channel. Index
// 148 is 36 * 4 + 6 * 0 + 4, which gives 204, 0, 204.
INSTANTIATE_TEST_SUITE_P(Examples, PaletteRecordExample,
                         testing::Values(RecordCase{0, "000000000000000", 0, 0, 0, "000000"},
                                         RecordCase{4, "0000002040000CC", 0, 0, 204, "0000CC"},
                                         RecordCase{5, "0000002550000FF", 0, 0, 255, "0000FF"},
                                         RecordCase{30, "00025500000FF00", 0, 255, 0, "00FF00"},
                                         RecordCase{35, "00025525500FFFF", 0, 255, 255, "00FFFF"},
                                         RecordCase{36, "051000000330000", 51, 0, 0, "330000"},
                                         RecordCase{43, "051051051333333", 51, 51, 51, "333333"},
                                         RecordCase{148, "204000204CC00CC", 204, 0, 204, "CC00CC"},
                                         RecordCase{180, "255000000FF0000", 255, 0, 0, "FF0000"},
                                         RecordCase{215, "255255255FFFFFF", 255, 255, 255,
                                                    "FFFFFF"}),
                         [](const testing::TestParamInfo<RecordCase>& info) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, and they must be unique, so the index gets a word in
                             // front.
                             return "Index" + std::to_string(info.param.k);
                         });

// Handles 0-9 and upper-case A-F only: C gives 12, while a lower-case c would give 44. Callers
// must check the digits first.
int hexDigit(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

TEST(PaletteRecord, EveryRecordIsWellFormedAndDistinct) {
    std::set<std::string> codes;
    for (int k = 0; k < kPaletteSize; ++k) {
        SCOPED_TRACE(k);
        const std::string record = PaletteRecord(static_cast<int16_t>(k));
        ASSERT_EQ(record.size(), 15u);
        for (int i = 0; i < 9; ++i) {
            EXPECT_TRUE(record[i] >= '0' && record[i] <= '9') << record;
        }
        const std::string code = record.substr(9);
        // The six channel levels are 00, 33, 66, 99, CC and FF, so no other hex digit can occur in
        // a code.
        EXPECT_EQ(code.find_first_not_of("0369CF"), std::string::npos) << record;
        const PaletteFields fields = paletteFields(record);
        const int16_t levels[3] = {fields.red, fields.green, fields.blue};
        for (int channel = 0; channel < 3; ++channel) {
            const int level = levels[channel];
            EXPECT_EQ(level % 51, 0);
            // Ties the two halves of the record together: the hex pair CC is 12 * 16 + 12 = 204,
            // the number its decimal part must hold.
            EXPECT_EQ(hexDigit(code[2 * channel]) * 16 + hexDigit(code[2 * channel + 1]), level);
        }
        // Rebuilds the index from the levels, which also fixes the order: blue changes fastest and
        // red slowest. For 215 this is 180 + 30 + 5.
        EXPECT_EQ(36 * (fields.red / 51) + 6 * (fields.green / 51) + fields.blue / 51, k);
        codes.insert(code);
    }
    // A set drops duplicates, so 216 codes in it mean that no two indices share a colour.
    EXPECT_EQ(codes.size(), 216u);
}

TEST(PaletteRecord, IndexOutsideThePaletteIsClamped) {
    const std::string first = PaletteRecord(0);
    const std::string last = PaletteRecord(215);
    // The elements are braced as int16_t so that the list has that element type; plain literals
    // would make it a list of int.
    for (int16_t k : {int16_t{-1}, int16_t{-215}, int16_t{INT16_MIN}}) {
        EXPECT_EQ(PaletteRecord(k), first) << k;
        EXPECT_EQ(paletteColourValue(k), 0) << k;
    }
    for (int16_t k : {int16_t{216}, int16_t{1000}, int16_t{INT16_MAX}}) {
        EXPECT_EQ(PaletteRecord(k), last) << k;
        EXPECT_EQ(paletteColourValue(k), 0xFFFFFF) << k;
    }
}

// Channels are read from positions 0, 3 and 6 and the code from position 9 on. A missing channel
// is 0, a short one such as 05 still counts as 5, and a partial code is kept as it is. In the last
// case, red stops at the x and yields 0.
TEST(PaletteFields, TextShorterThanARecordStopsAtItsEnd) {
    struct Case {
        const char* text;
        int16_t red, green, blue;
        const char* code;
    };
    const Case cases[] = {
        {"", 0, 0, 0, ""},
        {"05", 5, 0, 0, ""},
        {"051102", 51, 102, 0, ""},
        {"051102153", 51, 102, 153, ""},
        {"0511021533366", 51, 102, 153, "3366"},
        {"0x1102153336699", 0, 102, 153, "336699"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PaletteFields fields = paletteFields(c.text);
        EXPECT_EQ(fields.red, c.red);
        EXPECT_EQ(fields.green, c.green);
        EXPECT_EQ(fields.blue, c.blue);
        EXPECT_EQ(fields.code, c.code);
        EXPECT_EQ(fields.value, c.red + 256 * c.green + 65536 * c.blue);
    }
}

// Swatch k starts at row 2 + 13 * k, so row 14 still belongs to 0, row 15 starts 1 and row 2797
// starts 215. The gap rows below a swatch count towards it, and rows beyond either end clamp, even
// at the limits of int.
TEST(PaletteIndexAtRow, RowsMapToBandsAndClamp) {
    struct Case {
        int y;
        int16_t index;
    };
    const Case cases[] = {
        {INT_MIN, 0},  {-100, 0},      {-15, 0},    {-14, 0},    {-13, 0},    {-1, 0},
        {0, 0},        {1, 0},         {2, 0},      {3, 0},      {4, 0},      {5, 0},
        {6, 0},        {7, 0},         {8, 0},      {9, 0},      {10, 0},     {11, 0},
        {12, 0},       {13, 0},        {14, 0},     {15, 1},     {27, 1},     {28, 2},
        {2796, 214},   {2797, 215},    {2806, 215}, {2807, 215}, {2808, 215}, {2809, 215},
        {100000, 215}, {INT_MAX, 215},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paletteIndexAtRow(c.y), c.index) << "row " << c.y;
    }
}

// These colours need not be in the palette. Single-digit channels keep their leading zero, so
// 0x0C0B0A becomes 0A0B0C.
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

// For palette colours, the fields computed from the value must agree with those parsed from the
// record text.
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

// The first digit pair is red and lands in the low byte, so CC3366 becomes 0x6633CC. Text of
// another length, or with a prefix, space or other non-hex character, gives a result that tests
// false.
TEST(ColourOfCode, TakesSixHexDigitsInEitherCaseAndNothingElse) {
    EXPECT_EQ(colourOfCode("cc3366"), 0x6633CC);
    EXPECT_EQ(colourOfCode("CC3366"), 0x6633CC);
    EXPECT_EQ(colourOfCode("000000"), 0);
    for (const char* bad : {"", "FFFFF", "FFFFFFF", "GG0000", "#FFFFF", " FFFFF", "0x1234"}) {
        EXPECT_FALSE(colourOfCode(bad)) << bad;
    }
}

} // namespace
