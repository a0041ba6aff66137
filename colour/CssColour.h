#pragma once

#include "colour/Colour.h"

#include <string>

// A colour written in CSS Color 4's notations, modern syntax (numbers apart by spaces).

// sRGB as hue, saturation and lightness, CSS Color 4's HSL: hue in degrees from 0 up to 360,
// saturation and lightness 0..1. A grey (red, green and blue equal) has no hue: 0 here.
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

Hsl hslOf(Colour colour);
// Back to sRGB, each channel rounded to the nearest level; out-of-range values are clamped.
Colour colourOfHsl(const Hsl& hsl);

// The numbers are written to a fixed number of decimals, rounded to the nearest with halves to
// the even neighbour (the program's rule) on the value scaled in double precision, with no
// trailing zeros, no "-0" and no exponent: 50%, 49.9%, 0.099, 250.4.
std::string decimalText(double value, int places);

// "rgb(51 102 153)": the three channels as whole numbers.
std::string rgbText(Colour colour);
// "hsl(210 50% 40%)": hue to one decimal of a degree, saturation and lightness in percent to
// one decimal; a grey's hue is "none", CSS's word for a component a colour does not have.
std::string hslText(Colour colour);
// "oklch(49.9% 0.099 250.4)": Oklab lightness in percent to one decimal, chroma to three
// decimals, hue to one decimal of a degree; a grey's hue is "none". A hue that rounds to 360 is
// written 0.
std::string oklchText(Colour colour);
