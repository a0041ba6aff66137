/*
 * Checks the page's state and the PageChange each operation reports. Picks set a colour, its code,
 * its bars and a history entry; bar moves recolour from three whole-number bars; restores replay
 * an entry. The four roles share bars 3 to 5 and code 1, which follow the selected role, while the
 * background has bars 0 to 2 and code 0. A role's sample, shown(), and its stored code,
 * MojiColor(), are separate and may differ after a bar move. Most tests run a sequence of calls on
 * one Page, so their order matters.
 */
#include "colour/Page.h"
#include "colour/Palette.h"
#include "colour/clshsv.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Bars = std::array<int, 3>;
using Entries = std::vector<std::string>;

// Pass 0 for the background's bars or 3 for the selected role's; each group is hue, saturation and
// value.
Bars barsOf(const Page& page, int first) {
    return {page.bar(first), page.bar(first + 1), page.bar(first + 2)};
}

Colour swatch(int k) {
    return Colour::fromValue(paletteColourValue(int16_t(k)));
}

// The code of the colour the bars give back for a colour's whole-number HSV.
std::string throughHsv(Colour colour) {
    // Rounding to whole numbers between the two calls loses detail: 336699 becomes 210, 67, 60,
    // and 33% of the value 153 is 50, so red returns as 32 and the code as 326699.
    int16_t R = colour.red, G = colour.green, B = colour.blue, H = 0, S = 0, V = 0;
    clshsv hsv;
    hsv.colorHSV_set(R, G, B, H, S, V);
    int32_t h = H, s = S, v = V;
    std::string Rh, Gh, Bh;
    hsv.colorRGB_set(h, s, v, Rh, Gh, Bh);
    return codeFromHexParts(Rh, Gh, Bh);
}

TEST(Page, StartsAsTheWindowOpens) {
    const Page page;
    EXPECT_EQ(page.background(), kWhite);
    EXPECT_EQ(page.code(0), "FFFFFF");
    EXPECT_EQ(page.code(1), "000000");
    EXPECT_EQ(page.MojiIndex(), 0);
    EXPECT_EQ(page.selectedTarget(), Target::Text);
    EXPECT_EQ(page.MojiColor(),
              (std::array<std::string, 4>{"000000", "0000FF", "CC0000", "00CC00"}));
    // The samples show the design's colours, which differ from the role codes a body tag
    // copied before any pick carries; Text follows the desktop's text colour.
    EXPECT_FALSE(page.shown(0).has_value());
    EXPECT_EQ(page.shown(1), (Colour{0x00, 0x00, 0xFF}));
    EXPECT_EQ(page.shown(2), (Colour{0xC0, 0x00, 0x00}));
    EXPECT_EQ(page.shown(3), (Colour{0x00, 0xC0, 0x00}));
    // The bars start at 0, 50, 50 for both groups and do not describe the white and black codes;
    // they fit a colour only after a pick or a move.
    EXPECT_EQ(barsOf(page, 0), (Bars{0, 50, 50}));
    EXPECT_EQ(barsOf(page, 3), (Bars{0, 50, 50}));
    EXPECT_TRUE(page.history().empty());
}

struct SwatchPick {
    const char* name;
    Target target;
    int k;
    std::string code;
    Bars bars;
    // The expected history row: code, target letter and palette index, with two spaces between
    // them.
    std::string entry;
};

class StripPick : public testing::TestWithParam<SwatchPick> {};

