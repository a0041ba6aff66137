/*
 * Checks that a colour survives the trip through its integer form, red in the low byte, and its
 * six-digit code, red first. The byte orders are mirrored: {0x12, 0x34, 0x56} is the value
 * 0x563412.
 */
#include "colour/Colour.h"

#include <gtest/gtest.h>

namespace {

TEST(Colour, TheWindowSystemsFormKeepsRedInTheLowByte) {
    const struct {
        Colour colour;
        int32_t value;
    } cases[] = {
        {{0x00, 0x00, 0x00}, 0x000000}, {{0xFF, 0x00, 0x00}, 0x0000FF},
        {{0x00, 0xFF, 0x00}, 0x00FF00}, {{0x00, 0x00, 0xFF}, 0xFF0000},
        {{0x12, 0x34, 0x56}, 0x563412}, {{0xFF, 0xFF, 0xFF}, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.colour.value(), c.value);
        EXPECT_EQ(Colour::fromValue(c.value), c.colour);
    }
    // Bits above the colour are not part of it.
    EXPECT_EQ(Colour::fromValue(int32_t(0x7F563412)), (Colour{0x12, 0x34, 0x56}));
    // All bits of -1 are set, so the low 24 give white.
    EXPECT_EQ(Colour::fromValue(-1), kWhite);
}

TEST(Colour, CodesInEitherCaseAndBack) {
    const Colour colour{0xAB, 0x0C, 0xEF};
    EXPECT_EQ(colour.code(), "AB0CEF");
    EXPECT_EQ(colour.code(LetterCase::Lower), "ab0cef");
    EXPECT_EQ(Colour::fromCode("AB0CEF"), colour);
    EXPECT_EQ(Colour::fromCode("ab0Cef"), colour);
    // Six hex digits and nothing else are accepted; a leading space, which the standard number
    // parsers skip, is refused too.
    for (const char* bad : {"", "AB0CE", "AB0CEF0", "#AB0CE", "GG0000", " B0CEF"}) {
        EXPECT_FALSE(Colour::fromCode(bad).has_value()) << '"' << bad << '"';
    }
}

} // namespace
