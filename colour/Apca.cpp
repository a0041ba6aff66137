#include "colour/Apca.h"

#include "colour/ColourValue.h"

#include <array>
#include <cmath>

namespace {

constexpr double kMainTrc = 2.4;
constexpr double kRedCoefficient = 0.2126729;
constexpr double kGreenCoefficient = 0.7151522;
constexpr double kBlueCoefficient = 0.0721750;

constexpr double kNormalBackground = 0.56;
constexpr double kNormalText = 0.57;
constexpr double kReverseText = 0.62;
constexpr double kReverseBackground = 0.65;

constexpr double kBlackThreshold = 0.022;
constexpr double kBlackClamp = 1.414;
constexpr double kScaleBlackOnWhite = 1.14;
constexpr double kScaleWhiteOnBlack = 1.14;
constexpr double kLowBlackOnWhiteOffset = 0.027;
constexpr double kLowWhiteOnBlackOffset = 0.027;
constexpr double kDeltaYMin = 0.0005;
constexpr double kLowClip = 0.1;

double channel(int level) {
    return std::pow(level / 255.0, kMainTrc);
}

// Every level's value, worked out once by the same formula: a dragged bar asks for them a
// thousand times a second.
double linearLevel(int level) {
    static const std::array<double, 256> levels = [] {
        std::array<double, 256> table{};
        for (int i = 0; i < 256; ++i) {
            table[std::size_t(i)] = channel(i);
        }
        return table;
    }();
    return levels[std::size_t(level & 0xFF)];
}

// Near black, displays and flare lift what the eye sees; the soft clamp raises Y there so
// very dark pairs do not read as more contrast than they give.
double softClamp(double y) {
    // Black, with Y = 0, becomes 0.022^1.414, about 0.0045; anything above the threshold is
    // unchanged.
    return y > kBlackThreshold ? y : y + std::pow(kBlackThreshold - y, kBlackClamp);
}

} // namespace

double apcaLuminance(int32_t colourValue) {
    return kRedCoefficient * linearLevel(redOf(colourValue)) +
           kGreenCoefficient * linearLevel(greenOf(colourValue)) +
           kBlueCoefficient * linearLevel(blueOf(colourValue));
}

double apcaLightnessContrast(int32_t text, int32_t background) {
    const double textY = softClamp(apcaLuminance(text));
    const double backgroundY = softClamp(apcaLuminance(background));
    // The difference is taken after the clamp, so nearly equal colours leave here before either
    // formula runs.
    if (std::abs(backgroundY - textY) < kDeltaYMin) {
        return 0.0;
    }
    // The exponents differ by polarity, so swapping the colours does more than flip the sign:
    // black on white gives about 106, white on black about -108.
    if (backgroundY > textY) {
        const double contrast =
            (std::pow(backgroundY, kNormalBackground) - std::pow(textY, kNormalText)) *
            kScaleBlackOnWhite;
        // The clip is tested before the offset is taken off, so results jump from 0 to about 7.3,
        // (0.1 - 0.027) * 100.
        return contrast < kLowClip ? 0.0 : (contrast - kLowBlackOnWhiteOffset) * 100.0;
    }
    const double contrast =
        (std::pow(backgroundY, kReverseBackground) - std::pow(textY, kReverseText)) *
        kScaleWhiteOnBlack;
    return contrast > -kLowClip ? 0.0 : (contrast + kLowWhiteOnBlackOffset) * 100.0;
}

int apcaRoundedLc(double lightnessContrast) {
    return static_cast<int>(std::lround(lightnessContrast));
}
