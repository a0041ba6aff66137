#include "colour/Apca.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Colour value (red in the low byte) of a six-digit code.
int32_t valueOfCode(const std::string& code) {
    const auto rgb = std::stoul(code, nullptr, 16);
    return static_cast<int32_t>(((rgb >> 16) & 0xFF) + 256 * ((rgb >> 8) & 0xFF) +
                                65536 * (rgb & 0xFF));
}

struct Pair {
    const char* text;
    const char* background;
    double lc;
};

template <std::size_t N> void expectLc(const Pair (&pairs)[N], double tolerance) {
    for (const Pair& p : pairs) {
        EXPECT_NEAR(apcaLightnessContrast(valueOfCode(p.text), valueOfCode(p.background)), p.lc,
                    tolerance)
            << p.text << " on " << p.background;
    }
}

TEST(ApcaLuminance, WeighsTheChannelsWithTheirOwnCoefficients) {
    struct Case {
        const char* code;
        double y;
    };
    const Case cases[] = {
        {"000000", 0.0},
        {"FFFFFF", 1.0000001},
        {"FF0000", 0.2126729},
        {"00FF00", 0.7151522},
        {"0000FF", 0.0721750},
        // A plain 2.4 power, with no linear part near black as in sRGB's own curve.
        {"888888", std::pow(136 / 255.0, 2.4) * 1.0000001},
        {"010101", std::pow(1 / 255.0, 2.4) * 1.0000001},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(apcaLuminance(valueOfCode(c.code)), c.y, 1e-12) << c.code;
    }
}

TEST(ApcaLuminance, IgnoresBitsAboveTheColour) {
    EXPECT_EQ(apcaLuminance(0x01FFFFFF), apcaLuminance(0x00FFFFFF));
    EXPECT_EQ(apcaLuminance(static_cast<int32_t>(0x80123456)), apcaLuminance(0x00123456));
}

TEST(ApcaLightnessContrast, PublishedReferencePairs) {
    const Pair pairs[] = {
        {"000000", "FFFFFF", 106.04}, {"FFFFFF", "000000", -107.88}, {"888888", "FFFFFF", 63.06},
        {"FFFFFF", "888888", -68.54}, {"000000", "AAAAAA", 58.15},   {"AAAAAA", "000000", -56.24},
        {"112233", "DDEEFF", 91.67},  {"DDEEFF", "112233", -93.07},
    };
    expectLc(pairs, 0.1);
}

// Worked through step by step: #0000FF has Y = 0.072175, above the black threshold, so no
// clamp; on white (Y 1.0000001) that is (1.0000001^0.56 - 0.072175^0.57) * 1.14 = 0.885208,
// less the 0.027 offset, times 100: 85.82. The dark ones go through the soft clamp: #000080
// has Y 0.013804, raised by (0.022 - 0.013804)^1.414 to 0.014925.
TEST(ApcaLightnessContrast, ColouredPairsCheckedByHand) {
    const Pair pairs[] = {
        {"0000FF", "FFFFFF", 85.82}, {"FF0000", "FFFFFF", 64.13},   {"CC3366", "FFFFFF", 73.00},
        {"336699", "FFFFCC", 77.83}, {"FFFF00", "000000", -102.71}, {"000080", "FFFF00", 96.24},
    };
    expectLc(pairs, 0.1);
}

// Below |0.1| before the offset the method gives 0, so the shown value jumps from 0 to about
// 7.3 across the clip, in both polarities.
TEST(ApcaLightnessContrast, LowContrastClip) {
    const Pair pairs[] = {
        {"EEEEEE", "FFFFFF", 7.57},
        {"EFEFEF", "FFFFFF", 0.0},
        {"6B6B6B", "808080", 7.69},
        {"6C6C6C", "808080", 0.0},
        {"3D3D3D", "000000", -7.45},
        {"3C3C3C", "000000", 0.0},
        {"919191", "808080", -7.61},
        {"909090", "808080", 0.0},
        {"777777", "777777", 0.0},
        // Both are lifted to about 0.0045 by the soft clamp: less than the smallest Y step.
        {"010101", "000000", 0.0},
        {"000000", "010101", 0.0},
    };
    expectLc(pairs, 0.01);
}

TEST(ApcaLightnessContrast, ClippedPairsGiveExactlyZeroNotNegativeZero) {
    const Pair pairs[] = {
        {"EFEFEF", "FFFFFF", 0.0}, {"3C3C3C", "000000", 0.0}, {"909090", "808080", 0.0},
        {"FFFFFF", "FFFFFF", 0.0}, {"000000", "000000", 0.0}, {"010101", "000000", 0.0},
    };
    for (const Pair& p : pairs) {
        const double lc = apcaLightnessContrast(valueOfCode(p.text), valueOfCode(p.background));
        EXPECT_EQ(lc, 0.0) << p.text << " on " << p.background;
        EXPECT_FALSE(std::signbit(lc)) << p.text << " on " << p.background;
    }
}

TEST(ApcaRoundedLc, HalvesRoundAwayFromZeroAndNothingIsNegativeZero) {
    struct Case {
        double lc;
        int shown;
    };
    const Case cases[] = {
        {106.04067, 106}, {-107.88473, -108}, {63.05647, 63}, {-68.54146, -69}, {62.5, 63},
        {-62.5, -63},     {62.49, 62},        {-62.49, -62},  {0.0, 0},         {-0.0, 0},
        {-0.4, 0},        {0.4, 0},           {-0.5, -1},     {7.5, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(apcaRoundedLc(c.lc), c.shown) << c.lc;
    }
}

} // namespace
