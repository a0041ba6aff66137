#pragma once

#include "colour/ColourValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class LetterCase { Upper, Lower };

// An sRGB colour, one byte a channel.
struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    // From the window system's form, red + 256 * green + 65536 * blue; higher bits are ignored.
    static constexpr Colour fromValue(int32_t value) {
        return {uint8_t(redOf(value)), uint8_t(greenOf(value)), uint8_t(blueOf(value))};
    }
    constexpr int32_t value() const { return colourValue(red, green, blue); }

    // Six hexadecimal digits, red, green, blue.
    std::string code(LetterCase letters = LetterCase::Upper) const;
    // Six hexadecimal digits in either case; nothing for any other text.
    static std::optional<Colour> fromCode(std::string_view code);

    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kWhite{0xFF, 0xFF, 0xFF};
inline constexpr Colour kBlack{0x00, 0x00, 0x00};
