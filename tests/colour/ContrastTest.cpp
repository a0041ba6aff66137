#include "colour/Contrast.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

// Colour value (red in the low byte) of a six-digit code.
int32_t valueOfCode(const std::string& code) {
    const auto rgb = std::stoul(code, nullptr, 16);
    return static_cast<int32_t>(((rgb >> 16) & 0xFF) + 256 * ((rgb >> 8) & 0xFF) +
                                65536 * (rgb & 0xFF));
}

TEST(RelativeLuminance, PrimariesWeighRedGreenBlueInThatOrder) {
    struct Case {
        const char* code;
        double luminance;
    };
    const Case cases[] = {
        {"000000", 0.0},     {"FFFFFF", 1.0},     {"FF0000", 0.2126},
        {"00FF00", 0.7152},  {"0000FF", 0.0722},  {"0A0A0A", 10 / 255.0 / 12.92},
        {"777777", 0.18447}, {"808080", 0.21586},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(relativeLuminance(valueOfCode(c.code)), c.luminance, 5e-6) << c.code;
    }
}

TEST(ContrastRatio, PublishedReferenceValues) {
    struct Case {
        const char* foreground;
        const char* background;
        double ratio;
    };
    const Case cases[] = {
        {"000000", "FFFFFF", 21.0},  {"FFFFFF", "FFFFFF", 1.0},  {"777777", "FFFFFF", 4.48},
        {"767676", "FFFFFF", 4.54},  {"0000FF", "FFFFFF", 8.59}, {"FF0000", "FFFFFF", 4.00},
        {"00FF00", "000000", 15.30}, {"595959", "FFFFFF", 7.00},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrastRatio(valueOfCode(c.foreground), valueOfCode(c.background)), c.ratio,
                    0.005)
            << c.foreground << " on " << c.background;
    }
}

TEST(ContrastRatio, IsSymmetricAndAtLeastOne) {
    const char* codes[] = {"000000", "FFFFFF", "CC3366", "336699", "00CC00", "777777", "FFFF00"};
    for (const char* a : codes) {
        for (const char* b : codes) {
            const double ab = contrastRatio(valueOfCode(a), valueOfCode(b));
            EXPECT_EQ(ab, contrastRatio(valueOfCode(b), valueOfCode(a))) << a << " " << b;
            EXPECT_GE(ab, 1.0) << a << " " << b;
        }
        EXPECT_EQ(contrastRatio(valueOfCode(a), valueOfCode(a)), 1.0) << a;
    }
}

TEST(ContrastGrade, BoundariesAreInclusive) {
    struct Case {
        double ratio;
        const char* grade;
    };
    const Case cases[] = {
        {1.0, "不足"},
        {std::nextafter(3.0, 0.0), "不足"},
        {3.0, "AA (大きな文字)"},
        {std::nextafter(4.5, 0.0), "AA (大きな文字)"},
        {4.5, "AA"},
        {std::nextafter(7.0, 0.0), "AA"},
        {7.0, "AAA"},
        {21.0, "AAA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastGrade(c.ratio), c.grade) << c.ratio;
    }
}

TEST(ContrastTooltip, RatioIsRoundedDownToOneDecimal) {
    struct Case {
        double ratio;
        const char* tooltip;
    };
    const Case cases[] = {
        {21.0, "コントラスト比 21.0:1 (AAA)"},
        {std::nextafter(21.0, 0.0), "コントラスト比 21.0:1 (AAA)"},
        {4.5, "コントラスト比 4.5:1 (AA)"},
        {4.49, "コントラスト比 4.4:1 (AA (大きな文字))"},
        {7.09, "コントラスト比 7.0:1 (AAA)"},
        {6.99, "コントラスト比 6.9:1 (AA)"},
        {2.99, "コントラスト比 2.9:1 (不足)"},
        {1.0, "コントラスト比 1.0:1 (不足)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastTooltipForRatio(c.ratio), c.tooltip) << c.ratio;
    }
}

TEST(ContrastTooltip, ColourPairsEachSideOfEveryGrade) {
    struct Case {
        const char* foreground;
        const char* background;
        const char* tooltip;
    };
    const Case cases[] = {
        {"000000", "FFFFFF", "コントラスト比 21.0:1 (AAA)"},
        {"FFFFFF", "000000", "コントラスト比 21.0:1 (AAA)"},
        {"595959", "FFFFFF", "コントラスト比 7.0:1 (AAA)"},
        {"5A5A5A", "FFFFFF", "コントラスト比 6.8:1 (AA)"},
        {"767676", "FFFFFF", "コントラスト比 4.5:1 (AA)"},
        {"777777", "FFFFFF", "コントラスト比 4.4:1 (AA (大きな文字))"},
        {"949494", "FFFFFF", "コントラスト比 3.0:1 (AA (大きな文字))"},
        {"959595", "FFFFFF", "コントラスト比 2.9:1 (不足)"},
        {"FFFFFF", "FFFFFF", "コントラスト比 1.0:1 (不足)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastTooltip(valueOfCode(c.foreground), valueOfCode(c.background)), c.tooltip)
            << c.foreground << " on " << c.background;
    }
}

TEST(MakeCssText, UsesTheCodesAsGiven) {
    EXPECT_EQ(MakeCssText("FFFFFF", {"000000", "0000FF", "CC0000", "00CC00"}),
              "body { background-color: #FFFFFF; color: #000000; } a:link { color: #0000FF; } "
              "a:visited { color: #CC0000; } a:active { color: #00CC00; }");
    EXPECT_EQ(MakeCssText("cc3366", {"111111", "0000ff", "cc0000", "00cc00"}),
              "body { background-color: #cc3366; color: #111111; } a:link { color: #0000ff; } "
              "a:visited { color: #cc0000; } a:active { color: #00cc00; }");
}

} // namespace
