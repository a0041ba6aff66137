/*
 * Judges an APCA lightness contrast in two independent ways, both by magnitude alone: against six
 * named thresholds, and against a table of font sizes by contrast and weight. Both tables are
 * constants sorted by contrast, in opposite directions, and each lookup relies on its table's
 * order. No state is kept between calls.
 */
#include "colour/ApcaGuidance.h"

#include <array>
#include <cmath>

namespace {

struct LevelRow {
    int minimum;
    BronzeLevel level;
};

// Must stay in descending order, since bronzeLevel takes the first row met; ascending, every
// contrast from 15 up would come out as NonText.
constexpr std::array<LevelRow, 6> kLevels{{
    {90, BronzeLevel::PreferredBodyText},
    {75, BronzeLevel::BodyText},
    {60, BronzeLevel::ContentText},
    {45, BronzeLevel::LargeText},
    {30, BronzeLevel::SpotText},
    {15, BronzeLevel::NonText},
}};

// APCA's font lookup table, Public Beta 0.1.7 (G) of 28 May 2022 by Andrew Somers (Myndex
// Research), as published in the SAPC-APCA repository (data/LUT-GseriesMay28-2022.js, the
// ascending table that apca-w3's fontLookupAPCA reads). Rows by Lc; columns the weights 100
// to 900; CSS pixels, with 777 for non-text only and 999 for nothing at all.
constexpr int kNonTextOnly = 777;
constexpr int kNothing = 999;
constexpr int kWeightCount = 9;

struct FontRow {
    int lightnessContrast;
    std::array<double, kWeightCount> pixels;
};

// Rows must ascend and begin at 0, so that a row fits every magnitude. Sizes may rise again with
// weight: at Lc 60, weight 800 needs 16 but 900 needs 18.
constexpr std::array<FontRow, 25> kFontTable{{
    {0, {999, 999, 999, 999, 999, 999, 999, 999, 999}},
    {10, {999, 999, 999, 999, 999, 999, 999, 999, 999}},
    {15, {777, 777, 777, 777, 777, 777, 777, 777, 777}},
    {20, {777, 777, 777, 777, 777, 777, 777, 777, 777}},
    {25, {777, 777, 777, 120, 120, 108, 96, 96, 96}},
    {30, {777, 777, 120, 108, 108, 96, 72, 72, 72}},
    {35, {777, 120, 108, 96, 72, 60, 48, 48, 48}},
    {40, {120, 108, 96, 60, 48, 42, 32, 32, 32}},
    {45, {108, 96, 72, 42, 32, 28, 24, 24, 24}},
    {50, {96, 72, 60, 32, 28, 24, 21, 21, 21}},
    {55, {80, 60, 48, 28, 24, 21, 18, 18, 18}},
    {60, {72, 48, 42, 24, 21, 18, 16, 16, 18}},
    {65, {68, 46, 32, 21.75, 19, 17, 15, 16, 18}},
    {70, {64, 44, 28, 19.5, 18, 16, 14.5, 16, 18}},
    {75, {60, 42, 24, 18, 16, 15, 14, 16, 18}},
    {80, {56, 38.25, 23, 17.25, 15.81, 14.81, 14, 16, 18}},
    {85, {52, 34.5, 22, 16.5, 15.625, 14.625, 14, 16, 18}},
    {90, {48, 32, 21, 16, 15.5, 14.5, 14, 16, 18}},
    {95, {45, 28, 19.5, 15.5, 15, 14, 13.5, 16, 18}},
    {100, {42, 26.5, 18.5, 15, 14.5, 13.5, 13, 16, 18}},
    {105, {39, 25, 18, 14.5, 14, 13, 12, 16, 18}},
    {110, {36, 24, 18, 14, 13, 12, 11, 16, 18}},
    {115, {34.5, 22.5, 17.25, 12.5, 11.875, 11.25, 10.625, 14.5, 16.5}},
    {120, {33, 21, 16.5, 11, 10.75, 10.5, 10.25, 13, 15}},
    {125, {32, 20, 16, 10, 10, 10, 10, 12, 14}},
}};

} // namespace

BronzeLevel bronzeLevel(double lightnessContrast) {
    const double magnitude = std::abs(lightnessContrast);
    // For -62.5 the magnitude misses 90 and 75 but meets 60, giving ContentText.
    for (const LevelRow& row : kLevels) {
        if (magnitude >= row.minimum) {
            return row.level;
        }
    }
    return BronzeLevel::NotReadable;
}

int bronzeMinimum(BronzeLevel level) {
    for (const LevelRow& row : kLevels) {
        if (row.level == level) {
            return row.minimum;
        }
    }
    // NotReadable has no row and ends here.
    return 0;
}

std::optional<FontSizeAllowance> apcaMinimumFontSize(double lightnessContrast, int weight) {
    // Also keeps the column index below within 0..8.
    if (weight < 100 || weight > 900 || weight % 100 != 0) {
        return std::nullopt;
    }
    const double magnitude = std::abs(lightnessContrast);
    const FontRow* row = &kFontTable.front();
    // The last row that fits wins, so contrasts above 125 use the 125 row. For -77 at weight 400,
    // row 75 and column 3 give 18 pixels.
    for (const FontRow& candidate : kFontTable) {
        if (candidate.lightnessContrast <= magnitude) {
            row = &candidate;
        }
    }
    const double pixels = row->pixels[size_t(weight / 100 - 1)];
    // Both markers are whole numbers, exact in a double, so equality is reliable; they must be
    // caught before the value is returned as a size.
    if (pixels == kNothing) {
        return FontSizeAllowance{FontSizeAllowance::Use::Nothing, 0};
    }
    if (pixels == kNonTextOnly) {
        return FontSizeAllowance{FontSizeAllowance::Use::NonTextOnly, 0};
    }
    return FontSizeAllowance{FontSizeAllowance::Use::Text, pixels};
}
