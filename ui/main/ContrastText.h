#pragma once

#include "colour/Contrast.h"

#include <QString>

#include <array>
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

// The readout's words in the interface's language, looked up once by a window that words a
// readout at every step of a dragged bar.
struct ContrastWords {
    QString readout;
    // By grade: AAA, AA, AA for large text, none.
    std::array<QString, 4> grades;

    static ContrastWords current();
};

// "コントラスト比 X.Y:1 (GRADE) / APCA Lc N": the WCAG 2 ratio rounded down to one decimal with
// its grade, and APCA's lightness contrast as the whole number shown.
QString contrastReadout(const ContrastFigures& figures, const ContrastWords& words);
QString contrastReadout(const ContrastFigures& figures);
QString contrastReadout(double ratio, int lightnessContrast);

// The readout of a text colour on a background.
QString contrastTooltip(int32_t text, int32_t background);
