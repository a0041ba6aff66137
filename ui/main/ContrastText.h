#pragma once

#include "colour/Contrast.h"

#include <QString>

#include <cstdint>

// The words of a WCAG 2 grade.
QString contrastGradeText(ContrastGrade grade);

// "コントラスト比 X.Y:1 (GRADE)" with X.Y the ratio rounded down to one decimal.
QString contrastTooltipForRatio(double ratio);

// The readout of a text colour on a background.
QString contrastTooltip(int32_t foreground, int32_t background);