// The pick keeps the palette's colour and code exactly, even where the bars cannot hold them.
TEST_P(StripPick, SetsTheTargetItsCodeBarsAndEntry) {
    const SwatchPick& pick = GetParam();
    Page page;
    const PageChange change = page.pickSwatch(pick.target, int16_t(pick.k));
    const Colour colour = swatch(pick.k);
    EXPECT_EQ(page.history(), Entries{pick.entry});
    EXPECT_TRUE(change.history);
    if (pick.target == Target::Background) {
        EXPECT_EQ(page.background(), colour);
        EXPECT_EQ(page.code(0), pick.code);
        EXPECT_EQ(barsOf(page, 0), pick.bars);
        EXPECT_EQ(change.background, PageChange::BackgroundSource::Pick);
        // A background pick must leave the code and bars of the roles as they started.
        EXPECT_EQ(page.code(1), "000000");
        EXPECT_EQ(barsOf(page, 3), (Bars{0, 50, 50}));
        EXPECT_FALSE(change.anySample());
        return;
    }
    // Roles count from Text at 0 through Link and Vlink to Alink at 3, the order of MojiColor().
    const int role = roleOf(pick.target);
    EXPECT_EQ(page.shown(role), colour);
    EXPECT_EQ(page.code(1), pick.code);
    EXPECT_EQ(page.MojiColor()[size_t(role)], pick.code);
    // Picking for a role also selects it, which is why code 1 and the shared bars now show this
    // pick.
    EXPECT_EQ(page.MojiIndex(), role);
    EXPECT_EQ(barsOf(page, 3), pick.bars);
    EXPECT_EQ(page.background(), kWhite);
    EXPECT_EQ(change.background, PageChange::BackgroundSource::None);
    EXPECT_TRUE(change.sample[size_t(role)]);
}

// The name becomes part of the test's name, where googletest allows only letters, digits and
// underscores. The last two cases are colours that whole-number bars cannot give back.
INSTANTIATE_TEST_SUITE_P(
    Swatches, StripPick,
    testing::Values(
        SwatchPick{"BlackBackground", Target::Background, 0, "000000", {0, 0, 0}, "000000  B  0"},
        SwatchPick{
            "RedBackground", Target::Background, 180, "FF0000", {0, 100, 100}, "FF0000  B  180"},
        SwatchPick{"WhiteAlink", Target::Alink, 215, "FFFFFF", {0, 0, 100}, "FFFFFF  A  215"},
        SwatchPick{"MagentaLink", Target::Link, 148, "CC00CC", {300, 100, 80}, "CC00CC  L  148"},
        SwatchPick{"NotRoundTrippingBackgroundKeepsItsCode",
                   Target::Background,
                   51,
                   "336699",
                   {210, 67, 60},
                   "336699  B  51"},
        SwatchPick{"NotRoundTrippingVlinkKeepsItsCode",
                   Target::Vlink,
                   57,
                   "339999",
                   {180, 67, 60},
                   "339999  V  57"}),
    [](const testing::TestParamInfo<SwatchPick>& info) { return std::string(info.param.name); });

// -3 is taken as swatch 0 and 400 as the last one, 215.
TEST(Page, IndexOutsideThePaletteIsClamped) {
    Page page;
    page.pickSwatch(Target::Background, -3);
    EXPECT_EQ(page.code(0), "000000");
    page.pickSwatch(Target::Background, 400);
    EXPECT_EQ(page.code(0), "FFFFFF");
}

// The second pick has another target but the same code as the newest entry, so no row is added;
// the role's own code still changes.
TEST(Page, SameCodeForBackgroundThenRoleAddsOneEntryBecauseOnlyCodesAreCompared) {
    Page page;
    page.pickSwatch(Target::Background, 180);
    const PageChange change = page.pickSwatch(Target::Text, 180);
    EXPECT_EQ(page.history(), Entries{"FF0000  B  180"});
    EXPECT_FALSE(change.history);
    EXPECT_EQ(page.MojiColor()[0], "FF0000");
}

TEST(Page, EleventhPickDropsTheOldestEntry) {
    Page page;
    // Swatches 0 to 10 make eleven picks, so the row of swatch 0 falls out. Number 10 is 1 * 6 +
    // 4, green 33 and blue CC.
    for (int k = 0; k < 11; ++k) {
        page.pickSwatch(Target::Background, int16_t(k));
    }
    ASSERT_EQ(page.history().size(), 10u);
    EXPECT_EQ(page.history().front(), "000033  B  1");
    EXPECT_EQ(page.history().back(), "0033CC  B  10");
}

