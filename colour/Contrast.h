#pragma once

#include <cstdint>

// WCAG 2.x relative luminance of a Colour value (red + 256 * green + 65536 * blue), 0..1.
double relativeLuminance(int32_t colourValue);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two; 1..21, symmetric in a and b.
double contrastRatio(int32_t a, int32_t b);

// The WCAG 2 level a ratio reaches for normal text; AALargeText passes for large text only.
enum class ContrastGrade { Insufficient, AALargeText, AA, AAA };

// AAA from 7, AA from 4.5, AA for large text from 3, on the unrounded ratio.
ContrastGrade contrastGrade(double ratio);

// The ratio in tenths as shown, rounded down: 4.49 shows as 44.
int contrastTenths(double ratio);
