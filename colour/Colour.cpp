/*
 * Writes a colour as six hexadecimal digits and reads one back through colourOfCode, whose packed
 * value is split into channels.
 */
#include "colour/Colour.h"

#include "colour/Palette.h"

std::string Colour::code(LetterCase letters) const {
    const char* digits = letters == LetterCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text(6, '0');
    const uint8_t channels[3] = {red, green, blue};
    // High nibble first: a red of 30 gives "1E" in places 0 and 1.
    for (int i = 0; i < 3; ++i) {
        text[size_t(2 * i)] = digits[channels[i] >> 4];
        text[size_t(2 * i + 1)] = digits[channels[i] & 0xF];
    }
    return text;
}

std::optional<Colour> Colour::fromCode(std::string_view code) {
    if (const std::optional<int32_t> value = colourOfCode(code)) {
        return fromValue(*value);
    }
    return std::nullopt;
}