TEST(Page, BarsRecolourTheSelectedSampleButMojiColorKeepsTheLastPick) {
    Page page;
    page.pickSwatch(Target::Text, 5); // 0000FF, bars 240, 100, 100
    // At hue 230 the green part is (240 - 230) / 60 of 255, 42 or 2A.
    const PageChange change = page.moveBar(3, 230);
    EXPECT_EQ(page.code(1), "002AFF");
    EXPECT_EQ(page.shown(0), (Colour{0x00, 0x2A, 0xFF}));
    EXPECT_EQ(page.MojiColor()[0], "0000FF");
    EXPECT_TRUE(change.sample[0]);
    EXPECT_TRUE(change.code[1]);
    EXPECT_FALSE(change.history);
    // A bar move does not store the role's code, so roleCodes stays false although the shown code
    // changed.
    EXPECT_FALSE(change.roleCodes);
    EXPECT_EQ(change.movedBar, 3);

    // Another role and back: the stored code shows, the sample keeps the moved colour.
    page.selectRole(1);
    const PageChange back = page.selectRole(0);
    EXPECT_TRUE(back.selection);
    EXPECT_EQ(page.code(1), "0000FF");
    EXPECT_EQ(page.shown(0), (Colour{0x00, 0x2A, 0xFF}));
    EXPECT_EQ(barsOf(page, 3), (Bars{230, 100, 100}));

    // Selecting moves no bar; the next move recolours the new role from all three bars.
    page.selectRole(2);
    // Hue 230 and saturation 100 are left from Text's move. Moving only the value to 99 gives them
    // to Vlink, and Text's own sample must not follow.
    page.moveBar(5, 99);
    EXPECT_EQ(page.shown(2), (Colour{0x00, 0x2A, 0xFD}));
    EXPECT_EQ(page.code(1), "002AFD");
    EXPECT_EQ(page.shown(0), (Colour{0x00, 0x2A, 0xFF}));
}

TEST(Page, BackgroundBarsRecolourFromAllThreeBars) {
    Page page;
    // The untouched bars stand at 50 and 50. Hue 150 lies halfway between green and cyan, so green
    // is 7F, red 3F and blue midway, 5F.
    const PageChange change = page.moveBar(0, 150);
    EXPECT_EQ(page.code(0), "3F7F5F");
    EXPECT_EQ(page.background(), (Colour{0x3F, 0x7F, 0x5F}));
    EXPECT_EQ(change.background, PageChange::BackgroundSource::Bars);
    EXPECT_EQ(change.movedBar, 0);
    EXPECT_TRUE(page.history().empty());
}

// Only a move of a bar says which bar moved: a pick or a restore that moves bars does not.
TEST(Page, OnlyABarMoveNamesTheBarMoved) {
    Page page;
    EXPECT_EQ(page.pickSwatch(Target::Background, 51).movedBar, -1);
    EXPECT_EQ(page.pickSwatch(Target::Link, 148).movedBar, -1);
    EXPECT_EQ(page.restore(0).movedBar, -1);
    EXPECT_EQ(page.moveBar(4, 20).movedBar, 4);
    // The selection names no bar, so merging must take over the 5 from the move and not keep -1.
    PageChange merged = page.selectRole(2);
    merged |= page.moveBar(5, 30);
    EXPECT_EQ(merged.movedBar, 5);
}

TEST(Page, RestoringAPaletteEntryEndsAsTheBarsGiveTheColourBack) {
    for (int k = 0; k < kPaletteSize; ++k) {
        Page page;
        // This becomes row 0, the older entry, which is the one restored below.
        page.pickSwatch(Target::Background, int16_t(k));
        // Another colour whose bars all differ, so every bar of the replay changes.
        page.pickSwatch(Target::Background, int16_t(k == 180 ? 5 : 180));
        // Swatch values are 0, 20, 40, 60, 80 or 100, never 1, so the value bar moves in each
        // restore and the colour is recomputed from the bars.
        page.moveBar(2, 1);
        const PageChange change = page.restore(0);
        EXPECT_EQ(page.code(0), throughHsv(swatch(k))) << "swatch " << k;
        EXPECT_EQ(change.background, PageChange::BackgroundSource::Restore) << "swatch " << k;
        EXPECT_EQ(page.history().size(), 2u) << "a restore adds no entry";
    }
}

