/*
 * Checks colour conversion between RGB and HSV in both directions, with hue in degrees and
 * saturation and value in percent. The helpers build a new converter for each call and return its
 * outputs as one struct, so nothing carries over between conversions. RGB results arrive twice, as
 * three unpadded hex parts and as one number with red in the low byte, and many tests hold both
 * against a six-digit code. Fixed examples come first, then the whole palette, then inputs at and
 * beyond the limits.
 */
#include "colour/clshsv.h"

#include "colour/Palette.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <map>
#include <string>

namespace {

struct Hsv {
    int16_t h, s, v;
    // Hsv has no stream operator, so googletest would show a mismatch as raw bytes; the table
    // tests print the fields themselves.
    bool operator==(const Hsv&) const = default;
};

struct Rgb {
    std::string rh, gh, bh;
    int32_t value;
};

// Outputs start as junk so that a path which forgets to write one shows up.
Hsv toHsv(int16_t r, int16_t g, int16_t b) {
    clshsv conv;
    Hsv out{-1, -1, -1};
    conv.colorHSV_set(r, g, b, out.h, out.s, out.v);
    return out;
}

Rgb toRgb(int32_t h, int32_t s, int32_t v) {
    clshsv conv;
    Rgb out{"junk", "junk", "junk", -1};
    out.value = conv.colorRGB_set(h, s, v, out.rh, out.gh, out.bh);
    return out;
}

// Turns a code such as FF9900 into the number colorRGB_set should return: red goes to the low byte
// and blue to the third, so 255 + 256 * 153 + 65536 * 0 = 39423.
int32_t valueOfCode(const std::string& code) {
    const auto rgb = std::stoul(code, nullptr, 16);
    return static_cast<int32_t>(((rgb >> 16) & 0xFF) + 256 * ((rgb >> 8) & 0xFF) +
                                65536 * (rgb & 0xFF));
}

struct WorkedExample {
    int16_t r, g, b;
    Hsv hsv;
    const char* rh;
    const char* gh;
    const char* bh;
    const char* code;
};

class HsvWorkedExample : public testing::TestWithParam<WorkedExample> {};

TEST_P(HsvWorkedExample, BothDirections) {
    const WorkedExample& c = GetParam();
    const Hsv hsv = toHsv(c.r, c.g, c.b);
    EXPECT_EQ(hsv, c.hsv) << hsv.h << ", " << hsv.s << ", " << hsv.v;
    // The way back starts from the listed HSV, not the one just computed, so an error in one
    // direction cannot cause or hide a failure in the other.
    const Rgb rgb = toRgb(c.hsv.h, c.hsv.s, c.hsv.v);
    EXPECT_EQ(rgb.rh, c.rh);
    EXPECT_EQ(rgb.gh, c.gh);
    EXPECT_EQ(rgb.bh, c.bh);
    EXPECT_EQ(codeFromHexParts(rgb.rh, rgb.gh, rgb.bh), c.code);
    EXPECT_EQ(rgb.value, valueOfCode(c.code));
}

// CC3366 by hand: V = 204 / 255 = 80%, S = (204 - 51) / 204 = 75%, and H = 60 * (51 - 102) / 153 =
// -20, which wraps to 340. The last two rows do not return to their own code, because S = 66.67 is
// kept as 67.
INSTANTIATE_TEST_SUITE_P(
    Examples, HsvWorkedExample,
    testing::Values(WorkedExample{0, 0, 0, {0, 0, 0}, "0", "0", "0", "000000"},
                    WorkedExample{255, 255, 255, {0, 0, 100}, "FF", "FF", "FF", "FFFFFF"},
                    WorkedExample{153, 153, 153, {0, 0, 60}, "99", "99", "99", "999999"},
                    WorkedExample{255, 0, 0, {0, 100, 100}, "FF", "0", "0", "FF0000"},
                    WorkedExample{255, 255, 0, {60, 100, 100}, "FF", "FF", "0", "FFFF00"},
                    WorkedExample{0, 255, 0, {120, 100, 100}, "0", "FF", "0", "00FF00"},
                    WorkedExample{0, 255, 255, {180, 100, 100}, "0", "FF", "FF", "00FFFF"},
                    WorkedExample{0, 0, 255, {240, 100, 100}, "0", "0", "FF", "0000FF"},
                    WorkedExample{255, 0, 255, {300, 100, 100}, "FF", "0", "FF", "FF00FF"},
                    WorkedExample{255, 153, 0, {36, 100, 100}, "FF", "99", "0", "FF9900"},
                    WorkedExample{204, 51, 102, {340, 75, 80}, "CC", "33", "66", "CC3366"},
                    WorkedExample{102, 153, 204, {210, 50, 80}, "66", "99", "CC", "6699CC"},
                    WorkedExample{102, 0, 153, {280, 100, 60}, "66", "0", "99", "660099"},
                    WorkedExample{153, 102, 51, {30, 67, 60}, "99", "66", "32", "996632"},
                    WorkedExample{51, 102, 153, {210, 67, 60}, "32", "66", "99", "326699"}),
    [](const testing::TestParamInfo<WorkedExample>& info) {
        return "From" + std::to_string(info.param.r) + "_" + std::to_string(info.param.g) + "_" +
               std::to_string(info.param.b);
    });

// Every colour listed has 99 as its largest hex part and 33 as its smallest. S is 102 / 153 =
// 66.67%, kept as 67, so the smallest channel works out at 0.60 * 0.33 * 255 = 50.49 and comes
// back as 50 (hex 32) where it was 51 (hex 33). Comparing whole maps catches a missing colour as
// well as an extra one.
TEST(HsvRoundTrip, ExactlyTwelvePaletteColoursComeBackChanged) {
    const std::map<std::string, std::string> expected = {
        {"333399", "323299"}, {"336699", "326699"}, {"339933", "329932"}, {"339966", "329966"},
        {"339999", "329999"}, {"663399", "663299"}, {"669933", "669932"}, {"993333", "993232"},
        {"993366", "993266"}, {"993399", "993299"}, {"996633", "996632"}, {"999933", "999932"},
    };
    std::map<std::string, std::string> changed;
    for (int k = 0; k < kPaletteSize; ++k) {
        PaletteFields fields = paletteFields(PaletteRecord(static_cast<int16_t>(k)));
        const Hsv hsv = toHsv(fields.red, fields.green, fields.blue);
        const Rgb rgb = toRgb(hsv.h, hsv.s, hsv.v);
        const std::string back = codeFromHexParts(rgb.rh, rgb.gh, rgb.bh);
        EXPECT_EQ(rgb.value, valueOfCode(back)) << fields.code;
        if (back != fields.code) {
            changed[fields.code] = back;
            EXPECT_EQ(hsv.s, 67) << fields.code;
            EXPECT_EQ(hsv.v, 60) << fields.code;
        }
    }
    EXPECT_EQ(changed, expected);
}

TEST(HsvToRgb, GreyIgnoresTheHue) {
    struct Case {
        int32_t v;
        const char* hex;
        int32_t level;
    };
    const Case cases[] = {
        {0, "0", 0}, {20, "33", 51}, {50, "7F", 127}, {60, "99", 153}, {100, "FF", 255}};
    for (const Case& c : cases) {
        // With S = 0 even hues off the circle must give the grey; with S = 100
        // HueOutsideTheCircleGivesBlack expects black for them.
        for (int32_t hue : {0, 90, 359, 360, 361, 1000, -1, -360}) {
            SCOPED_TRACE(testing::Message() << "V " << c.v << " H " << hue);
            const Rgb rgb = toRgb(hue, 0, c.v);
            EXPECT_EQ(rgb.rh, c.hex);
            EXPECT_EQ(rgb.gh, c.hex);
            EXPECT_EQ(rgb.bh, c.hex);
            EXPECT_EQ(rgb.value, c.level * 0x010101);
        }
    }
}

TEST(HsvToRgb, Hue360IsHue0) {
    for (int32_t s : {1, 33, 50, 67, 100}) {
        for (int32_t v : {1, 40, 60, 80, 100}) {
            const Rgb zero = toRgb(0, s, v);
            const Rgb full = toRgb(360, s, v);
            EXPECT_EQ(full.value, zero.value) << "S " << s << " V " << v;
            EXPECT_EQ(full.rh + full.gh + full.bh, zero.rh + zero.gh + zero.bh);
        }
    }
}

TEST(HsvToRgb, Hue359NeedsPadding) {
    const Rgb rgb = toRgb(359, 100, 100);
    EXPECT_EQ(rgb.rh, "FF");
    EXPECT_EQ(rgb.gh, "0");
    // Blue is 255 * (1 - 59 / 60) = 4.25, kept as 4, a single digit. Joined without padding, the
    // parts would read FF04.
    EXPECT_EQ(rgb.bh, "4");
    EXPECT_EQ(codeFromHexParts(rgb.rh, rgb.gh, rgb.bh), "FF0004");
    EXPECT_EQ(rgb.value, 0xFF + 65536 * 4);
}

TEST(HsvToRgb, HueOutsideTheCircleGivesBlack) {
    // -59 / 60 truncates to 0 in C++, so a sector number alone would take -59 for a hue between 0
    // and 59.
    for (int32_t hue : {361, 419, 420, 1000, INT_MAX, -1, -59, -60, -360, INT_MIN}) {
        const Rgb rgb = toRgb(hue, 100, 100);
        EXPECT_EQ(rgb.rh + rgb.gh + rgb.bh, "000") << hue;
        EXPECT_EQ(rgb.value, 0) << hue;
    }
}

TEST(HsvToRgb, OutOfRangeSaturationOrValueKeepsChannelsInRange) {
    struct Case {
        int32_t h, s, v;
        const char* code;
    };
    // The expected codes are those of S and V brought into 0 to 100. Without a limit, S = 150
    // would make the lower channels 255 * (1 - 1.5) = -127.5, which two hex digits cannot hold.
    const Case cases[] = {
        {0, 0, 200, "FFFFFF"},       {0, 0, -50, "000000"},     {0, 0, INT_MAX, "FFFFFF"},
        {0, 150, 100, "FF0000"},     {120, 100, 300, "00FF00"}, {240, -50, 100, "FFFFFF"},
        {0, 100, INT_MIN, "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ", " << c.s << ", " << c.v);
        const Rgb rgb = toRgb(c.h, c.s, c.v);
        for (const std::string* part : {&rgb.rh, &rgb.gh, &rgb.bh}) {
            EXPECT_TRUE(part->size() == 1 || part->size() == 2) << *part;
        }
        EXPECT_EQ(codeFromHexParts(rgb.rh, rgb.gh, rgb.bh), c.code);
        EXPECT_EQ(rgb.value, valueOfCode(c.code));
    }
}

TEST(RgbToHsv, BlackDividesByNothing) {
    // Floating-point flags stay set until cleared, so they are emptied first; a 0 / 0 for the
    // saturation would then show as FE_INVALID.
    std::feclearexcept(FE_ALL_EXCEPT);
    const Hsv hsv = toHsv(0, 0, 0);
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID));
    EXPECT_EQ(hsv, (Hsv{0, 0, 0}));
}

