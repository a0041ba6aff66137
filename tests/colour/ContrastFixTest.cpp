/*
 * Tests the search that replaces a failing colour by a near one that reaches a contrast target:
 * nearestMeeting for a single colour, proposeFix for one pair of a scheme, and proposeFixAll for a
 * whole scheme, where the text is settled before the links that are read against it. Results are
 * pinned by code and also measured by contrast, hue and Oklab distance. The background is held
 * fixed throughout, and the last argument chooses between any 8-bit colour and the web-safe
 * palette. A target out of reach has to be reported, not approximated.
 */
#include "colour/ContrastFix.h"

#include "colour/Apca.h"
#include "colour/Contrast.h"
#include "colour/OkLab.h"
#include "colour/Palette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The code must be six hex digits, since the parsed optional is dereferenced without a test.
Colour colour(const char* code) {
    return *Colour::fromCode(code);
}

double ratio(Colour a, Colour b) {
    return contrastRatio(a.value(), b.value());
}

// Hues are angles in degrees, so the shorter way round counts: 359 and 1 are 358 apart directly
// but 2 across the turn.
double hueDifference(Colour a, Colour b) {
    const double difference = std::abs(okLchOf(a).hue - okLchOf(b).hue);
    return std::min(difference, 360.0 - difference);
}

// The number is the index into SchemeColours::roles, and the kind says whether that role is judged
// on the background or against the text in role 0.
constexpr SchemePair kText{0, SchemePair::Kind::OnBackground};
constexpr SchemePair kLink{1, SchemePair::Kind::OnBackground};
constexpr SchemePair kAlink{3, SchemePair::Kind::OnBackground};
constexpr SchemePair kLinkAgainstText{1, SchemePair::Kind::AgainstText};

// Two roles miss AA here: the blue link is about 2.4:1 against the black text, short of 3:1, and
// the green of role 3 is about 2.5:1 on white, short of 4.5:1.
const SchemeColours kStartPage{kWhite,
                               {kBlack, colour("0000FF"), colour("C00000"), colour("00C000")}};

// The other roles are merely filled with black, as the tests that use this ask about kText alone.
SchemeColours withText(Colour text, Colour background = kWhite) {
    return {background, {text, kBlack, kBlack, kBlack}};
}

TEST(ContrastFix, NearestGreyForAA) {
    // 777777 on white is about 4.48:1, just under 4.5, so a single step darker is enough.
    const FixProposal exact = proposeFix(kText, CheckTarget::AA, withText(colour("777777")), false);
    EXPECT_EQ(exact.outcome, FixProposal::Outcome::Proposed);
    EXPECT_EQ(exact.colour, colour("767676"));
    EXPECT_NEAR(ratio(exact.colour, kWhite), 4.54, 0.005);
    // Web-safe greys go from 999999 straight to 666666, and the lighter one fails on white, so the
    // proposal has to jump further than the exact one.
    const FixProposal webSafe =
        proposeFix(kText, CheckTarget::AA, withText(colour("777777")), true);
    EXPECT_EQ(webSafe.outcome, FixProposal::Outcome::Proposed);
    EXPECT_EQ(webSafe.colour, colour("666666"));
}

// No web-safe colour that meets the target lies nearer than the one proposed.
TEST(ContrastFix, WebSafeProposalIsTheNearestOfThePalette) {
    const Colour start = colour("00C000");
    const FixProposal proposal = proposeFix(kAlink, CheckTarget::AA, kStartPage, true);
    ASSERT_EQ(proposal.outcome, FixProposal::Outcome::Proposed);
    const double proposed = okLabDistance(okLabOf(proposal.colour), okLabOf(start));
    for (int k = 0; k < kPaletteSize; ++k) {
        const Colour swatch = Colour::fromValue(paletteColourValue(int16_t(k)));
        if (meetsTarget(CheckTarget::AA, swatch, kWhite)) {
            // At least, not more than: the loop also meets the proposed swatch itself, at equal
            // distance.
            EXPECT_GE(okLabDistance(okLabOf(swatch), okLabOf(start)), proposed) << swatch.code();
        }
    }
}

