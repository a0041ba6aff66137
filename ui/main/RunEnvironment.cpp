#include "ui/main/RunEnvironment.h"

#include <cmath>
#include <cstdio>

std::string colorDepthText(int bitsPerPixel, int planes) {
    if (bitsPerPixel < 0 || bitsPerPixel > 64 || planes < 0) {
        return "0";
    }
    // Powers of two up to 2^64 times a small plane count are exact in a double.
    const double count = double(planes) * std::ldexp(1.0, bitsPerPixel);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", count);
    return text;
}
