#include "colour/ScreenColour.h"

#include <cmath>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::optional<int> unitToLevel(double fraction) {
    // Written so that NaN fails both comparisons.
    if (!(fraction >= 0.0 && fraction <= 1.0)) {
        return std::nullopt;
    }
    return static_cast<int>(std::nearbyint(fraction * 255.0));
}

} // namespace

PaletteFields colourFields(int32_t colourValue) {
    PaletteFields fields{};
    fields.red = static_cast<int16_t>(colourValue & 0xFF);
    fields.green = static_cast<int16_t>((colourValue >> 8) & 0xFF);
    fields.blue = static_cast<int16_t>((colourValue >> 16) & 0xFF);
    for (const int level : {fields.red, fields.green, fields.blue}) {
        fields.code += kHexDigits[level >> 4];
        fields.code += kHexDigits[level & 0xF];
    }
    fields.value = fields.red + 256 * fields.green + 65536 * fields.blue;
    return fields;
}

std::optional<int32_t> colourFromUnitRgb(double red, double green, double blue) {
    const std::optional<int> r = unitToLevel(red);
    const std::optional<int> g = unitToLevel(green);
    const std::optional<int> b = unitToLevel(blue);
    if (!r || !g || !b) {
        return std::nullopt;
    }
    return *r + 256 * *g + 65536 * *b;
}
