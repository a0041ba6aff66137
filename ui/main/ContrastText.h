#pragma once

#include "colour/Contrast.h"

#include <QString>

#include <cstdint>

// The words of a WCAG 2 grade.
QString contrastGradeText(ContrastGrade grade);

// What a readout shows: two pairs with the same figures read the same.
struct ContrastFigures {
    int tenths = 0;
    ContrastGrade grade = ContrastGrade::Insufficient;
    int lightnessContrast = 0;

    bool operator==(const ContrastFigures&) const = default;
};

ContrastFigures contrastFigures(double ratio, int lightnessContrast);
// A text colour's on a background.
ContrastFigures contrastFigures(int32_t text, int32_t background);

// "コントラスト比 X.Y:1 (GRADE) / APCA Lc N": the WCAG 2 ratio rounded down to one decimal with
// its grade, and APCA's lightness contrast as the whole number shown.
QString contrastReadout(const ContrastFigures& figures);
QString contrastReadout(double ratio, int lightnessContrast);

// The readout of a text colour on a background.
QString contrastTooltip(int32_t text, int32_t background);
