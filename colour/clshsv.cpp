/*
 * Converts between 8-bit red, green and blue and hue in degrees with saturation and value in
 * percent. colorRGB_set goes from hue to channels and also returns each channel as hex text, which
 * codeFromHexParts can join into a six-digit code. colorHSV_set goes the other way and rounds to
 * whole numbers, so a round trip may not give back the starting colour.
 */
#include "colour/clshsv.h"

#include "colour/ColourValue.h"
#include "colour/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// Saturates so that channels far outside 0..255 cannot make a double-to-int16 conversion
// undefined.
int16_t toInt16(double x) {
    return static_cast<int16_t>(std::clamp(x, -32768.0, 32767.0));
}

// 255.9999 rather than 256 so that 1.0 maps to 255 without a special case.
int toChannel(double c) {
    // The clamp comes first, so the result stays within 0..255. The fraction is dropped, so 0.5
    // gives 127.
    return static_cast<int>(std::floor(255.9999 * std::clamp(c, 0.0, 1.0)));
}

// A channel below 16 gets a single digit: 10 gives "A" and 255 gives "FF". Joining parts into a
// code therefore has to go through padded.
std::string hexText(int channel) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (channel < 16) {
        return std::string(1, kDigits[channel]);
    }
    return std::string{kDigits[channel >> 4], kDigits[channel & 0xF]};
}

std::string padded(const std::string& part) {
    return part.size() == 1 ? "0" + part : part;
}

} // namespace

int32_t clshsv::colorRGB_set(int32_t& H, int32_t& S, int32_t& V, std::string& Rh, std::string& Gh,
                             std::string& Bh) {
    const double v = V / 100.0;
    const double s = S / 100.0;
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    // Without saturation the hue has no effect, so H is not looked at, even when out of range.
    if (S == 0) {
        red = green = blue = v;
    } else {
        double h = H / 60.0;
        // 360 degrees is the same hue as 0. The exact comparison works because 360 / 60.0 is
        // exactly 6.
        if (h == 6.0) {
            h = 0.0;
        }
        const double sector = std::floor(h);
        const double f = h - sector;
        // p is the lowest channel, q falls across the sector and t rises. H 90, S 100, V 100 gives
        // sector 1 and f 0.5, so p is 0 and q is 0.5, and the channels come out as 127, 255, 0.
        const double p = v * (1.0 - s);
        const double q = v * (1.0 - s * f);
        const double t = v * (1.0 - s * (1.0 - f));
        // A hue such as -10 or 400 matches no sector and leaves all three channels at 0, which is
        // black.
        const int i = (sector >= 0.0 && sector <= 5.0) ? static_cast<int>(sector) : -1;
        switch (i) {
        case 0:
            red = v, green = t, blue = p;
            break;
        case 1:
            red = q, green = v, blue = p;
            break;
        case 2:
            red = p, green = v, blue = t;
            break;
        case 3:
            red = p, green = q, blue = v;
            break;
        case 4:
            red = t, green = p, blue = v;
            break;
        case 5:
            red = v, green = p, blue = q;
            break;
        default:
            break;
        }
    }
    const int r = toChannel(red);
    const int g = toChannel(green);
    const int b = toChannel(blue);
    Rh = hexText(r);
    Gh = hexText(g);
    Bh = hexText(b);
    return colourValue(r, g, b);
}

void clshsv::colorHSV_set(int16_t& R, int16_t& G, int16_t& B, int16_t& H, int16_t& S, int16_t& V) {
    const double r = R / 255.0;
    const double g = G / 255.0;
    const double b = B / 255.0;
    double max = r;
    if (g > max) {
        max = g;
    }
    if (b > max) {
        max = b;
    }
    double min = r;
    if (g < min) {
        min = g;
    }
    if (b < min) {
        min = b;
    }
    const double v = max;
    // Black has a maximum of 0, which must not be divided by.
    const double s = max != 0.0 ? (max - min) / max : 0.0;
    double hue = 0.0;
    // A grey keeps hue 0, and skipping it also avoids dividing by a delta of 0.
    if (s != 0.0) {
        const double delta = max - min;
        const double rc = (max - r) / delta;
        const double gc = (max - g) / delta;
        const double bc = (max - b) / delta;
        double h = 0.0;
        // On a tie red wins over green, and green over blue. For 255, 0, 128, gc is 1 and bc about
        // 0.498, so h is about -0.502, which rounds to -30 degrees and wraps to 330.
        if (max == r) {
            h = bc - gc;
        } else if (max == g) {
            h = 2.0 + rc - bc;
        } else {
            h = 4.0 + gc - rc;
        }
        // Rounding comes before the wrap so that -0.4 becomes 0. The other way round it would end
        // as 360.
        hue = roundHalfEven(h * 60.0);
        if (hue < 0.0) {
            hue += 360.0;
        }
    }
    H = toInt16(hue);
    S = toInt16(roundHalfEven(s * 100.0));
    V = toInt16(roundHalfEven(v * 100.0));
}

std::string codeFromHexParts(const std::string& Rh, const std::string& Gh, const std::string& Bh) {
    return padded(Rh) + padded(Gh) + padded(Bh);
}
