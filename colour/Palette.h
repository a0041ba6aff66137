#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kPaletteSize = 216;
inline constexpr int kStripWidth = 23;
inline constexpr int kStripHeight = 2809;
inline constexpr int kStripTopMargin = 2;
inline constexpr int kSwatchHeight = 10;
inline constexpr int kSwatchGap = 3;
inline constexpr int kSwatchPitch = kSwatchHeight + kSwatchGap;
inline constexpr int kStripBottomMargin = 2;

static_assert(kSwatchPitch == 13);
static_assert(kStripTopMargin + kPaletteSize * kSwatchHeight + (kPaletteSize - 1) * kSwatchGap +
                  kStripBottomMargin ==
              kStripHeight);

// The 15-character record "RRRGGGBBB" (decimal levels) + "RRGGBB" (upper-case hex code) of
// palette index k. An index outside 0..215 is clamped to that range, so the result is always a
// real record.
std::string PaletteRecord(int16_t k);

// The Colour value (red + 256 * green + 65536 * blue) of palette index k, clamped like
// PaletteRecord.
int32_t paletteColourValue(int16_t k);

struct PaletteFields {
    int16_t red;
    int16_t green;
    int16_t blue;
    std::string code;
    int32_t value;
};

// Red from characters 1-3, green 4-6, blue 7-9 (decimal, leading zeros allowed), the code as
// characters 10-15 unchanged. A field that is cut short or meets a non-digit ends there, so text
// that is not a record never reads past its end.
PaletteFields paletteFields(const std::string& record);

// The fields of any Colour value, as a record would give them: channels, upper-case code, value.
PaletteFields colourFields(int32_t colour);

// The Colour value of six hexadecimal digits in either case; std::nullopt for anything else.
std::optional<int32_t> colourOfCode(std::string_view code);

// The palette index of strip row y (0 at the top): floor((y - 2) / 13) clamped to 0..215.
int16_t paletteIndexAtRow(int y);
