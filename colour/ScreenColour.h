#pragma once

#include "colour/Palette.h"

#include <cstdint>
#include <optional>

// Red, green, blue, the upper-case Colour code and the value of any colour, in the form a
// palette record reads as, so a colour from outside the palette goes where a swatch goes.
PaletteFields colourFields(int32_t colourValue);

// The Colour value of three channels given as fractions 0..1, each rounded to the nearest of
// 0..255; std::nullopt when any is not a finite number in 0..1.
std::optional<int32_t> colourFromUnitRgb(double red, double green, double blue);
