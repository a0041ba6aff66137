#include "colour/OkLab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Ottosson's matrices, given to ten places, bring a colour back up to 1.3e-7 outside.
constexpr double kGamutTolerance = 1e-6;
constexpr double kGreyChroma = 1e-6;

// The 256 channel levels in linear light, and the linear values halfway between two levels in
// the encoded scale, so that rounding a linear channel needs no power function.
struct ChannelTables {
    std::array<double, 256> linear{};
    std::array<double, 255> midpoints{};

    ChannelTables() {
        for (size_t level = 0; level < linear.size(); ++level) {
            linear[level] = linearFromEncoded(double(level) / 255.0);
        }
        for (size_t level = 0; level < midpoints.size(); ++level) {
            midpoints[level] = linearFromEncoded((double(level) + 0.5) / 255.0);
        }
    }
};

const ChannelTables& tables() {
    static const ChannelTables made;
    return made;
}

uint8_t levelOf(double linear) {
    const auto& midpoints = tables().midpoints;
    // The count of midpoints below the value is the level it rounds to; a value exactly on a
    // midpoint rounds up, as encoded * 255 + 0.5 would.
    return uint8_t(std::upper_bound(midpoints.begin(), midpoints.end(), linear) -
                   midpoints.begin());
}

} // namespace

double linearFromEncoded(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double encodedFromLinear(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

LinearRgb linearRgbOf(Colour colour) {
    const auto& linear = tables().linear;
    return {linear[colour.red], linear[colour.green], linear[colour.blue]};
}

OkLab okLabOf(const LinearRgb& c) {
    const double l =
        std::cbrt(0.4122214708 * c.red + 0.5363325363 * c.green + 0.0514459929 * c.blue);
    const double m =
        std::cbrt(0.2119034982 * c.red + 0.6806995451 * c.green + 0.1073969566 * c.blue);
    const double s =
        std::cbrt(0.0883024619 * c.red + 0.2817188376 * c.green + 0.6299787005 * c.blue);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

OkLab okLabOf(Colour colour) {
    return okLabOf(linearRgbOf(colour));
}

LinearRgb linearRgbOf(const OkLab& lab) {
    const double l0 = lab.lightness + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m0 = lab.lightness - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s0 = lab.lightness - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    const double l = l0 * l0 * l0;
    const double m = m0 * m0 * m0;
    const double s = s0 * s0 * s0;
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

OkLch okLchOf(const OkLab& lab) {
    const double chroma = std::hypot(lab.a, lab.b);
    // The conversions leave greys a few billionths off the axis.
    if (chroma < kGreyChroma) {
        return {lab.lightness, 0, 0};
    }
    double hue = std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi;
    if (hue < 0) {
        hue += 360.0;
    }
    return {lab.lightness, chroma, hue};
}

OkLch okLchOf(Colour colour) {
    return okLchOf(okLabOf(colour));
}

OkLab okLabOf(const OkLch& lch) {
    const double radians = lch.hue * std::numbers::pi / 180.0;
    return {lch.lightness, lch.chroma * std::cos(radians), lch.chroma * std::sin(radians)};
}

bool inSrgbGamut(const LinearRgb& c) {
    auto inside = [](double channel) {
        return channel >= -kGamutTolerance && channel <= 1.0 + kGamutTolerance;
    };
    return inside(c.red) && inside(c.green) && inside(c.blue);
}

Colour colourOf(const LinearRgb& c) {
    return {levelOf(c.red), levelOf(c.green), levelOf(c.blue)};
}

double okLabDistance(const OkLab& first, const OkLab& second) {
    const double dl = first.lightness - second.lightness;
    const double da = first.a - second.a;
    const double db = first.b - second.b;
    return std::sqrt(dl * dl + da * da + db * db);
}