// The start page's link against its black text: a blue of luminance 0.100 to 0.183, 3:1
// against the text and 4.5:1 on white; the text stays.
TEST(ContrastFix, LinkAgainstTheTextMovesTheLinkAndKeepsTheBackgroundRow) {
    for (const bool webSafe : {false, true}) {
        const FixProposal proposal =
            proposeFix(kLinkAgainstText, CheckTarget::AA, kStartPage, webSafe);
        ASSERT_EQ(proposal.outcome, FixProposal::Outcome::Proposed) << webSafe;
        const double luminance = relativeLuminance(proposal.colour.value());
        // Contrast is (lighter + 0.05) / (darker + 0.05). Against black, 3 * 0.05 - 0.05 = 0.100
        // is the least luminance; on white, 1.05 / 4.5 - 0.05 = 0.183 is the most.
        EXPECT_GE(luminance, 0.100) << proposal.colour.code();
        EXPECT_LE(luminance, 0.183) << proposal.colour.code();
        EXPECT_GE(ratio(proposal.colour, kBlack), 3.0);
        EXPECT_GE(ratio(proposal.colour, kWhite), 4.5);
        // Web-safe channels move in steps of 0x33, so the hue can be held only roughly there.
        EXPECT_LT(hueDifference(proposal.colour, colour("0000FF")), webSafe ? 6.0 : 0.5);
    }
    EXPECT_EQ(proposeFix(kLinkAgainstText, CheckTarget::AA, kStartPage, false).colour,
              colour("0038FF"));
    EXPECT_EQ(proposeFix(kLinkAgainstText, CheckTarget::AA, kStartPage, true).colour,
              colour("3333FF"));
}

// Grey text #333333 on white: a link 3:1 away from it is too light for 4.5:1 on white, though
// either alone is easy. Nothing is proposed and the colour stays.
TEST(ContrastFix, NothingMeetsBothRowsOfALink) {
    // The text's luminance is about 0.033, so a lighter link needs 3 * 0.083 - 0.05 = 0.199, above
    // the 0.183 that white allows at 4.5:1. Going darker does not help: even black is only about
    // 1.7:1 from this text.
    const SchemeColours colours{kWhite, {colour("333333"), colour("0000FF"), kBlack, kBlack}};
    for (const bool webSafe : {false, true}) {
        const FixProposal proposal =
            proposeFix(kLinkAgainstText, CheckTarget::AA, colours, webSafe);
        EXPECT_EQ(proposal.outcome, FixProposal::Outcome::Unreachable);
        EXPECT_EQ(proposal.colour, colour("0000FF"));
    }
    // The blue alone is about 8.6:1 on white, so it is the two conditions together that fail
    // above.
    EXPECT_EQ(proposeFix(kLink, CheckTarget::AA, colours, false).outcome,
              FixProposal::Outcome::AlreadyMeets);
}

// Even black on mid grey is 5.3:1, short of AAA, and no colour reaches Lc 75 there; on black,
// white does reach Lc 90.
TEST(ContrastFix, TargetsNoColourMeets) {
    struct Case {
        const char* background;
        CheckTarget target;
    };
    const Case cases[] = {
        {"808080", CheckTarget::AAA},
        {"808080", CheckTarget::Lc90},
        {"808080", CheckTarget::Lc75},
        {"000000", CheckTarget::Lc90},
    };
    for (const Case& c : cases) {
        const Colour background = colour(c.background);
        // Black and white are the ends of the luminance range, so when neither meets the target,
        // no colour between them does.
        const bool anyColour =
            meetsTarget(c.target, kBlack, background) || meetsTarget(c.target, kWhite, background);
        for (const bool webSafe : {false, true}) {
            // The starting grey has to miss each target itself, or the outcome would be
            // AlreadyMeets.
            const FixProposal proposal =
                proposeFix(kText, c.target, withText(colour("7F7F7F"), background), webSafe);
            EXPECT_EQ(proposal.outcome, anyColour ? FixProposal::Outcome::Proposed
                                                  : FixProposal::Outcome::Unreachable)
                << c.background << " " << int(c.target);
            EXPECT_TRUE(anyColour || proposal.colour == colour("7F7F7F"));
        }
    }
}

