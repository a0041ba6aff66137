/*
 * Checks the snapping of colours to the palette whose channels are multiples of 0x33. webSafeLevel
 * rounds one channel, snapToWebSafe does so for a packed colour, and webSafeIndex gives the
 * matching palette index. The tests tie the three together by looking the index up with
 * paletteColourValue and expecting the snapped colour.
 */
#include "colour/WebSafe.h"

#include "colour/Palette.h"

#include <gtest/gtest.h>

namespace {

// The switch lies between 0x19 and 0x1A: 25 is nearer to 0, while 26 is 26 away from 0 but 25 from
// 51.
TEST(WebSafeLevel, SnapsEachChannelToTheNearestMultipleOf0x33) {
    struct Case {
        int channel;
        int level;
    };
    const Case cases[] = {
        {0x00, 0x00}, {0x01, 0x00}, {0x19, 0x00}, {0x1A, 0x33}, {0x33, 0x33}, {0x4C, 0x33},
        {0x4D, 0x66}, {0x66, 0x66}, {0x7F, 0x66}, {0x80, 0x99}, {0x99, 0x99}, {0xB2, 0x99},
        {0xB3, 0xCC}, {0xCC, 0xCC}, {0xE5, 0xCC}, {0xE6, 0xFF}, {0xFE, 0xFF}, {0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(webSafeLevel(c.channel), c.level) << std::hex << c.channel;
    }
}

// Levels are 51 apart, an odd distance, so no whole channel value lies halfway and the strict
// comparison can hold for all 256.
TEST(WebSafeLevel, EveryChannelGoesToAStrictlyNearestLevel) {
    for (int channel = 0; channel < 256; ++channel) {
        const int level = webSafeLevel(channel);
        ASSERT_EQ(level % 0x33, 0) << channel;
        for (int other = 0; other <= 0xFF; other += 0x33) {
            if (other != level) {
                EXPECT_LT(std::abs(channel - level), std::abs(channel - other)) << channel;
            }
        }
    }
}

// Packs red into the low byte; each channel must be 0 to 255, or it would spill into the next.
constexpr int32_t rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// Channels round independently, some up and some down: 19, E6, 80 becomes 00, FF, 99, whose steps
// 0, 5 and 3 give index 6 * 5 + 3 = 33.
TEST(SnapToWebSafe, ChannelsSnapApartAndLandOnTheirSwatch) {
    struct Case {
        int32_t colour;
        int32_t snapped;
        int16_t index;
    };
    const Case cases[] = {
        {rgb(0x00, 0x00, 0x00), rgb(0x00, 0x00, 0x00), 0},
        {rgb(0xFF, 0xFF, 0xFF), rgb(0xFF, 0xFF, 0xFF), 215},
        {rgb(0x19, 0xE6, 0x80), rgb(0x00, 0xFF, 0x99), 33},
        {rgb(0x7F, 0x1A, 0x19), rgb(0x66, 0x33, 0x00), 78},
        {rgb(0x80, 0x00, 0x00), rgb(0x99, 0x00, 0x00), 108},
        {rgb(0x00, 0x00, 0xE5), rgb(0x00, 0x00, 0xCC), 4},
        {rgb(0x12, 0x34, 0x56), rgb(0x00, 0x33, 0x66), 8},
        {rgb(0x33, 0x66, 0x99), rgb(0x33, 0x66, 0x99), 51},
        {rgb(0xE6, 0xE5, 0xE6), rgb(0xFF, 0xCC, 0xFF), 209},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(snapToWebSafe(c.colour), c.snapped) << std::hex << c.colour;
        EXPECT_EQ(webSafeIndex(c.colour), c.index) << std::hex << c.colour;
        EXPECT_EQ(paletteColourValue(webSafeIndex(c.colour)), c.snapped) << std::hex << c.colour;
    }
}

// Snapping must leave palette colours alone, so applying it twice changes nothing, and
// webSafeIndex undoes paletteColourValue.
TEST(SnapToWebSafe, EverySwatchIsItsOwnSnap) {
    for (int16_t k = 0; k < kPaletteSize; ++k) {
        const int32_t value = paletteColourValue(k);
        EXPECT_EQ(snapToWebSafe(value), value) << k;
        EXPECT_EQ(webSafeIndex(value), k);
    }
}

} // namespace