TEST(RgbToHsv, GreysHaveHueAndSaturationZero) {
    for (int16_t level = 0; level <= 255; ++level) {
        const Hsv hsv = toHsv(level, level, level);
        EXPECT_EQ(hsv.h, 0) << level;
        EXPECT_EQ(hsv.s, 0) << level;
    }
}

TEST(RgbToHsv, ExactHalvesRoundToTheEvenNeighbour) {
    struct Case {
        int16_t r, g, b;
        Hsv hsv;
    };
    // 62.5 and 92.5 go down to 62 and 92 while 99.5 goes up to 100, so neither truncation nor
    // rounding halves up would pass. In the first row S = (8 - 3) / 8 = 62.5%.
    const Case cases[] = {
        {3, 3, 8, {240, 62, 3}},     // saturation 62.5
        {3, 3, 40, {240, 92, 16}},   // saturation 92.5
        {1, 1, 200, {240, 100, 78}}, // saturation 99.5
        {0, 1, 8, {232, 100, 3}},    // hue 232.5
        {0, 5, 8, {202, 100, 3}},    // hue 202.5
    };
    for (const Case& c : cases) {
        const Hsv hsv = toHsv(c.r, c.g, c.b);
        EXPECT_EQ(hsv, c.hsv) << c.r << ", " << c.g << ", " << c.b << " gave " << hsv.h << ", "
                              << hsv.s << ", " << hsv.v;
    }
}

