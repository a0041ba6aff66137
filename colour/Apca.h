#pragma once

#include <cstdint>

// APCA (the draft WCAG 3 contrast method), base algorithm for sRGB, constants of 0.0.98G-4g.
// Colour values are red + 256 * green + 65536 * blue; bits above the low 24 are ignored.

// Estimated screen luminance Y of a colour: each channel raised to 2.4, weighted; 0..1.
double apcaLuminance(int32_t colourValue);

// Signed lightness contrast Lc of text on a background, about -108..106: positive for dark
// text on a light background, negative for light on dark, 0 below the low-contrast clip.
double apcaLightnessContrast(int32_t text, int32_t background);

// The whole Lc shown to the user: halves round away from zero, so both polarities round their
// magnitude alike, and anything within half of zero is 0, never -0.
int apcaRoundedLc(double lightnessContrast);