TEST(ContrastFix, RowsThatMeetTheTargetAreLeftAlone) {
    // Black on white is 21:1, well past AAA's 7:1; the colour comes back filled in even though
    // nothing changes.
    const FixProposal proposal = proposeFix(kText, CheckTarget::AAA, kStartPage, false);
    EXPECT_EQ(proposal.outcome, FixProposal::Outcome::AlreadyMeets);
    EXPECT_EQ(proposal.colour, kBlack);
}

// Lime keeps its hue; darker, sRGB holds less of its chroma, so the chroma drops, but only to
// the most sRGB holds there. A greyish violet keeps its chroma as well.
TEST(ContrastFix, ChromaIsLoweredOnlyAtTheGamutBoundary) {
    const Colour lime = colour("00FF00");
    const Colour fixed = *nearestMeeting(lime, {kWhite, CheckTarget::AA, std::nullopt}, false);
    EXPECT_EQ(fixed, colour("008A00"));
    EXPECT_LT(hueDifference(fixed, lime), 0.5);
    const OkLch fixedLch = okLchOf(fixed);
    EXPECT_LT(fixedLch.chroma, okLchOf(lime).chroma - 0.05);
    // Lime's full chroma at the new lightness falls outside sRGB, so some of it had to go.
    EXPECT_FALSE(inSrgbGamut(
        linearRgbOf(okLabOf(OkLch{fixedLch.lightness, okLchOf(lime).chroma, fixedLch.hue}))));
    // A mere 0.01 more chroma falls outside as well, which shows that no more was given up than
    // needed.
    EXPECT_FALSE(inSrgbGamut(
        linearRgbOf(okLabOf(OkLch{fixedLch.lightness, fixedLch.chroma + 0.01, fixedLch.hue}))));

    const Colour violet = colour("8080A0");
    const Colour greyish = *nearestMeeting(violet, {kWhite, CheckTarget::AA, std::nullopt}, false);
    EXPECT_GE(ratio(greyish, kWhite), 4.5);
    EXPECT_NEAR(okLchOf(greyish).chroma, okLchOf(violet).chroma, 0.002);
    // At low chroma one step of a channel turns the hue further, so the bound is wider than for
    // lime.
    EXPECT_LT(hueDifference(greyish, violet), 1.0);
}

// On a dark background APCA's Lc is negative: a grey that reaches Lc 75 there is lighter.
TEST(ContrastFix, DarkBackgroundsFlipApcasPolarity) {
    const Colour fixed =
        *nearestMeeting(colour("777777"), {kBlack, CheckTarget::Lc75, std::nullopt}, false);
    EXPECT_EQ(fixed, colour("CBCBCB"));
    // With the sign reversed, meeting Lc 75 means reaching -75 or below.
    EXPECT_LE(apcaLightnessContrast(fixed.value(), kBlack.value()), -75.0);

    const Colour blue =
        *nearestMeeting(colour("0000FF"), {kBlack, CheckTarget::Lc60, std::nullopt}, false);
    EXPECT_LE(apcaLightnessContrast(blue.value(), kBlack.value()), -60.0);
    EXPECT_LT(hueDifference(blue, colour("0000FF")), 0.5);

    // Black text on black: white lies too far, a mid grey is nearest for AA.
    const Colour grey = *nearestMeeting(kBlack, {kBlack, CheckTarget::AA, std::nullopt}, false);
    EXPECT_GE(ratio(grey, kBlack), 4.5);
    // The upper bound catches a search that overshoots: 4.5:1 on black needs a luminance of only
    // 4.5 * 0.05 - 0.05 = 0.175, while white would give 21:1.
    EXPECT_LT(ratio(grey, kBlack), 4.6);
}

