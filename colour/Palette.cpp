/*
 * Turns a palette index, a strip row or a six-digit code into colour levels or an index, and reads
 * levels back out of a 15-character record. An index is clamped and then split into three base-6
 * digits, red the most significant, so a record and a colour value made from one index use the
 * same levels. Text coming in is checked character by character, since it may not be a record.
 */
#include "colour/Palette.h"

#include "colour/ColourValue.h"

#include <algorithm>

namespace {

// Channel digits run from 0 to 5, and 5 * 51 is exactly 255.
constexpr int kLevelStep = 51;
constexpr char kHexDigits[] = "0123456789ABCDEF";

int clampIndex(int16_t k) {
    return std::clamp<int>(k, 0, kPaletteSize - 1);
}

struct Levels {
    int red;
    int green;
    int blue;
};

// Needs k already clamped, or red would pass 255. Index 47 gives digits 1, 1, 5 and so levels 51,
// 51, 255.
Levels levelsOf(int k) {
    return {kLevelStep * (k / 36), kLevelStep * ((k / 6) % 6), kLevelStep * (k % 6)};
}

void appendDecimal3(std::string& out, int level) {
    out += static_cast<char>('0' + level / 100);
    out += static_cast<char>('0' + level / 10 % 10);
    out += static_cast<char>('0' + level % 10);
}

// Needs a level of 0..255, as a larger one would index past the sixteen digits.
void appendHex2(std::string& out, int level) {
    out += kHexDigits[level >> 4];
    out += kHexDigits[level & 0xF];
}

// Reads at most three digits, so the largest result, 999, fits int16_t. "12x" gives 12, and a
// start past the end gives 0.
int16_t decimalField(const std::string& record, std::size_t first) {
    int16_t value = 0;
    for (std::size_t i = first; i < first + 3 && i < record.size(); ++i) {
        const char c = record[i];
        if (c < '0' || c > '9') {
            break;
        }
        value = static_cast<int16_t>(value * 10 + (c - '0'));
    }
    return value;
}

} // namespace

std::string PaletteRecord(int16_t k) {
    const Levels levels = levelsOf(clampIndex(k));
    std::string record;
    record.reserve(15);
    appendDecimal3(record, levels.red);
    appendDecimal3(record, levels.green);
    appendDecimal3(record, levels.blue);
    appendHex2(record, levels.red);
    appendHex2(record, levels.green);
    appendHex2(record, levels.blue);
    return record;
}

int32_t paletteColourValue(int16_t k) {
    const Levels levels = levelsOf(clampIndex(k));
    return colourValue(levels.red, levels.green, levels.blue);
}

PaletteFields paletteFields(const std::string& record) {
    PaletteFields fields{};
    fields.red = decimalField(record, 0);
    fields.green = decimalField(record, 3);
    fields.blue = decimalField(record, 6);
    // substr throws when its start lies past the end, so shorter text keeps an empty code.
    if (record.size() > 9) {
        fields.code = record.substr(9, 6);
    }
    fields.value = colourValue(fields.red, fields.green, fields.blue);
    return fields;
}

PaletteFields colourFields(int32_t colour) {
    PaletteFields fields{};
    fields.red = static_cast<int16_t>(redOf(colour));
    fields.green = static_cast<int16_t>(greenOf(colour));
    fields.blue = static_cast<int16_t>(blueOf(colour));
    appendHex2(fields.code, fields.red);
    appendHex2(fields.code, fields.green);
    appendHex2(fields.code, fields.blue);
    fields.value = colourValue(fields.red, fields.green, fields.blue);
    return fields;
}

std::optional<int32_t> colourOfCode(std::string_view code) {
    if (code.size() != 6) {
        return std::nullopt;
    }
    uint32_t rgb = 0;
    for (const char c : code) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        rgb = rgb << 4 | uint32_t(digit);
    }
    return colourValue(int(rgb >> 16), int(rgb >> 8), int(rgb));
}

int16_t paletteIndexAtRow(int y) {
    // Checked before subtracting: C++ division truncates towards zero, and y - 2 could overflow.
    if (y < kStripTopMargin) {
        return 0;
    }
    // The gap below a swatch counts as part of it: rows 2 to 14 give 0 and row 15 gives 1. The
    // minimum holds rows below the strip at 215.
    return static_cast<int16_t>(std::min((y - kStripTopMargin) / kSwatchPitch, kPaletteSize - 1));
}
