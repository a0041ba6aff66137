#include "colour/SchemeCheck.h"

#include "colour/Apca.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Colour colour(const char* code) {
    return *Colour::fromCode(code);
}

// The page at start: black text (the desktop's), the samples' blue, red and green.
const SchemeColours kStartPage{kWhite,
                               {kBlack, colour("0000FF"), colour("C00000"), colour("00C000")}};

TEST(SchemeCheck, TheRowsAreTheFourRolesOnTheBackgroundThenTheLinksAgainstTheText) {
    using Kind = SchemePair::Kind;
    const SchemePair expected[] = {{0, Kind::OnBackground}, {1, Kind::OnBackground},
                                   {2, Kind::OnBackground}, {3, Kind::OnBackground},
                                   {1, Kind::AgainstText},  {2, Kind::AgainstText}};
    for (size_t row = 0; row < kSchemePairs.size(); ++row) {
        EXPECT_EQ(kSchemePairs[row], expected[row]) << row;
    }
    EXPECT_EQ(pairColour(kSchemePairs[4], kStartPage), colour("0000FF"));
    EXPECT_EQ(pairGround(kSchemePairs[4], kStartPage), kBlack);
    EXPECT_EQ(pairGround(kSchemePairs[3], kStartPage), kWhite);
}

// On the unrounded ratio: a hair under a threshold fails it, the threshold itself passes.
TEST(SchemeCheck, WcagLevelsAtTheirThresholds) {
    struct Case {
        double ratio;
        WcagLevel normal;
        WcagLevel large;
    };
    const Case cases[] = {
        {1.0, WcagLevel::Fails, WcagLevel::Fails},
        {std::nextafter(3.0, 0.0), WcagLevel::Fails, WcagLevel::Fails},
        {3.0, WcagLevel::Fails, WcagLevel::AA},
        {4.499, WcagLevel::Fails, WcagLevel::AA},
        {std::nextafter(4.5, 0.0), WcagLevel::Fails, WcagLevel::AA},
        {4.5, WcagLevel::AA, WcagLevel::AAA},
        {std::nextafter(7.0, 0.0), WcagLevel::AA, WcagLevel::AAA},
        {7.0, WcagLevel::AAA, WcagLevel::AAA},
        {21.0, WcagLevel::AAA, WcagLevel::AAA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalTextLevel(c.ratio), c.normal) << c.ratio;
        EXPECT_EQ(largeTextLevel(c.ratio), c.large) << c.ratio;
    }
}

// Pairs of colours: the program writes the ratios rounded down to one decimal (4.4:1 for
// #777777), and the verdicts read the ratio unrounded.
TEST(SchemeCheck, KnownPairsOnTheirBackgrounds) {
    struct Case {
        const char* text;
        const char* background;
        double ratio;
        WcagLevel normal;
        WcagLevel large;
    };
    const Case cases[] = {
        {"777777", "FFFFFF", 4.478, WcagLevel::Fails, WcagLevel::AA},
        {"767676", "FFFFFF", 4.542, WcagLevel::AA, WcagLevel::AAA},
        // The nearest any colour comes to 4.5:1 on white from either side.
        {"9A6C5A", "FFFFFF", 4.4999999, WcagLevel::Fails, WcagLevel::AA},
        {"7C7290", "FFFFFF", 4.5000006, WcagLevel::AA, WcagLevel::AAA},
        {"595959", "FFFFFF", 7.004, WcagLevel::AAA, WcagLevel::AAA},
        {"00C000", "FFFFFF", 2.459, WcagLevel::Fails, WcagLevel::Fails},
        {"777777", "000000", 4.690, WcagLevel::AA, WcagLevel::AAA},
    };
    for (const Case& c : cases) {
        const SchemeColours colours{colour(c.background), {colour(c.text), kBlack, kBlack, kBlack}};
        const PairCheck check = checkPair(kSchemePairs[0], CheckTarget::AA, colours);
        EXPECT_NEAR(check.ratio, c.ratio, 1e-3) << c.text << " on " << c.background;
        EXPECT_EQ(normalTextLevel(check.ratio), c.normal) << c.text << " on " << c.background;
        EXPECT_EQ(largeTextLevel(check.ratio), c.large) << c.text << " on " << c.background;
        EXPECT_EQ(check.meetsTarget, c.normal != WcagLevel::Fails) << c.text;
    }
}

