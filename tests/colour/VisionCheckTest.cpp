#include "colour/VisionCheck.h"

#include "colour/Apca.h"

#include <gtest/gtest.h>

namespace {

Colour colour(const char* code) {
    return *Colour::fromCode(code);
}

// One of the 216 web-safe colours, each channel a multiple of 0x33.
Colour webSafe(int k) {
    return {uint8_t(k / 36 * 0x33), uint8_t(k / 6 % 6 * 0x33), uint8_t(k % 6 * 0x33)};
}

constexpr SchemePair kTextRow{0, SchemePair::Kind::OnBackground};
constexpr SchemePair kLinkRow{1, SchemePair::Kind::OnBackground};
constexpr SchemePair kLinkAgainstText{1, SchemePair::Kind::AgainstText};
constexpr SchemePair kVlinkAgainstText{2, SchemePair::Kind::AgainstText};

std::vector<Vision> visionsOf(const std::vector<VisionWarning>& warnings) {
    std::vector<Vision> visions;
    for (const VisionWarning& warning : warnings) {
        visions.push_back(warning.vision);
    }
    return visions;
}

// Red text with a green link on white: told apart by hue alone (2.7:1), which deuteranopia
// takes away (2.1:1); protanopia darkens the red, so the two are 4.4:1 apart there. The red
// text meets AA on white with every vision.
TEST(VisionCheck, RedTextAndAGreenLinkOnWhite) {
    const SchemeColours page{kWhite, {colour("CC0000"), colour("00CC00"), kBlack, kBlack}};
    const std::vector<VisionWarning> link = visionWarnings(kLinkAgainstText, CheckTarget::AA, page);
    EXPECT_EQ(visionsOf(link),
              (std::vector<Vision>{Vision::Deuteranopia, Vision::Deuteranomaly, Vision::Tritanopia,
                                   Vision::Tritanomaly, Vision::Achromatopsia}));
    EXPECT_NEAR(link.front().seen.ratio, 2.076, 1e-3);
    EXPECT_FALSE(link.front().seen.meetsTarget);
    EXPECT_NEAR(
        checkPairSeenWith(Vision::Protanopia, kLinkAgainstText, CheckTarget::AA, page).ratio, 4.409,
        1e-3);
    EXPECT_NEAR(checkPairSeenWith(Vision::Deuteranopia, kTextRow, CheckTarget::AA, page).ratio,
                4.814, 1e-3);
    EXPECT_TRUE(visionWarnings(kTextRow, CheckTarget::AA, page).empty());
    // The green link fails on white with normal vision already: the row's verdict says so.
    EXPECT_TRUE(visionWarnings(kLinkRow, CheckTarget::AA, page).empty());
}

// Pure red on black meets AA (5.3:1), but a protanope sees it dark: 3.3:1, and 4.1:1 with the
// milder form. Achromatopsia keeps the ratio; deuteranopia raises it.
TEST(VisionCheck, APairThatMeetsItsTargetOnlyWithNormalVision) {
    const SchemeColours page{kBlack, {colour("FF0000"), kBlack, kBlack, kBlack}};
    const std::vector<VisionWarning> warnings = visionWarnings(kTextRow, CheckTarget::AA, page);
    ASSERT_EQ(visionsOf(warnings), (std::vector<Vision>{Vision::Protanopia, Vision::Protanomaly}));
    EXPECT_NEAR(warnings[0].seen.ratio, 3.285, 1e-3);
    EXPECT_NEAR(warnings[1].seen.ratio, 4.077, 1e-3);
    EXPECT_NEAR(checkPairSeenWith(Vision::Achromatopsia, kTextRow, CheckTarget::AA, page).ratio,
                5.252, 1e-3);
    EXPECT_NEAR(checkPairSeenWith(Vision::Deuteranopia, kTextRow, CheckTarget::AA, page).ratio,
                6.568, 1e-3);
    // Lc is read from the simulated colours, in their polarity.
    const PairCheck seen = checkPairSeenWith(Vision::Protanopia, kTextRow, CheckTarget::Lc60, page);
    EXPECT_DOUBLE_EQ(seen.lightnessContrast,
                     apcaLightnessContrast(seenWith(Vision::Protanopia, colour("FF0000")).value(),
                                           kBlack.value()));
    EXPECT_LT(seen.lightnessContrast, 0);
}

// The start page: blue link, red visited link, black text. The visited link is 3.2:1 from the
// text, under 3:1 for protans; the blue link is 2.4:1, which only protanopia, deuteranopia and
// tritanopia lift over 3:1.
TEST(VisionCheck, TheStartPagesLinksAgainstTheText) {
    const SchemeColours page{kWhite,
                             {kBlack, colour("0000FF"), colour("C00000"), colour("00C000")}};
    EXPECT_EQ(visionsOf(visionWarnings(kVlinkAgainstText, CheckTarget::AA, page)),
              (std::vector<Vision>{Vision::Protanopia, Vision::Protanomaly}));
    EXPECT_EQ(
        visionsOf(visionWarnings(kLinkAgainstText, CheckTarget::AA, page)),
        (std::vector<Vision>{Vision::Deuteranomaly, Vision::Tritanomaly, Vision::Achromatopsia}));
    // A link in the text's own colour is not told apart at all, with any vision.
    const SchemeColours same{kWhite, {kBlack, kBlack, kBlack, kBlack}};
    EXPECT_TRUE(visionWarnings(kLinkAgainstText, CheckTarget::AA, same).empty());
}

// Achromatopsia keeps the luminance, so no pair of web-safe colours gains or loses its WCAG 2
// ratio or its verdict for a WCAG target; normal vision is checkPair itself.
TEST(VisionCheck, AchromatopsiaKeepsEveryWcagRatio) {
    for (int text = 0; text < 216; ++text) {
        for (int ground = 0; ground < 216; ground += 5) {
            const SchemeColours page{webSafe(ground), {webSafe(text), kBlack, kBlack, kBlack}};
            const PairCheck normal = checkPair(kTextRow, CheckTarget::AA, page);
            const PairCheck seen =
                checkPairSeenWith(Vision::Achromatopsia, kTextRow, CheckTarget::AA, page);
            ASSERT_NEAR(seen.ratio, normal.ratio, 1e-12) << text << " on " << ground;
            ASSERT_EQ(seen.meetsTarget, normal.meetsTarget) << text << " on " << ground;
            ASSERT_EQ(checkPairSeenWith(Vision::Normal, kTextRow, CheckTarget::Lc75, page),
                      checkPair(kTextRow, CheckTarget::Lc75, page));
        }
    }
}

TEST(VisionCheck, ThePagesColoursAsSeen) {
    const SchemeColours page{kWhite,
                             {colour("CC0000"), colour("00CC00"), kBlack, colour("FF0000")}};
    const SchemeColours seen = seenWith(Vision::Deuteranopia, page);
    EXPECT_EQ(seen.background, kWhite);
    EXPECT_EQ(seen.roles[0].code(), "827200");
    EXPECT_EQ(seen.roles[1].code(), "BFAB2D");
    EXPECT_EQ(seen.roles[2], kBlack);
    EXPECT_EQ(seen.roles[3].code(), "A39000");
}

} // namespace
