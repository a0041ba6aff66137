#pragma once

#include "colour/Colour.h"
#include "colour/OkLab.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// How a viewer sees colours. The dichromacies and their milder anomalous forms follow Machado,
// Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE TVCG 15(6), 2009, pp. 1291-1298: their published matrices, severity 1.0 for
// the dichromacies and 0.6 for the anomalous forms (for protans and deutans, a cone's peak moved
// by 12 of the 20 nm that stand for dichromacy), applied to linear sRGB. Achromatopsia keeps only
// the luminance, with sRGB's weights, so a pair's WCAG 2 ratio is what it is with normal vision.
enum class Vision : uint8_t {
    Normal,
    Protanopia,
    Protanomaly,
    Deuteranopia,
    Deuteranomaly,
    Tritanopia,
    Tritanomaly,
    Achromatopsia,
};

inline constexpr std::array<Vision, 8> kVisions{
    Vision::Normal,        Vision::Protanopia, Vision::Protanomaly, Vision::Deuteranopia,
    Vision::Deuteranomaly, Vision::Tritanopia, Vision::Tritanomaly, Vision::Achromatopsia};
// Every vision but normal, in the order menus and warnings list them.
inline constexpr std::array<Vision, 7> kSimulatedVisions{
    Vision::Protanopia, Vision::Protanomaly, Vision::Deuteranopia, Vision::Deuteranomaly,
    Vision::Tritanopia, Vision::Tritanomaly, Vision::Achromatopsia};

// The anomalous forms' severity on Machado's scale of 0 (normal) to 1 (dichromacy).
inline constexpr double kAnomalousSeverity = 0.6;

// The word tintwell.conf keeps a vision by ("deuteranopia"); nothing for any other word.
std::string_view visionKey(Vision vision);
std::optional<Vision> visionOfKey(std::string_view key);

// Row by row: a simulated channel is the row's weights applied to the linear red, green, blue.
using VisionMatrix = std::array<std::array<double, 3>, 3>;
const VisionMatrix& visionMatrix(Vision vision);

// A linear colour as seen; the model can leave the gamut (a channel below 0 or above 1).
LinearRgb seenWith(Vision vision, const LinearRgb& linear);
// As seen, to the nearest 8-bit colour, a channel outside the gamut clamped first.
Colour seenWith(Vision vision, Colour colour);

// The simulation for many pixels at once, as a surface goes to the screen: 0xAARRGGBB, the top
// byte kept. Each pixel is exactly seenWith(vision, its colour). It remembers the colours it
// met last, so a surface of a few colours costs a look-up a pixel; it is meant for one thread.
class VisionSimulator {
public:
    explicit VisionSimulator(Vision vision);

    Vision vision() const { return vision_; }
    uint32_t pixel(uint32_t pixel) const;
    // from and to may be the same.
    void pixels(const uint32_t* from, uint32_t* to, std::size_t count) const;

private:
    uint32_t simulate(uint32_t pixel) const;

    // As many as a hash of six bits tells apart.
    static constexpr std::size_t kRemembered = 64;

    Vision vision_;
    mutable std::array<uint32_t, kRemembered> keys_{};
    mutable std::array<uint32_t, kRemembered> values_{};
};
