/*
 * Checks the contrast calculation stage by stage: a colour's relative luminance, the ratio of two
 * luminances, the grade that ratio earns and the tenths it is cut down to. Colours are written as
 * six-digit codes and turned into values by the palette's own parser. Grades and tenths are tested
 * on bare ratios, so a fault in the colour arithmetic does not disturb them.
 */
#include "colour/Contrast.h"
#include "colour/Palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

// The result is unwrapped without a check, so pass only codes that the parser accepts.
int32_t valueOfCode(const std::string& code) {
    return colourOfCode(code).value();
}

TEST(RelativeLuminance, PrimariesWeighRedGreenBlueInThatOrder) {
    struct Case {
        const char* code;
        double luminance;
    };
    // 0A0A0A lies on the straight part of the sRGB curve near black, where the channel is just
    // divided by 12.92; 777777 and 808080 lie on the power part.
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
    // The ratio is (lighter + 0.05) / (darker + 0.05): for 777777 on white, 1.05 / 0.23447 = 4.48.
    // That grey falls just short of 4.5 and 767676 just passes it.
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
            // Exact equality is meant: both orders must divide the lighter by the darker, with no
            // rounding difference.
            EXPECT_EQ(ab, contrastRatio(valueOfCode(b), valueOfCode(a))) << a << " " << b;
            EXPECT_GE(ab, 1.0) << a << " " << b;
        }
        EXPECT_EQ(contrastRatio(valueOfCode(a), valueOfCode(a)), 1.0) << a;
    }
}

TEST(ContrastGrade, BoundariesAreInclusive) {
    struct Case {
        double ratio;
        ContrastGrade grade;
    };
    // nextafter() gives the largest double below each limit, so a ratio rounded before grading
    // would fail here.
    const Case cases[] = {
        {1.0, ContrastGrade::Insufficient}, {std::nextafter(3.0, 0.0), ContrastGrade::Insufficient},
        {3.0, ContrastGrade::AALargeText},  {std::nextafter(4.5, 0.0), ContrastGrade::AALargeText},
        {4.5, ContrastGrade::AA},           {std::nextafter(7.0, 0.0), ContrastGrade::AA},
        {7.0, ContrastGrade::AAA},          {21.0, ContrastGrade::AAA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastGrade(c.ratio), c.grade) << c.ratio;
    }
}

TEST(ContrastTenths, RatioIsRoundedDownToOneDecimal) {
    struct Case {
        double ratio;
        int tenths;
    };
    // Rounding down keeps 4.49 from being shown as 4.5, a grade it does not reach. The value one
    // step below 21 still gives 210, so a tiny arithmetic error must not cost a tenth.
    const Case cases[] = {
        {21.0, 210}, {std::nextafter(21.0, 0.0), 210},
        {4.5, 45},   {4.49, 44},
        {7.09, 70},  {6.99, 69},
        {2.99, 29},  {1.0, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastTenths(c.ratio), c.tenths) << c.ratio;
    }
}

} // namespace
