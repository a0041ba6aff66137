#include "colour/OkLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Colour colour(const char* code) {
    return *Colour::fromCode(code);
}

// The primaries and white as Björn Ottosson's reference implementation gives them (and CSS
// Color 4's examples, rounded there to fewer places).
TEST(OkLab, ReferenceColours) {
    struct Case {
        const char* code;
        OkLab lab;
        OkLch lch;
    };
    const Case cases[] = {
        {"FFFFFF", {1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}},
        {"000000", {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        {"FF0000", {0.627955, 0.224863, 0.125846}, {0.627955, 0.257683, 29.2339}},
        {"00FF00", {0.866440, -0.233888, 0.179498}, {0.866440, 0.294827, 142.4953}},
        {"0000FF", {0.452014, -0.032457, -0.311528}, {0.452014, 0.313214, 264.0520}},
    };
    for (const Case& c : cases) {
        const OkLab lab = okLabOf(colour(c.code));
        EXPECT_NEAR(lab.lightness, c.lab.lightness, 1e-6) << c.code;
        EXPECT_NEAR(lab.a, c.lab.a, 1e-6) << c.code;
        EXPECT_NEAR(lab.b, c.lab.b, 1e-6) << c.code;
        const OkLch lch = okLchOf(colour(c.code));
        EXPECT_NEAR(lch.chroma, c.lch.chroma, 1e-6) << c.code;
        EXPECT_NEAR(lch.hue, c.lch.hue, 1e-4) << c.code;
    }
}

// Björn Ottosson's own table of XYZ (D65) colours in Oklab, to his three decimals; XYZ taken to
// linear sRGB by the sRGB standard's matrix, outside the gamut where it leads there.
TEST(OkLab, OttossonsTableOfXyzColours) {
    struct Case {
        double x, y, z;
        OkLab lab;
    };
    const Case cases[] = {
        {0.950, 1.000, 1.089, {1.000, 0.000, 0.000}},
        {1.000, 0.000, 0.000, {0.450, 1.236, -0.019}},
        {0.000, 1.000, 0.000, {0.922, -0.671, 0.263}},
        {0.000, 0.000, 1.000, {0.153, -1.415, -0.449}},
    };
    for (const Case& c : cases) {
        const LinearRgb linear{3.2404542 * c.x - 1.5371385 * c.y - 0.4985314 * c.z,
                               -0.9692660 * c.x + 1.8760108 * c.y + 0.0415560 * c.z,
                               0.0556434 * c.x - 0.2040259 * c.y + 1.0572252 * c.z};
        const OkLab lab = okLabOf(linear);
        EXPECT_NEAR(lab.lightness, c.lab.lightness, 0.0015) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(lab.a, c.lab.a, 0.0015) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(lab.b, c.lab.b, 0.0015) << c.x << " " << c.y << " " << c.z;
    }
}

// A grey has no hue: the conversions' rounding errors must not give it one, as a formatter
// would write it.
TEST(OkLab, GreysHaveNoChromaAndNoHue) {
    for (int level = 0; level < 256; ++level) {
        const auto channel = uint8_t(level);
        const OkLch lch = okLchOf(Colour{channel, channel, channel});
        EXPECT_EQ(lch.chroma, 0.0) << level;
        EXPECT_EQ(lch.hue, 0.0) << level;
    }
}

TEST(OkLab, EveryColourComesBackFromOklabAndOklch) {
    for (int red = 0; red < 256; red += 5) {
        for (int green = 0; green < 256; green += 5) {
            for (int blue = 0; blue < 256; blue += 5) {
                const Colour start{uint8_t(red), uint8_t(green), uint8_t(blue)};
                const LinearRgb back = linearRgbOf(okLabOf(okLchOf(start)));
                ASSERT_TRUE(inSrgbGamut(back)) << start.code();
                ASSERT_EQ(colourOf(back), start) << start.code();
            }
        }
    }
}

TEST(OkLab, GamutAndClamping) {
    // A light blue of the full chroma of pure blue is far outside sRGB.
    EXPECT_FALSE(inSrgbGamut(linearRgbOf(okLabOf(OkLch{0.9, 0.313, 264.05}))));
    EXPECT_TRUE(inSrgbGamut(linearRgbOf(okLabOf(OkLch{0.9, 0.02, 264.05}))));
    EXPECT_EQ(colourOf(LinearRgb{-0.5, 1.5, linearFromEncoded(128 / 255.0)}),
              (Colour{0, 255, 128}));
}

TEST(OkLab, TransferCurve) {
    EXPECT_NEAR(linearFromEncoded(0.5), 0.214041, 1e-6);
    EXPECT_DOUBLE_EQ(linearFromEncoded(0.04045), 0.04045 / 12.92);
    for (int level = 0; level < 256; ++level) {
        EXPECT_NEAR(encodedFromLinear(linearFromEncoded(level / 255.0)), level / 255.0, 1e-9);
    }
}

TEST(OkLab, DistanceIsEuclidean) {
    EXPECT_NEAR(okLabDistance(okLabOf(kBlack), okLabOf(kWhite)), 1.0, 1e-7);
    EXPECT_DOUBLE_EQ(okLabDistance(OkLab{0.5, 0.1, 0.0}, OkLab{0.5, -0.2, 0.4}), 0.5);
}

} // namespace