TEST(Page, RestoreThroughWholeNumberHsvTurns336699Into326699) {
    Page page;
    page.pickSwatch(Target::Background, 51); // 336699
    page.pickSwatch(Target::Background, 0);  // bars 0, 0, 0
    page.restore(0);
    EXPECT_EQ(barsOf(page, 0), (Bars{210, 67, 60}));
    EXPECT_EQ(page.code(0), "326699");
    // The value holds red in its lowest byte, so 0x996632 is red 32, green 66 and blue 99.
    EXPECT_EQ(page.background(), Colour::fromValue(0x996632));
}

TEST(Page, RestoreWithNoBarToMoveKeepsTheExactColour) {
    Page page;
    page.pickSwatch(Target::Background, 51);
    // The bars already stand at 210, 67, 60. With no bar to move nothing is recomputed, and the
    // exact code survives, unlike in the test above.
    const PageChange change = page.restore(0);
    EXPECT_EQ(page.code(0), "336699");
    EXPECT_FALSE(change.bars[0]);
    EXPECT_EQ(change.background, PageChange::BackgroundSource::Restore);
}

TEST(Page, RestoringARoleEntrySelectsItsRoleAndLeavesMojiColor) {
    Page page;
    page.selectRole(3);
    page.pickSwatch(Target::Alink, 215);
    page.selectRole(0);
    page.pickSwatch(Target::Text, 1);
    page.moveBar(4, 10); // Text's sample moves away from 000033
    // Row 0 is Alink's entry. The restore selects role 3 and shows its colour, but writes no role
    // code, so Text keeps its picked 000033 and no entry is added.
    const PageChange change = page.restore(0);
    EXPECT_TRUE(change.selection);
    EXPECT_EQ(page.MojiIndex(), 3);
    EXPECT_EQ(page.code(1), "FFFFFF");
    EXPECT_EQ(barsOf(page, 3), (Bars{0, 0, 100}));
    EXPECT_EQ(page.MojiColor()[3], "FFFFFF");
    EXPECT_EQ(page.MojiColor()[0], "000033");
    EXPECT_EQ(page.history().size(), 2u);
}

TEST(Page, RowsThatAreNoEntryChangeNothing) {
    Page page;
    // With no history even row 0 is no entry; further down, one entry makes row 1 the first index
    // past the end.
    EXPECT_FALSE(page.restore(0).any());
    page.pickSwatch(Target::Background, 51);
    EXPECT_FALSE(page.restore(-1).any());
    EXPECT_FALSE(page.restore(1).any());
    EXPECT_EQ(page.code(0), "336699");
}

TEST(Page, ScreenPickSnappedIsTheNearestSwatchWithItsEntry) {
    Page page;
    // Each channel goes to its nearest multiple of 0x33: 18 is nearer 0 than 51, 52 goes to 51,
    // and 86 to 102, which gives 003366.
    page.pickColour(Target::Background, Colour{0x12, 0x34, 0x56}, true);
    EXPECT_EQ(page.code(0), "003366");
    EXPECT_EQ(page.history(), Entries{"003366  B  8"});
    // All three channels are close calls: 230 is 25 from 255 and 26 from 204, 25 goes to 0 rather
    // than 51, and 128 to 153 rather than 102.
    page.pickColour(Target::Link, Colour{0xE6, 0x19, 0x80}, true);
    EXPECT_EQ(page.code(1), "FF0099");
    EXPECT_EQ(page.MojiIndex(), 1);
    EXPECT_EQ(page.MojiColor()[1], "FF0099");
}

TEST(Page, ExactPickKeepsItsColourThroughARestoreThatMovesTheBars) {
    Page page;
    page.pickColour(Target::Background, Colour{0x12, 0x34, 0x56}, false);
    EXPECT_EQ(page.code(0), "123456");
    // An exact pick is no swatch, so its entry has no index.
    EXPECT_EQ(page.history(), Entries{"123456  B"});
    page.pickSwatch(Target::Background, 180);
    // The red pick moved the bars away, so this restore does move them. Even so the colour comes
    // from the entry and not from the bars, unlike the restore of a swatch.
    page.restore(0);
    EXPECT_EQ(page.code(0), "123456");
    EXPECT_EQ(page.background(), (Colour{0x12, 0x34, 0x56}));
    // The bars follow without moving the colour: 123456 is not a whole-number HSV colour.
    EXPECT_NE(throughHsv(page.background()), "123456");
}

