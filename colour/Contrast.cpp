#include "colour/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linearChannel(int32_t colourValue, int shift) {
    const double c = ((colourValue >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(int32_t colourValue) {
    return 0.2126 * linearChannel(colourValue, 0) + 0.7152 * linearChannel(colourValue, 8) +
           0.0722 * linearChannel(colourValue, 16);
}

double contrastRatio(int32_t a, int32_t b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string contrastGrade(double ratio) {
    if (ratio >= 7.0) {
        return "AAA";
    }
    if (ratio >= 4.5) {
        return "AA";
    }
    if (ratio >= 3.0) {
        return "AA (大きな文字)";
    }
    return "不足";
}

std::string contrastTooltipForRatio(double ratio) {
    // The small bias keeps ratios such as 21 or 4.5, computed a hair low, from dropping a tenth.
    const auto tenths = static_cast<long long>(std::floor(ratio * 10.0 + 1e-9));
    return "コントラスト比 " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) +
           ":1 (" + contrastGrade(ratio) + ")";
}

std::string contrastTooltip(int32_t foreground, int32_t background) {
    return contrastTooltipForRatio(contrastRatio(foreground, background));
}

std::string MakeCssText(const std::string& backgroundCode,
                        const std::array<std::string, 4>& roleCodes) {
    return "body { background-color: #" + backgroundCode + "; color: #" + roleCodes[0] +
           "; } a:link { color: #" + roleCodes[1] + "; } a:visited { color: #" + roleCodes[2] +
           "; } a:active { color: #" + roleCodes[3] + "; }";
}
