#include "colour/Contrast.h"

#include "colour/ColourValue.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double linearChannel(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Every level's value, worked out once by the same formula: a dragged bar asks for them a
// thousand times a second.
double linearLevel(int level) {
    static const std::array<double, 256> levels = [] {
        std::array<double, 256> table{};
        for (int i = 0; i < 256; ++i) {
            table[std::size_t(i)] = linearChannel(i);
        }
        return table;
    }();
    return levels[std::size_t(level & 0xFF)];
}

} // namespace

double relativeLuminance(int32_t colourValue) {
    return 0.2126 * linearLevel(redOf(colourValue)) + 0.7152 * linearLevel(greenOf(colourValue)) +
           0.0722 * linearLevel(blueOf(colourValue));
}

double contrastRatio(int32_t a, int32_t b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Thresholds are tested from the highest down, so the first match is the best grade: 4.49 falls
// through to `AALargeText`.
ContrastGrade contrastGrade(double ratio) {
    if (ratio >= 7.0) {
        return ContrastGrade::AAA;
    }
    if (ratio >= 4.5) {
        return ContrastGrade::AA;
    }
    if (ratio >= 3.0) {
        return ContrastGrade::AALargeText;
    }
    return ContrastGrade::Insufficient;
}

int contrastTenths(double ratio) {
    // The small bias keeps ratios such as 21 or 4.5, computed a hair low, from dropping a tenth.
    return static_cast<int>(std::floor(ratio * 10.0 + 1e-9));
}
