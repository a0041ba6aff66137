/*
 * Pins the functions that turn an APCA contrast, Lc, into advice: bronzeLevel and bronzeMinimum
 * tie a level to the least Lc that earns it, and apcaMinimumFontSize gives the smallest size for
 * an Lc and a font weight. The tables set values on a threshold beside values just under it, so a
 * bound that moves or turns exclusive fails a row. Either sign of Lc must give the same answer,
 * and NaN must fall to the lowest result.
 */
#include "colour/ApcaGuidance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BronzeLevel, EachLevelFromItsLeastLcInEitherPolarity) {
    struct Case {
        double lc;
        BronzeLevel level;
    };
    // Each level has its least Lc and, but for the topmost, a value 0.001 under the next level:
    // 29.999 is still NonText, 30 is already SpotText.
    const Case cases[] = {
        {0, BronzeLevel::NotReadable},        {14.999, BronzeLevel::NotReadable},
        {15, BronzeLevel::NonText},           {29.999, BronzeLevel::NonText},
        {30, BronzeLevel::SpotText},          {44.999, BronzeLevel::SpotText},
        {45, BronzeLevel::LargeText},         {59.999, BronzeLevel::LargeText},
        {60, BronzeLevel::ContentText},       {74.999, BronzeLevel::ContentText},
        {75, BronzeLevel::BodyText},          {89.999, BronzeLevel::BodyText},
        {90, BronzeLevel::PreferredBodyText}, {107.88, BronzeLevel::PreferredBodyText},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bronzeLevel(c.lc), c.level) << c.lc;
        EXPECT_EQ(bronzeLevel(-c.lc), c.level) << -c.lc;
    }
    // Lc 74.6 shows as 75 but is not body text.
    EXPECT_EQ(bronzeLevel(74.6), BronzeLevel::ContentText);
    // NaN compares false with any bound, so the answer hangs on which way the comparisons are
    // written; a chain that tests for "less than" would fall through to the top level.
    EXPECT_EQ(bronzeLevel(std::nan("")), BronzeLevel::NotReadable);
}

// These are the same numbers at which the table above changes level, so the two functions have to
// change together.
TEST(BronzeLevel, LeastLcOfEachLevel) {
    EXPECT_EQ(bronzeMinimum(BronzeLevel::NotReadable), 0);
    EXPECT_EQ(bronzeMinimum(BronzeLevel::NonText), 15);
    EXPECT_EQ(bronzeMinimum(BronzeLevel::SpotText), 30);
    EXPECT_EQ(bronzeMinimum(BronzeLevel::LargeText), 45);
    EXPECT_EQ(bronzeMinimum(BronzeLevel::ContentText), 60);
    EXPECT_EQ(bronzeMinimum(BronzeLevel::BodyText), 75);
    EXPECT_EQ(bronzeMinimum(BronzeLevel::PreferredBodyText), 90);
}

TEST(ApcaMinimumFontSize, RowsOfTheTableAtWeights400And700) {
    using Use = FontSizeAllowance::Use;
    struct Case {
        double lc;
        FontSizeAllowance regular;
        FontSizeAllowance bold;
    };
    // An Lc is neither rounded up nor interpolated: 74.999 gives 19.5 at weight 400, not the 18
    // that starts at 75. Past 125 the sizes stop shrinking. A use other than text carries size 0.
    const Case cases[] = {
        {0, {Use::Nothing, 0}, {Use::Nothing, 0}},
        {14.999, {Use::Nothing, 0}, {Use::Nothing, 0}},
        {15, {Use::NonTextOnly, 0}, {Use::NonTextOnly, 0}},
        {24.999, {Use::NonTextOnly, 0}, {Use::NonTextOnly, 0}},
        {25, {Use::Text, 120}, {Use::Text, 96}},
        {44.999, {Use::Text, 60}, {Use::Text, 32}},
        {45, {Use::Text, 42}, {Use::Text, 24}},
        {59.999, {Use::Text, 28}, {Use::Text, 18}},
        {60, {Use::Text, 24}, {Use::Text, 16}},
        {65, {Use::Text, 21.75}, {Use::Text, 15}},
        {74.999, {Use::Text, 19.5}, {Use::Text, 14.5}},
        {75, {Use::Text, 18}, {Use::Text, 14}},
        {90, {Use::Text, 16}, {Use::Text, 14}},
        {106.04, {Use::Text, 14.5}, {Use::Text, 12}},
        {125, {Use::Text, 10}, {Use::Text, 10}},
        {200, {Use::Text, 10}, {Use::Text, 10}},
    };
    for (const Case& c : cases) {
        for (const double lc : {c.lc, -c.lc}) {
            EXPECT_EQ(apcaMinimumFontSize(lc, 400), c.regular) << lc;
            EXPECT_EQ(apcaMinimumFontSize(lc, 700), c.bold) << lc;
        }
    }
}

TEST(ApcaMinimumFontSize, OtherWeightsOfTheTableAndWeightsItHasNot) {
    using Use = FontSizeAllowance::Use;
    EXPECT_EQ(apcaMinimumFontSize(60, 100), (FontSizeAllowance{Use::Text, 72}));
    EXPECT_EQ(apcaMinimumFontSize(60, 900), (FontSizeAllowance{Use::Text, 18}));
    // The permitted use depends on the weight too: weight 400 may carry text from Lc 25, while
    // weight 100 may not even at 35.
    EXPECT_EQ(apcaMinimumFontSize(35, 100), (FontSizeAllowance{Use::NonTextOnly, 0}));
    // A weight beyond the table or between its columns gives an empty result, not the nearest
    // weight; an Lc too low for text still gives a value, whose use says so.
    EXPECT_FALSE(apcaMinimumFontSize(60, 0));
    EXPECT_FALSE(apcaMinimumFontSize(60, 450));
    EXPECT_FALSE(apcaMinimumFontSize(60, 1000));
    EXPECT_EQ(apcaMinimumFontSize(std::nan(""), 400), (FontSizeAllowance{Use::Nothing, 0}));
}

} // namespace
