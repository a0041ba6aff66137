#pragma once

#include "colour/Colour.h"

// Björn Ottosson's Oklab ("A perceptual color space for image processing", 2020) over sRGB
// with the D65 white: lightness 0 (black) to 1 (white), and a and b the green-red and
// blue-yellow axes. OkLch is the same space in polar form, as CSS's oklch() writes it.

// sRGB with the transfer curve removed, each channel 0..1 inside the gamut.
struct LinearRgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

struct OkLab {
    double lightness = 0;
    double a = 0;
    double b = 0;
};

struct OkLch {
    double lightness = 0;
    double chroma = 0;
    // Degrees, 0 up to 360; 0 for a grey, whose hue is undefined.
    double hue = 0;
};

// One sRGB channel 0..1 to linear light and back, by the sRGB standard's piecewise curve.
double linearFromEncoded(double encoded);
double encodedFromLinear(double linear);

LinearRgb linearRgbOf(Colour colour);
OkLab okLabOf(const LinearRgb& linear);
OkLab okLabOf(Colour colour);
LinearRgb linearRgbOf(const OkLab& lab);

OkLch okLchOf(const OkLab& lab);
OkLch okLchOf(Colour colour);
OkLab okLabOf(const OkLch& lch);

// Whether every channel lies in 0..1, give or take a rounding error of the conversions.
bool inSrgbGamut(const LinearRgb& linear);

// The 8-bit colour nearest to a linear colour, channel by channel in the encoded scale; a
// channel outside 0..1 is clamped first.
Colour colourOf(const LinearRgb& linear);

// The Euclidean distance in Oklab (deltaE OK).
double okLabDistance(const OkLab& first, const OkLab& second);