// The start page's link is 2.44:1 against its text: too alike to tell a link by colour alone,
// whatever the target for the background.
TEST(SchemeCheck, LinksAgainstTheTextNeedThreeToOne) {
    for (const CheckTarget target : kCheckTargets) {
        const PairCheck link = checkPair(kSchemePairs[4], target, kStartPage);
        EXPECT_NEAR(link.ratio, 2.444, 1e-3);
        EXPECT_FALSE(link.meetsTarget);
        EXPECT_EQ(link.lightnessContrast, 0.0);
        const PairCheck visited = checkPair(kSchemePairs[5], target, kStartPage);
        EXPECT_NEAR(visited.ratio, 3.241, 1e-3);
        EXPECT_TRUE(visited.meetsTarget);
    }
    // The two greys each side of 3:1 against black.
    const SchemeColours under{kWhite, {kBlack, colour("595959"), kBlack, kBlack}};
    EXPECT_NEAR(checkPair(kSchemePairs[4], CheckTarget::AA, under).ratio, 2.998, 1e-3);
    EXPECT_FALSE(checkPair(kSchemePairs[4], CheckTarget::AA, under).meetsTarget);
    const SchemeColours over{kWhite, {kBlack, colour("5A5A5A"), kBlack, kBlack}};
    EXPECT_TRUE(checkPair(kSchemePairs[4], CheckTarget::AA, over).meetsTarget);
}

// APCA's targets take the magnitude: light text on a dark background has a negative Lc.
TEST(SchemeCheck, ApcaTargetsInBothPolarities) {
    struct Case {
        const char* text;
        const char* background;
        bool lc60;
        bool lc75;
        bool lc90;
    };
    const Case cases[] = {
        {"000000", "FFFFFF", true, true, true},    // Lc 106
        {"FFFFFF", "000000", true, true, true},    // Lc -108
        {"C00000", "FFFFFF", true, true, false},   // Lc 79.3
        {"767676", "FFFFFF", true, false, false},  // Lc 71.6
        {"777777", "000000", false, false, false}, // Lc -30.6, though 4.69:1 passes AA
        {"CBCBCB", "000000", true, true, false},   // Lc -75.1
        {"CACACA", "000000", true, false, false},  // Lc -74.5
    };
    for (const Case& c : cases) {
        const Colour text = colour(c.text);
        const Colour background = colour(c.background);
        EXPECT_EQ(meetsTarget(CheckTarget::Lc60, text, background), c.lc60) << c.text;
        EXPECT_EQ(meetsTarget(CheckTarget::Lc75, text, background), c.lc75) << c.text;
        EXPECT_EQ(meetsTarget(CheckTarget::Lc90, text, background), c.lc90) << c.text;
        const SchemeColours colours{background, {text, kBlack, kBlack, kBlack}};
        EXPECT_DOUBLE_EQ(checkPair(kSchemePairs[0], CheckTarget::Lc75, colours).lightnessContrast,
                         apcaLightnessContrast(text.value(), background.value()));
    }
    EXPECT_LT(apcaLightnessContrast(colour("CBCBCB").value(), kBlack.value()), -75.0);
}

TEST(SchemeCheck, WcagTargets) {
    EXPECT_TRUE(meetsTarget(CheckTarget::AA, colour("767676"), kWhite));
    EXPECT_FALSE(meetsTarget(CheckTarget::AA, colour("777777"), kWhite));
    EXPECT_TRUE(meetsTarget(CheckTarget::AAA, colour("595959"), kWhite));
    EXPECT_FALSE(meetsTarget(CheckTarget::AAA, colour("5A5A5A"), kWhite));
}

} // namespace
