#pragma once

#include <optional>

// What an APCA lightness contrast Lc is good for. Both take the unrounded Lc of either
// polarity: only its magnitude counts.

// APCA's Bronze simple mode: the least Lc for each use of text.
enum class BronzeLevel {
    // Below Lc 15.
    NotReadable,
    // Lc 15: the least for anything meant to be seen, such as dividers.
    NonText,
    // Lc 30: spot text such as placeholders and copyright lines, and large icons.
    SpotText,
    // Lc 45: headlines and large text.
    LargeText,
    // Lc 60: content text other than body text.
    ContentText,
    // Lc 75: body text.
    BodyText,
    // Lc 90: preferred for body text.
    PreferredBodyText,
};

BronzeLevel bronzeLevel(double lightnessContrast);

// The least Lc of a level.
int bronzeMinimum(BronzeLevel level);

// The smallest font size APCA's lookup table allows for a contrast and a weight.
struct FontSizeAllowance {
    enum class Use {
        // Text from pixels on.
        Text,
        // Too little contrast for text at this weight: non-text elements only.
        NonTextOnly,
        // Too little contrast for anything.
        Nothing,
    };
    Use use = Use::Nothing;
    // CSS pixels; 0 unless use is Text.
    double pixels = 0;

    friend bool operator==(const FontSizeAllowance&, const FontSizeAllowance&) = default;
};

// weight is a CSS weight 100..900 in steps of 100; other weights give nothing. The table is read
// at its row for the greatest tabulated Lc not above the contrast, never between rows.
std::optional<FontSizeAllowance> apcaMinimumFontSize(double lightnessContrast, int weight);