// Every proposal meets what it was asked, for a spread of starts, backgrounds and targets.
TEST(ContrastFix, ProposalsMeetTheirRequirement) {
    const char* const codes[] = {"000000", "FFFFFF", "777777", "FF0000", "00FF00", "0000FF",
                                 "FFFF00", "00FFFF", "FF00FF", "336699", "C00000", "123456"};
    for (const char* start : codes) {
        for (const char* ground : codes) {
            for (const CheckTarget target : kCheckTargets) {
                for (const bool webSafe : {false, true}) {
                    const FixRequirement requirement{colour(ground), target, std::nullopt};
                    const std::optional<Colour> found =
                        nearestMeeting(colour(start), requirement, webSafe);
                    if (found) {
                        EXPECT_TRUE(requirement.metBy(*found)) << start << " on " << ground;
                    }
                    // A colour must be found exactly when black or white would do, as one of them
                    // has the greatest contrast on a given ground. The same holds for web-safe
                    // searches because the palette contains both.
                    const bool possible = requirement.metBy(kBlack) || requirement.metBy(kWhite);
                    EXPECT_EQ(found.has_value(), possible)
                        << start << " on " << ground << " target " << int(target);
                }
            }
        }
    }
}

TEST(ContrastFix, FixAllMendsTheStartPage) {
    const FixAllProposal exact = proposeFixAll(CheckTarget::AA, kStartPage, false);
    // Roles 0 and 2 already pass and must not be listed.
    EXPECT_EQ(exact.fixes, (std::vector<RoleFix>{{1, colour("0038FF")}, {3, colour("008A00")}}));
    EXPECT_TRUE(exact.unreachableRoles.empty());
    const FixAllProposal webSafe = proposeFixAll(CheckTarget::AA, kStartPage, true);
    // The nearest swatch need not keep the hue: distance in Oklab decides, and the green of role 3
    // turns olive.
    EXPECT_EQ(webSafe.fixes, (std::vector<RoleFix>{{1, colour("3333FF")}, {3, colour("666600")}}));
}

// The text moves first; the link roles then meet 3:1 against the text as it will be, though
// both met it against the old one.
TEST(ContrastFix, FixAllReadsTheLinksAgainstTheFixedText) {
    // The blue is about 3.02:1 against 999999, just enough. Once the text darkens to 767676 it is
    // about 1.9:1, so the link has to move although nothing was wrong with it before.
    SchemeColours colours{kWhite,
                          {colour("999999"), colour("0000FF"), colour("800000"), colour("00C000")}};
    // Without these two preconditions the links might need mending anyway, and the test would not
    // show that the new text was used.
    ASSERT_TRUE(checkPair(kSchemePairs[4], CheckTarget::AA, colours).meetsTarget);
    ASSERT_TRUE(checkPair(kSchemePairs[5], CheckTarget::AA, colours).meetsTarget);
    const FixAllProposal all = proposeFixAll(CheckTarget::AA, colours, false);
    EXPECT_TRUE(all.unreachableRoles.empty());
    ASSERT_FALSE(all.fixes.empty());
    EXPECT_EQ(all.fixes.front(), (RoleFix{0, colour("767676")}));
    // All fixes go in before any pair is checked, since a link is right only beside the text it
    // was chosen for.
    for (const RoleFix& fix : all.fixes) {
        colours.roles[size_t(fix.role)] = fix.colour;
    }
    EXPECT_EQ(colours.background, kWhite);
    for (const SchemePair pair : kSchemePairs) {
        EXPECT_TRUE(checkPair(pair, CheckTarget::AA, colours).meetsTarget)
            << pair.role << " " << int(pair.kind);
    }
}

TEST(ContrastFix, FixAllListsTheRolesNothingMends) {
    const SchemeColours colours{colour("808080"),
                                {kBlack, colour("0000FF"), colour("C00000"), colour("00C000")}};
    // Black, the best colour on this grey, stays at 5.3:1 against the 7:1 of AAA. The black text
    // is therefore listed with the rest, and no near miss appears among the fixes.
    const FixAllProposal all = proposeFixAll(CheckTarget::AAA, colours, false);
    EXPECT_TRUE(all.fixes.empty());
    EXPECT_EQ(all.unreachableRoles, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
