/*
 * Simulates how colours look with a given vision by multiplying linear red, green and blue by a
 * matrix chosen for that vision. An 8-bit colour is made linear, multiplied and converted back,
 * while normal vision skips these steps and returns the colour untouched. VisionSimulator does the
 * same for packed pixels and keeps results in a small table indexed by a hash of the pixel. Its
 * const methods write to that table without locking, which is why threads must not share a
 * simulator.
 */
#include "colour/Vision.h"

namespace {

// Machado, Oliveira and Fernandes's supplementary table, to the six places they give.
constexpr VisionMatrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row here and in the matrices below sums to 1 within a millionth, so greys, black and white
// stay practically as they are. An edited weight should keep that sum.
constexpr VisionMatrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                                    {0.114503, 0.786281, 0.099216},
                                    {-0.003882, -0.048116, 1.051998}}};
constexpr VisionMatrix kProtanomaly{{{0.385450, 0.769005, -0.154455},
                                     {0.100526, 0.829802, 0.069673},
                                     {-0.007442, -0.022190, 1.029632}}};
constexpr VisionMatrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                      {0.280085, 0.672501, 0.047413},
                                      {-0.011820, 0.042940, 0.968881}}};
constexpr VisionMatrix kDeuteranomaly{{{0.498864, 0.674741, -0.173604},
                                       {0.205199, 0.754872, 0.039929},
                                       {-0.011131, 0.030969, 0.980162}}};
constexpr VisionMatrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                                    {-0.078411, 0.930809, 0.147602},
                                    {0.004733, 0.691367, 0.303900}}};
constexpr VisionMatrix kTritanomaly{{{1.104996, -0.046633, -0.058363},
                                     {-0.032137, 0.971635, 0.060503},
                                     {0.001336, 0.317922, 0.680742}}};
// The luminance of sRGB's primaries (IEC 61966-2-1), the weights WCAG 2's ratio uses.
constexpr VisionMatrix kAchromatopsia{
    {{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}};

struct Named {
    Vision vision;
    std::string_view key;
};
// The size follows kVisions. A vision added there without a row here would still compile, leaving
// an entry of Normal with an empty key.
constexpr std::array<Named, kVisions.size()> kKeys{{
    {Vision::Normal, "normal"},
    {Vision::Protanopia, "protanopia"},
    {Vision::Protanomaly, "protanomaly"},
    {Vision::Deuteranopia, "deuteranopia"},
    {Vision::Deuteranomaly, "deuteranomaly"},
    {Vision::Tritanopia, "tritanopia"},
    {Vision::Tritanomaly, "tritanomaly"},
    {Vision::Achromatopsia, "achromatopsia"},
}};

// Six bits that mix all three channels: a strip's colours may differ in any one of them.
std::size_t slotOf(uint32_t pixel) {
    // The product wraps at 32 bits and the shift keeps its top six, giving 0..63. The shift and
    // kRemembered must change together, or the slot could fall outside the tables.
    return std::size_t((pixel * 0x9E3779B1u) >> 26);
}

} // namespace

std::string_view visionKey(Vision vision) {
    for (const Named& named : kKeys) {
        if (named.vision == vision) {
            return named.key;
        }
    }
    return {};
}

std::optional<Vision> visionOfKey(std::string_view key) {
    for (const Named& named : kKeys) {
        if (named.key == key) {
            return named.vision;
        }
    }
    return std::nullopt;
}

const VisionMatrix& visionMatrix(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return kIdentity;
    case Vision::Protanopia:
        return kProtanopia;
    case Vision::Protanomaly:
        return kProtanomaly;
    case Vision::Deuteranopia:
        return kDeuteranopia;
    case Vision::Deuteranomaly:
        return kDeuteranomaly;
    case Vision::Tritanopia:
        return kTritanopia;
    case Vision::Tritanomaly:
        return kTritanomaly;
    case Vision::Achromatopsia:
        return kAchromatopsia;
    }
    // Reached only by a value outside the enumeration, which is then treated as normal vision.
    return kIdentity;
}

LinearRgb seenWith(Vision vision, const LinearRgb& c) {
    if (vision == Vision::Normal) {
        return c;
    }
    const VisionMatrix& m = visionMatrix(vision);
    auto row = [&](const std::array<double, 3>& weights) {
        return weights[0] * c.red + weights[1] * c.green + weights[2] * c.blue;
    };
    // Full linear red with protanopia gives the first column, 0.152286, 0.114503 and -0.003882.
    // The negative blue is left in place for callers that need the unclamped result.
    return {row(m[0]), row(m[1]), row(m[2])};
}

Colour seenWith(Vision vision, Colour colour) {
    if (vision == Vision::Normal) {
        return colour;
    }
    // The inner call takes a LinearRgb and so picks the overload above, not this one again.
    return colourOf(seenWith(vision, linearRgbOf(colour)));
}

// Every slot starts as transparent black, which every vision keeps as it is.
VisionSimulator::VisionSimulator(Vision vision) : vision_(vision) {}

uint32_t VisionSimulator::simulate(uint32_t pixel) const {
    const Colour seen =
        seenWith(vision_, Colour{uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
    // The casts to uint8_t cut off the bits above each channel, so the top byte plays no part in
    // the simulation and is copied back from the source pixel.
    return (pixel & 0xFF000000u) | (uint32_t(seen.red) << 16) | (uint32_t(seen.green) << 8) |
           uint32_t(seen.blue);
}

uint32_t VisionSimulator::pixel(uint32_t pixel) const {
    const std::size_t slot = slotOf(pixel);
    // The whole pixel is the key, so two pixels that share a slot replace each other and cost a
    // new simulation, but never return each other's colour. The same colour with a different top
    // byte counts as another pixel.
    if (keys_[slot] != pixel) {
        keys_[slot] = pixel;
        values_[slot] = simulate(pixel);
    }
    return values_[slot];
}

void VisionSimulator::pixels(const uint32_t* from, uint32_t* to, std::size_t count) const {
    // Surfaces come in runs of one colour: a run costs one look-up.
    uint32_t last = 0;
    // Starting both at 0 is correct because transparent black maps to itself, so leading zero
    // pixels need no look-up. For pixels A, A, B with A not zero, pixel() is called twice.
    uint32_t lastSeen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The source is read before to[i] is written, which is what lets both pointers name the
        // same array.
        const uint32_t source = from[i];
        if (source != last) {
            last = source;
            lastSeen = pixel(source);
        }
        to[i] = lastSeen;
    }
}
