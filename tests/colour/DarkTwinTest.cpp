#include "colour/DarkTwin.h"

#include "colour/Apca.h"
#include "colour/OkLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Colour colour(const char* code) {
    return *Colour::fromCode(code);
}

double lc(Colour text, Colour background) {
    return apcaLightnessContrast(text.value(), background.value());
}

double hueGap(double a, double b) {
    return std::abs(std::remainder(a - b, 360.0));
}

// Pages of the start, of a coloured background, with a pale and a grey role.
const SchemeColours kPages[] = {
    {colour("FFFFFF"), {colour("000000"), colour("0000FF"), colour("C00000"), colour("00C000")}},
    {colour("FFFFCC"), {colour("333300"), colour("993300"), colour("666699"), colour("CC3300")}},
    {colour("336699"), {colour("FFFFFF"), colour("FFFF99"), colour("CCCCFF"), colour("FF9966")}},
    {colour("E0F0FF"), {colour("202830"), colour("7799BB"), colour("808080"), colour("E0F0FF")}},
};

TEST(DarkTwin, ADarkBackgroundOfTheSameHue) {
    for (const SchemeColours& light : kPages) {
        const SchemeColours dark = darkTwinOf(light);
        const OkLch page = okLchOf(light.background);
        const OkLch twin = okLchOf(dark.background);
        EXPECT_NEAR(twin.lightness, kDarkBackgroundLightness, 0.01) << light.background.code();
        EXPECT_LE(twin.chroma, page.chroma + 0.005) << light.background.code();
        if (page.chroma > 0.02) {
            EXPECT_LT(hueGap(twin.hue, page.hue), 4) << light.background.code();
        }
    }
    EXPECT_EQ(darkTwinOf(kPages[0]).background, colour("161616"));
}

// Each role turns light on the dark background and keeps its Lc's magnitude, to within the
// rounding to 8 bits, and its hue.
TEST(DarkTwin, EachRoleKeepsItsContrastWithItsPolarityReversed) {
    for (const SchemeColours& light : kPages) {
        const SchemeColours dark = darkTwinOf(light);
        for (int role = 0; role < kRoleCount; ++role) {
            const Colour before = light.roles[size_t(role)];
            const Colour after = dark.roles[size_t(role)];
            const double wanted = std::abs(lc(before, light.background));
            const double got = lc(after, dark.background);
            const std::string what =
                light.background.code() + " " + before.code() + " -> " + after.code();
            EXPECT_LE(got, 0) << what;
            EXPECT_NEAR(-got, wanted, 1.5) << what;
            const OkLch from = okLchOf(before);
            const OkLch to = okLchOf(after);
            if (from.chroma > 0.03 && to.chroma > 0.03) {
                EXPECT_LT(hueGap(from.hue, to.hue), 6) << what;
            }
            // Chroma is only ever lowered, where sRGB has less at the new lightness.
            EXPECT_LE(to.chroma, from.chroma + 0.01) << what;
        }
    }
}

TEST(DarkTwin, TheStartPage) {
    const SchemeColours dark = darkTwinOf(kPages[0]);
    // Black text on white is Lc 106; white on the dark background is past that, so the text is
    // a light grey just short of white.
    EXPECT_NEAR(lc(dark.roles[0], dark.background), -106.0, 1.0);
    EXPECT_EQ(okLchOf(dark.roles[0]).chroma, 0.0);
    // Pure blue has no light colour of its chroma: the link is a paler blue.
    const OkLch link = okLchOf(dark.roles[1]);
    EXPECT_GT(link.lightness, 0.6);
    EXPECT_LT(link.chroma, okLchOf(colour("0000FF")).chroma);
    EXPECT_EQ(darkTwinOf(kPages[0]), dark);
}

// A role no colour sets apart from the background stays so: nothing reads it on either page.
TEST(DarkTwin, ARoleOfNoContrastStaysSo) {
    const SchemeColours dark = darkTwinOf(kPages[3]);
    EXPECT_EQ(lc(dark.roles[3], dark.background), 0.0);
}

} // namespace
