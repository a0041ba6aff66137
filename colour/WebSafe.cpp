/*
 * Rounds each byte of a colour value to a multiple of 51 and numbers the result in base 6, the low
 * byte leading.
 */
#include "colour/WebSafe.h"

namespace {

constexpr int kLevelStep = 51;

int channel(int32_t colourValue, int shift) {
    return (colourValue >> shift) & 0xFF;
}

} // namespace

int32_t snapToWebSafe(int32_t colourValue) {
    return webSafeLevel(channel(colourValue, 0)) | webSafeLevel(channel(colourValue, 8)) << 8 |
           webSafeLevel(channel(colourValue, 16)) << 16;
}

int16_t webSafeIndex(int32_t colourValue) {
    const int32_t snapped = snapToWebSafe(colourValue);
    // 0x0033FF has channels 255, 51 and 0, giving 36 * 5 + 6 * 1 + 0 = 186.
    return static_cast<int16_t>(36 * (channel(snapped, 0) / kLevelStep) +
                                6 * (channel(snapped, 8) / kLevelStep) +
                                channel(snapped, 16) / kLevelStep);
}