TEST(RgbToHsv, InputsAreLeftUnchanged) {
    // Calls the converter directly, because toHsv and toRgb pass their own copies, which would
    // hide a write to an input.
    clshsv conv;
    int16_t r = 204, g = 51, b = 102, h = 0, s = 0, v = 0;
    conv.colorHSV_set(r, g, b, h, s, v);
    EXPECT_EQ(r, 204);
    EXPECT_EQ(g, 51);
    EXPECT_EQ(b, 102);
    int32_t hue = 340, sat = 75, val = 80;
    std::string rh, gh, bh;
    conv.colorRGB_set(hue, sat, val, rh, gh, bh);
    EXPECT_EQ(hue, 340);
    EXPECT_EQ(sat, 75);
    EXPECT_EQ(val, 80);
}

TEST(CodeFromHexParts, PadsOneDigitParts) {
    struct Case {
        const char* rh;
        const char* gh;
        const char* bh;
        const char* code;
    };
    // Each part is padded by itself: A, BC and D give 0ABC0D, where padding the joined digits
    // would give 00ABCD.
    const Case cases[] = {
        {"0", "0", "0", "000000"},
        {"FF", "0", "4", "FF0004"},
        {"A", "BC", "D", "0ABC0D"},
        {"32", "66", "99", "326699"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codeFromHexParts(c.rh, c.gh, c.bh), c.code);
    }
}

} // namespace
