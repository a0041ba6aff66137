#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Conversions of real numbers to integers: the nearest integer, halves to the even neighbour,
// whatever the floating-point environment's rounding mode. Saturates at the int32 range; NaN
// gives 0.
inline int32_t roundHalfEven(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    const double down = std::floor(v);
    const double fraction = v - down; // exact for every double in this range
    double result = down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0)) {
        result = down + 1.0;
    }
    return static_cast<int32_t>(result);
}