TEST(Page, ARoleScreenPickGoesToTheRoleItStartedFor) {
    Page page;
    page.selectRole(2);
    // Vlink is selected when the pick arrives; the target passed in decides, and Alink ends up
    // selected.
    page.pickColour(Target::Alink, Colour{0xAB, 0xCD, 0xEF}, false);
    EXPECT_EQ(page.MojiIndex(), 3);
    EXPECT_EQ(page.MojiColor()[3], "ABCDEF");
    EXPECT_EQ(page.history(), Entries{"ABCDEF  A"});
}

TEST(Page, TheCopysLetterCaseStaysUntilTheNextPick) {
    Page page;
    page.pickSwatch(Target::Text, 148); // CC00CC
    const PageChange lowered = page.settleCase(LetterCase::Lower);
    EXPECT_TRUE(lowered.roleCodes);
    EXPECT_TRUE(lowered.code[0] && lowered.code[1]);
    EXPECT_EQ(page.code(0), "ffffff");
    EXPECT_EQ(page.code(1), "cc00cc");
    EXPECT_EQ(page.MojiColor(),
              (std::array<std::string, 4>{"cc00cc", "0000ff", "cc0000", "00cc00"}));
    // History entries keep the palette's upper case.
    EXPECT_EQ(page.history(), Entries{"CC00CC  T  148"});
    // The codes are already in lower case, so settling them again reports no change.
    EXPECT_FALSE(page.settleCase(LetterCase::Lower).any());

    // A pick writes its code in upper case; the others keep the copy's case.
    page.pickSwatch(Target::Background, 51);
    EXPECT_EQ(page.code(0), "336699");
    EXPECT_EQ(page.code(1), "cc00cc");
    page.settleCase(LetterCase::Upper);
    EXPECT_EQ(page.code(1), "CC00CC");
    EXPECT_EQ(page.MojiColor()[2], "CC0000");
}

TEST(Page, SelectingTheSelectedRoleChangesOnlyWhatDiffers) {
    Page page;
    const PageChange change = page.selectRole(0);
    EXPECT_FALSE(change.selection);
    EXPECT_FALSE(change.any());
    // Valid roles are 0 to 3; 4 and -1 are ignored.
    EXPECT_FALSE(page.selectRole(4).any());
    EXPECT_FALSE(page.selectRole(-1).any());
}

// A kept history goes before the picks made since it was read; what no pick would have written
// is left out, and the newest ten stay.
TEST(Page, OlderEntriesGoBeforeThePicksOfThisRun) {
    Page page;
    page.pickSwatch(Target::Background, 51);
    // An entry without an index counts as an exact pick and is kept. The third has a well-formed
    // code, but index 999 lies outside the palette, so it is dropped with the garbage.
    const PageChange change =
        page.addOlderHistory({"FF0000  T", "not an entry", "000000  L  999", "00FF00  A  30"});
    EXPECT_TRUE(change.history);
    EXPECT_FALSE(change.background != PageChange::BackgroundSource::None || change.anySample());
    EXPECT_EQ(page.history(), (Entries{"FF0000  T", "00FF00  A  30", "336699  B  51"}));
    EXPECT_FALSE(page.addOlderHistory({}).any());
    EXPECT_FALSE(page.addOlderHistory({"garbage"}).any());

    Entries eleven;
    for (int k = 0; k < 11; ++k) {
        // The code starts at the tenth character of a palette record, after which the target
        // letter and index complete an entry.
        eleven.push_back(PaletteRecord(int16_t(k)).substr(9) + "  B  " + std::to_string(k));
    }
    page.addOlderHistory(eleven);
    ASSERT_EQ(page.history().size(), 10u);
    // Eleven older entries before the three held make fourteen. The newest ten are those three and
    // the last seven of the eleven, so the list begins at number 4.
    EXPECT_EQ(page.history().front(), eleven[4]);
    EXPECT_EQ(page.history().back(), "336699  B  51");
}

} // namespace
