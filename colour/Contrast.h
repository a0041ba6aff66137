#pragma once

#include <array>
#include <cstdint>
#include <string>

// WCAG 2.x relative luminance of a Colour value (red + 256 * green + 65536 * blue), 0..1.
double relativeLuminance(int32_t colourValue);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two; 1..21, symmetric in a and b.
double contrastRatio(int32_t a, int32_t b);

// "AAA" from 7, "AA" from 4.5, "AA (大きな文字)" from 3, else "不足" (UTF-8), on the unrounded
// ratio.
std::string contrastGrade(double ratio);

// "コントラスト比 X.Y:1 (GRADE)" with X.Y the ratio rounded down to one decimal.
std::string contrastTooltipForRatio(double ratio);

std::string contrastTooltip(int32_t foreground, int32_t background);

// A style sheet line: the body's background and text colour (role 0), then link, visited and
// active links (roles 1 to 3). Codes are used as given.
std::string MakeCssText(const std::string& backgroundCode,
                        const std::array<std::string, 4>& roleCodes);
