#pragma once

#include <cstdint>
#include <string>

// Converts between RGB channels 0..255 and whole-number HSV (hue 0..360, saturation and value
// 0..100). Stateless; every argument is passed by reference and every output is always written.
class clshsv {
public:
    // Returns red + 256 * green + 65536 * blue and sets Rh, Gh, Bh to the channels as unpadded
    // upper-case hex. A hue outside 0..360 with a non-zero saturation gives black; saturation or
    // value outside 0..100 saturates each channel at 0..255.
    int32_t colorRGB_set(int32_t& H, int32_t& S, int32_t& V, std::string& Rh, std::string& Gh,
                         std::string& Bh);

    // Sets H 0..359, S 0..100 and V 0..100 for channels R, G, B in 0..255.
    void colorHSV_set(int16_t& R, int16_t& G, int16_t& B, int16_t& H, int16_t& S, int16_t& V);
};

// The six-digit code from the three hex texts of colorRGB_set: each one-digit part gets a leading
// "0", and the parts are joined red, green, blue.
std::string codeFromHexParts(const std::string& Rh, const std::string& Gh, const std::string& Bh);
