/*
 * Turns a contrast ratio and an APCA value into the line of text that a readout shows. The numbers
 * are first reduced to ContrastFigures, then put into the translated words, so a caller can
 * compare figures and skip wording equal ones. The shorter overloads look the words up at each
 * call; a caller that words often can hold a ContrastWords, which keeps the language it was made
 * in.
 */
#include "ui/main/ContrastText.h"

#include "colour/Apca.h"

#include <QCoreApplication>

QString contrastGradeText(ContrastGrade grade) {
    switch (grade) {
    case ContrastGrade::AAA:
        return QStringLiteral("AAA");
    case ContrastGrade::AA:
        return QStringLiteral("AA");
    case ContrastGrade::AALargeText:
        return QCoreApplication::translate("ContrastText", "AA (大きな文字)");
    case ContrastGrade::Insufficient:
        break;
    }
    //: The ratio reaches no WCAG 2 level
    return QCoreApplication::translate("ContrastText", "不足");
}

ContrastFigures contrastFigures(double ratio, int lightnessContrast) {
    // The grade comes from the full ratio, not from the tenths shown.
    return {contrastTenths(ratio), contrastGrade(ratio), lightnessContrast};
}

ContrastFigures contrastFigures(int32_t text, int32_t background) {
    // The order matters to APCA, which treats text and background differently; the ratio is the
    // same either way round.
    return contrastFigures(contrastRatio(text, background),
                           apcaRoundedLc(apcaLightnessContrast(text, background)));
}

ContrastWords ContrastWords::current() {
    //: %1.%2 the WCAG 2 contrast ratio, %3 its grade, %4 the APCA lightness contrast
    return {QCoreApplication::translate("ContrastText", "コントラスト比 %1.%2:1 (%3) / APCA Lc %4"),
            {contrastGradeText(ContrastGrade::AAA), contrastGradeText(ContrastGrade::AA),
             contrastGradeText(ContrastGrade::AALargeText),
             contrastGradeText(ContrastGrade::Insufficient)}};
}

QString contrastReadout(const ContrastFigures& figures, const ContrastWords& words) {
    // These indexes must match the order in which current() fills the grades.
    std::size_t grade = 3;
    switch (figures.grade) {
    case ContrastGrade::AAA:
        grade = 0;
        break;
    case ContrastGrade::AA:
        grade = 1;
        break;
    case ContrastGrade::AALargeText:
        grade = 2;
        break;
    case ContrastGrade::Insufficient:
        break;
    }
    // Whole-number digits avoid a second rounding: 45 tenths give 4 and 5, shown as 4.5:1. One
    // arg() call fills all places in a single pass.
    return words.readout.arg(QString::number(figures.tenths / 10),
                             QString::number(figures.tenths % 10), words.grades[grade],
                             QString::number(figures.lightnessContrast));
}

QString contrastReadout(const ContrastFigures& figures) {
    return contrastReadout(figures, ContrastWords::current());
}

QString contrastReadout(double ratio, int lightnessContrast) {
    return contrastReadout(contrastFigures(ratio, lightnessContrast));
}

QString contrastTooltip(int32_t text, int32_t background) {
    return contrastReadout(contrastFigures(text, background));
}
