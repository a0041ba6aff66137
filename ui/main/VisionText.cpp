#include "ui/main/VisionText.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char* source, const char* comment = nullptr) {
    return QCoreApplication::translate("VisionText", source, comment);
}

} // namespace

namespace VisionText {

QString name(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        //: No simulation: colours as they are
        return tr("一般色覚");
    case Vision::Protanopia:
        return tr("1型2色覚 (P型)");
    case Vision::Protanomaly:
        //: The milder, anomalous form of protan colour vision
        return tr("1型3色覚 (P型・弱)");
    case Vision::Deuteranopia:
        return tr("2型2色覚 (D型)");
    case Vision::Deuteranomaly:
        return tr("2型3色覚 (D型・弱)");
    case Vision::Tritanopia:
        return tr("3型2色覚 (T型)");
    case Vision::Tritanomaly:
        return tr("3型3色覚 (T型・弱)");
    case Vision::Achromatopsia:
        return tr("1色覚 (全色盲)");
    }
    return {};
}

QString shortName(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return {};
    case Vision::Protanopia:
        //: A few letters for protanopia, in a table cell
        return tr("P");
    case Vision::Protanomaly:
        //: A few letters for protanomaly, in a table cell
        return tr("P弱");
    case Vision::Deuteranopia:
        return tr("D");
    case Vision::Deuteranomaly:
        return tr("D弱");
    case Vision::Tritanopia:
        return tr("T");
    case Vision::Tritanomaly:
        return tr("T弱");
    case Vision::Achromatopsia:
        //: A few letters for achromatopsia, in a table cell
        return tr("1色");
    }
    return {};
}

QString legend() {
    QStringList lines;
    for (const Vision vision : kSimulatedVisions) {
        //: %1 a vision's letters, %2 its name
        lines << tr("%1: %2").arg(shortName(vision), name(vision));
    }
    return lines.join(QLatin1Char('\n'));
}

QString model() {
    return tr("Machado、Oliveira、Fernandes (2009) のモデルで、線形のsRGBに行列を"
              "掛けて再現します。弱い型は重さ0.6です。1色覚は輝度だけを残します。");
}

} // namespace VisionText
