/*
 * Turns two colours into one translated line of text: the tooltip computes both contrast measures,
 * and the readout formats them and adds the grade's words.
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

QString contrastReadout(double ratio, int lightnessContrast) {
    // One whole number of tenths supplies both digits: 4.56 gives 45, shown as 4.5. The grade is
    // taken from the ratio itself.
    const int tenths = contrastTenths(ratio);
    //: %1.%2 the WCAG 2 contrast ratio, %3 its grade, %4 the APCA lightness contrast
    return QCoreApplication::translate("ContrastText", "コントラスト比 %1.%2:1 (%3) / APCA Lc %4")
        .arg(QString::number(tenths / 10), QString::number(tenths % 10),
             contrastGradeText(contrastGrade(ratio)), QString::number(lightnessContrast));
}

QString contrastTooltip(int32_t text, int32_t background) {
    // APCA depends on which colour is the text, so the argument order matters here.
    return contrastReadout(contrastRatio(text, background),
                           apcaRoundedLc(apcaLightnessContrast(text, background)));
}
