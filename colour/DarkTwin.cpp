#include "colour/DarkTwin.h"

#include "colour/Apca.h"
#include "colour/OkLab.h"

#include <cmath>
#include <limits>

namespace {

// Steps of Oklab lightness along a role's path; 8-bit colours lie further apart than this
// everywhere but near black, where a role's light text never goes.
constexpr int kSteps = 2048;
constexpr int kChromaHalvings = 24;

// A colour of a hue at a lightness: the chroma asked for where sRGB has it, else the most it has
// there, found by halving.
Colour colourAt(double lightness, double hue, double chroma) {
    auto point = [&](double c) {
        return okLabOf(OkLch{lightness, c, hue});
    };
    if (inSrgbGamut(linearRgbOf(point(chroma)))) {
        return colourOf(linearRgbOf(point(chroma)));
    }
    double in = 0;
    double out = chroma;
    for (int i = 0; i < kChromaHalvings; ++i) {
        const double middle = (in + out) / 2;
        (inSrgbGamut(linearRgbOf(point(middle))) ? in : out) = middle;
    }
    return colourOf(linearRgbOf(point(in)));
}

// The colour along the role's path whose Lc on the background is nearest to target; of equal
// ones, the one nearest the background's lightness.
Colour nearestLc(const OkLch& role, Colour background, double target) {
    const double start = okLabOf(background).lightness;
    Colour best = background;
    double bestGap = std::numeric_limits<double>::infinity();
    // Light text lies above the background's lightness and dark text below it; walking away from
    // the background keeps the first of equal ones.
    const int direction = target < 0 ? 1 : -1;
    for (int step = 0; step <= kSteps; ++step) {
        const double lightness = start + direction * double(step) / kSteps;
        if (lightness < 0 || lightness > 1) {
            break;
        }
        const Colour colour = colourAt(lightness, role.hue, role.chroma);
        const double gap =
            std::abs(apcaLightnessContrast(colour.value(), background.value()) - target);
        if (gap < bestGap) {
            bestGap = gap;
            best = colour;
        }
    }
    return best;
}

} // namespace

SchemeColours darkTwinOf(const SchemeColours& light) {
    const OkLch page = okLchOf(light.background);
    SchemeColours dark;
    dark.background = colourAt(kDarkBackgroundLightness, page.hue, page.chroma);
    for (int role = 0; role < kRoleCount; ++role) {
        const Colour colour = light.roles[size_t(role)];
        const double lc = apcaLightnessContrast(colour.value(), light.background.value());
        dark.roles[size_t(role)] = nearestLc(okLchOf(colour), dark.background, -std::abs(lc));
    }
    return dark;
}
