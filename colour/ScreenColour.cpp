/*
 * Splits a packed colour into its three channels, writes each as two hexadecimal digits in red,
 * green, blue order, and packs the value again from the channels, which drops any bits above the
 * low 24.
 */
#include "colour/ScreenColour.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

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
