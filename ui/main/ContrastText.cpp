#include "ui/main/ContrastText.h"

QString contrastGradeText(ContrastGrade grade) {
    switch (grade) {
    case ContrastGrade::AAA:
        return QStringLiteral("AAA");
    case ContrastGrade::AA:
        return QStringLiteral("AA");
    case ContrastGrade::AALargeText:
        return QStringLiteral("AA (大きな文字)");
    case ContrastGrade::Insufficient:
        break;
    }
    return QStringLiteral("不足");
}

QString contrastTooltipForRatio(double ratio) {
    const int tenths = contrastTenths(ratio);
    return QStringLiteral("コントラスト比 %1.%2:1 (%3)")
        .arg(tenths / 10)
        .arg(tenths % 10)
        .arg(contrastGradeText(contrastGrade(ratio)));
}

QString contrastTooltip(int32_t foreground, int32_t background) {
    return contrastTooltipForRatio(contrastRatio(foreground, background));
}
