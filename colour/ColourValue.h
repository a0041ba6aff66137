#pragma once

#include <cstdint>

// The window system's colour form: red + 256 * green + 65536 * blue, red in the low byte.
constexpr int32_t colourValue(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

constexpr int redOf(int32_t colour) {
    return colour & 0xFF;
}
constexpr int greenOf(int32_t colour) {
    return (colour >> 8) & 0xFF;
}
constexpr int blueOf(int32_t colour) {
    return (colour >> 16) & 0xFF;
}
