#pragma once

#include <cstdint>

// The web-safe level (a multiple of 0x33) nearest to a channel value 0..255. The levels are 51
// apart, an odd step, so no channel lies halfway between two.
constexpr int webSafeLevel(int channel) {
    return (channel + 25) / 51 * 51;
}

static_assert(webSafeLevel(0x19) == 0x00 && webSafeLevel(0x1A) == 0x33);
static_assert(webSafeLevel(0xE5) == 0xCC && webSafeLevel(0xE6) == 0xFF);

// Each channel of a Colour value snapped to its nearest web-safe level: one of the 216 swatches.
int32_t snapToWebSafe(int32_t colourValue);

// The palette index of the swatch snapToWebSafe gives for a Colour value.
int16_t webSafeIndex(int32_t colourValue);
