#pragma once

#include "colour/Palette.h"

#include <cstdint>

// Red, green, blue, the upper-case Colour code and the value of any colour, in the form a
// palette record reads as, so a colour from outside the palette goes where a swatch goes.
PaletteFields colourFields(int32_t colourValue);
