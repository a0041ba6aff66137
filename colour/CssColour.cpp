/*
 * Converts between 8-bit sRGB and HSL and writes colours as CSS text. The text functions take
 * their components from hslOf or okLchOf and pass them through decimalText, so rounding and
 * trimming happen in one place; hueText adds the wrap at a full turn.
 */
#include "colour/CssColour.h"

#include "colour/OkLab.h"
#include "colour/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

double scaleOf(int places) {
    double scale = 1;
    for (int i = 0; i < places; ++i) {
        scale *= 10;
    }
    return scale;
}

// Compared after rounding, because 359.97 is below 360 as a number yet comes out as "360".
std::string hueText(double hue) {
    const std::string text = decimalText(hue, 1);
    return text == "360" ? "0" : text;
}

// Clamped before the cast, since uint8_t would wrap 256 to 0.
uint8_t channelOf(double encoded) {
    return uint8_t(std::clamp(roundHalfEven(encoded * 255.0), 0, 255));
}

} // namespace

Hsl hslOf(Colour colour) {
    const double red = colour.red / 255.0;
    const double green = colour.green / 255.0;
    const double blue = colour.blue / 255.0;
    const double most = std::max({red, green, blue});
    const double least = std::min({red, green, blue});
    const double spread = most - least;
    Hsl hsl;
    hsl.lightness = (most + least) / 2;
    // Returns before two divisions by zero: spread is 0 for a grey, and the saturation divisor is
    // 0 for black and white.
    if (colour.red == colour.green && colour.green == colour.blue) {
        return hsl;
    }
    // For 51, 102, 153 the spread is 0.4 and the lightness 0.4, so saturation is 0.4 / 0.8 = 0.5
    // and the hue (-0.5 + 4) * 60 = 210.
    hsl.saturation = spread / (1 - std::abs(2 * hsl.lightness - 1));
    double sextant = 0;
    if (most == red) {
        sextant = (green - blue) / spread + (green < blue ? 6 : 0);
    } else if (most == green) {
        sextant = (blue - red) / spread + 2;
    } else {
        sextant = (red - green) / spread + 4;
    }
    hsl.hue = sextant * 60;
    return hsl;
}

Colour colourOfHsl(const Hsl& hsl) {
    // fmod keeps the sign of its input, so -30 needs the added turn to become 330; the outer fmod
    // brings 390 back to 30.
    const double hue = std::fmod(std::fmod(hsl.hue, 360.0) + 360.0, 360.0);
    const double saturation = std::clamp(hsl.saturation, 0.0, 1.0);
    const double lightness = std::clamp(hsl.lightness, 0.0, 1.0);
    const double amount = saturation * std::min(lightness, 1 - lightness);
    auto channel = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12.0);
        return lightness - amount * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {channelOf(channel(0)), channelOf(channel(8)), channelOf(channel(4))};
}

std::string decimalText(double value, int places) {
    const double scale = scaleOf(places);
    const int32_t scaled = roundHalfEven(value * scale);
    const int64_t magnitude = std::abs(int64_t(scaled));
    const auto whole = int64_t(scale);
    std::string text = (scaled < 0 ? "-" : "") + std::to_string(magnitude / whole);
    std::string fraction = places > 0 ? std::to_string(magnitude % whole) : std::string();
    // Restores zeros lost as an integer: 0.099 to three places leaves 99, padded to "099".
    fraction.insert(
        0, std::max<size_t>(size_t(std::max(places, 0)), fraction.size()) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += '.' + fraction;
    }
    return text;
}

std::string rgbText(Colour colour) {
    return "rgb(" + std::to_string(colour.red) + ' ' + std::to_string(colour.green) + ' ' +
           std::to_string(colour.blue) + ')';
}

std::string hslText(Colour colour) {
    const Hsl hsl = hslOf(colour);
    const bool grey = colour.red == colour.green && colour.green == colour.blue;
    return "hsl(" + (grey ? std::string("none") : hueText(hsl.hue)) + ' ' +
           decimalText(hsl.saturation * 100, 1) + "% " + decimalText(hsl.lightness * 100, 1) + "%)";
}

std::string oklchText(Colour colour) {
    const OkLch lch = okLchOf(colour);
    // okLchOf gives a grey no chroma at all; any other colour has some.
    const bool grey = lch.chroma == 0;
    return "oklch(" + decimalText(lch.lightness * 100, 1) + "% " + decimalText(lch.chroma, 3) +
           ' ' + (grey ? std::string("none") : hueText(lch.hue)) + ')';
}
