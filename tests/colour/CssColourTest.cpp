#include "colour/CssColour.h"
#include "colour/OkLab.h"
#include "colour/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>

namespace {

Colour colour(const char* code) {
    return *Colour::fromCode(code);
}

// The three components of "name(a b c)", a "none" read as 0 and a "%" dropped (scaled as the
// notation says); nothing when the text is not of that shape.
struct Components {
    double first = 0;
    double second = 0;
    double third = 0;
    bool noThird = false;
};

std::optional<Components> parse(const std::string& text, const std::string& name) {
    if (!text.starts_with(name + "(") || !text.ends_with(")")) {
        return std::nullopt;
    }
    std::istringstream in(text.substr(name.size() + 1, text.size() - name.size() - 2));
    std::string words[3];
    std::string extra;
    if (!(in >> words[0] >> words[1] >> words[2]) || (in >> extra)) {
        return std::nullopt;
    }
    Components parts;
    double* values[3] = {&parts.first, &parts.second, &parts.third};
    for (int i = 0; i < 3; ++i) {
        std::string word = words[i];
        if (word == "none") {
            parts.noThird = i == 2;
            continue;
        }
        const bool percent = word.ends_with('%');
        if (percent) {
            word.pop_back();
        }
        std::size_t used = 0;
        *values[i] = std::stod(word, &used);
        if (used != word.size()) {
            return std::nullopt;
        }
        if (percent) {
            *values[i] /= 100;
        }
    }
    return parts;
}

// Every colour of a grid over the cube, its corners included, and the 216 web-safe colours.
template <typename Check> void forGridAndWebSafe(int step, Check check) {
    for (int red = 0; red < 256; red += step) {
        for (int green = 0; green < 256; green += step) {
            for (int blue = 0; blue < 256; blue += step) {
                check(Colour{uint8_t(red), uint8_t(green), uint8_t(blue)});
            }
        }
    }
    for (int k = 0; k < kPaletteSize; ++k) {
        check(Colour::fromValue(paletteColourValue(int16_t(k))));
    }
}

TEST(CssColour, DecimalsRoundToTheNearestHalvesToEvenWithoutTrailingZeros) {
    const struct {
        double value;
        int places;
        const char* text;
    } cases[] = {
        {50.0, 1, "50"},    {49.931, 1, "49.9"}, {0.0987, 3, "0.099"}, {250.433, 1, "250.4"},
        {0.25, 1, "0.2"},   {0.35, 1, "0.4"},    {0.1, 3, "0.1"},      {-0.04, 1, "0"},
        {-1.25, 1, "-1.2"}, {7.0, 0, "7"},       {99.96, 1, "100"},    {0.0004, 3, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimalText(c.value, c.places), c.text) << c.value << " to " << c.places;
    }
}

// #336699, the primaries, white and black, CSS Color 4's green (its test suite's
// oklch-011 writes #008000 as oklch(51.975% 44.215% 142.495), 44.215% of 0.4 being 0.17686) and
// its HSL examples (hsl(120deg 100% 25%) is dark green, 75% light green, 75% 85% pastel green).
TEST(CssColour, ReferenceColoursInEachNotation) {
    const struct {
        const char* code;
        const char* rgb;
        const char* hsl;
        const char* oklch;
    } cases[] = {
        {"336699", "rgb(51 102 153)", "hsl(210 50% 40%)", "oklch(49.9% 0.099 250.4)"},
        {"FF0000", "rgb(255 0 0)", "hsl(0 100% 50%)", "oklch(62.8% 0.258 29.2)"},
        {"00FF00", "rgb(0 255 0)", "hsl(120 100% 50%)", "oklch(86.6% 0.295 142.5)"},
        {"0000FF", "rgb(0 0 255)", "hsl(240 100% 50%)", "oklch(45.2% 0.313 264.1)"},
        {"008000", "rgb(0 128 0)", "hsl(120 100% 25.1%)", "oklch(52% 0.177 142.5)"},
        {"80FF80", "rgb(128 255 128)", "hsl(120 100% 75.1%)", "oklch(89.9% 0.202 143.7)"},
        {"FFFFFF", "rgb(255 255 255)", "hsl(none 0% 100%)", "oklch(100% 0 none)"},
        {"000000", "rgb(0 0 0)", "hsl(none 0% 0%)", "oklch(0% 0 none)"},
        {"999999", "rgb(153 153 153)", "hsl(none 0% 60%)", "oklch(68.3% 0 none)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rgbText(colour(c.code)), c.rgb) << c.code;
        EXPECT_EQ(hslText(colour(c.code)), c.hsl) << c.code;
        EXPECT_EQ(oklchText(colour(c.code)), c.oklch) << c.code;
    }
    EXPECT_EQ(colourOfHsl({120, 1, 0.25}), colour("008000"));
    EXPECT_EQ(colourOfHsl({120, 1, 0.75}), colour("80FF80"));
    EXPECT_EQ(colourOfHsl({120, 0.75, 0.85}), colour("BCF5BC"));
    EXPECT_EQ(colourOfHsl({210, 0.5, 0.4}), colour("336699"));
    // A hue past a turn, or below 0, is the same hue.
    EXPECT_EQ(colourOfHsl({570, 0.5, 0.4}), colour("336699"));
    EXPECT_EQ(colourOfHsl({-150, 0.5, 0.4}), colour("336699"));
}

// CSS Color 4's test suite converts these Oklch colours to sRGB in percent (oklch-004, -006):
// the notation means what our conversions take it to mean.
TEST(CssColour, OklchOfTheTestSuiteComesBackAsItsSrgb) {
    const struct {
        OkLch lch;
        double red, green, blue;
    } cases[] = {
        {{0.5, 0.2, 0}, 0.70492, 0.02351, 0.37073},
        {{0.8, 0.15, 160}, 0.32022, 0.85805, 0.61147},
    };
    for (const auto& c : cases) {
        const LinearRgb linear = linearRgbOf(okLabOf(c.lch));
        EXPECT_NEAR(encodedFromLinear(linear.red), c.red, 5e-5);
        EXPECT_NEAR(encodedFromLinear(linear.green), c.green, 5e-5);
        EXPECT_NEAR(encodedFromLinear(linear.blue), c.blue, 5e-5);
    }
}

// A hue just short of a full turn rounds to 360.0, which is written as the same hue, 0. (HSL's
// hues of 8-bit colours stop 0.24 of a degree short of it.)
TEST(CssColour, AHueThatRoundsToAFullTurnIsZero) {
    const Colour almostATurn{45, 31, 35};
    ASSERT_GE(okLchOf(almostATurn).hue, 359.95);
    EXPECT_TRUE(oklchText(almostATurn).ends_with(" 0)")) << oklchText(almostATurn);
    EXPECT_EQ(hslText(Colour{255, 0, 1}), "hsl(359.8 100% 50%)");
}

TEST(CssColour, RgbAndHslComeBackExactly) {
    forGridAndWebSafe(5, [](Colour start) {
        const std::optional<Components> rgb = parse(rgbText(start), "rgb");
        ASSERT_TRUE(rgb) << rgbText(start);
        ASSERT_EQ((Colour{uint8_t(rgb->first), uint8_t(rgb->second), uint8_t(rgb->third)}), start);
        const std::optional<Components> hsl = parse(hslText(start), "hsl");
        ASSERT_TRUE(hsl) << hslText(start);
        ASSERT_EQ(colourOfHsl({hsl->first, hsl->second, hsl->third}), start) << hslText(start);
    });
}

// Three decimals of lightness and chroma and one of hue cannot tell every pair of 8-bit colours
// apart (a channel at 0 beside two bright ones moves a few levels for 0.0005 of lightness), so
// the text is held to its own rounding, and the colour it gives back to far below what an eye
// tells apart (about 0.02 in Oklab).
TEST(CssColour, OklchComesBackWithinItsRounding) {
    int exact = 0;
    int count = 0;
    forGridAndWebSafe(5, [&](Colour start) {
        const std::string text = oklchText(start);
        const std::optional<Components> lch = parse(text, "oklch");
        ASSERT_TRUE(lch) << text;
        const OkLch original = okLchOf(start);
        ASSERT_EQ(lch->noThird, original.chroma == 0) << text;
        ASSERT_LE(std::abs(lch->first - original.lightness), 0.0005 + 1e-12) << text;
        ASSERT_LE(std::abs(lch->second - original.chroma), 0.0005 + 1e-12) << text;
        if (!lch->noThird) {
            const double turn = std::remainder(lch->third - original.hue, 360.0);
            ASSERT_LE(std::abs(turn), 0.05 + 1e-9) << text;
        }
        const OkLab back = okLabOf(OkLch{lch->first, lch->second, lch->third});
        const Colour returned = colourOf(linearRgbOf(back));
        ASSERT_LT(okLabDistance(okLabOf(returned), okLabOf(start)), 0.002) << text;
        exact += returned == start ? 1 : 0;
        ++count;
    });
    // Most colours come back exactly all the same.
    EXPECT_GT(exact, count * 3 / 4);
}

} // namespace
