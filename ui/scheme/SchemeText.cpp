/*
 * Turns the results of the colour checks into strings for display: names of targets and levels,
 * figures, font sizes and vision warnings. The functions hold no state; each builds its string
 * from its arguments, and the longer ones call the shorter ones, so a ratio reads the same
 * wherever it stands. Words for the reader pass through tr(), while standard names, colour codes
 * and setting keys are fixed literals that do not change with the interface language.
 */
#include "ui/scheme/SchemeText.h"

#include "colour/Apca.h"
#include "colour/Contrast.h"
#include "colour/Target.h"
#include "ui/main/VisionText.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace {

// A namespace has no tr() of its own as a QObject class has, so this one looks strings up in the
// context "SchemeText". Translations must be filed under that context, or the source text is
// shown.
QString tr(const char* source, const char* comment = nullptr) {
    return QCoreApplication::translate("SchemeText", source, comment);
}

} // namespace

namespace SchemeText {

QString targetName(CheckTarget target) {
    // There is no default case, so a compiler with switch warnings on can point at a target added
    // later without a name. The empty string after the switch serves only values outside the
    // enumerators.
    switch (target) {
    case CheckTarget::AA:
        return QStringLiteral("WCAG 2 AA");
    case CheckTarget::AAA:
        return QStringLiteral("WCAG 2 AAA");
    case CheckTarget::Lc60:
        return QStringLiteral("APCA Lc 60");
    case CheckTarget::Lc75:
        return QStringLiteral("APCA Lc 75");
    case CheckTarget::Lc90:
        return QStringLiteral("APCA Lc 90");
    }
    return {};
}

QString targetShortName(CheckTarget target) {
    switch (target) {
    case CheckTarget::AA:
        return QStringLiteral("AA");
    case CheckTarget::AAA:
        return QStringLiteral("AAA");
    case CheckTarget::Lc60:
        return QStringLiteral("Lc 60");
    case CheckTarget::Lc75:
        return QStringLiteral("Lc 75");
    case CheckTarget::Lc90:
        return QStringLiteral("Lc 90");
    }
    return {};
}

QString targetDescription(CheckTarget target) {
    switch (target) {
    case CheckTarget::AA:
        return tr("通常の文字で4.5:1以上");
    case CheckTarget::AAA:
        return tr("通常の文字で7:1以上");
    case CheckTarget::Lc60:
        return tr("APCAのLcの大きさが60以上: 本文以外の文字");
    case CheckTarget::Lc75:
        return tr("APCAのLcの大きさが75以上: 本文");
    case CheckTarget::Lc90:
        return tr("APCAのLcの大きさが90以上: 本文に最適");
    }
    return {};
}

// SchemeWindow::targetChosen stores these strings and the constructor reads them back through
// targetOfKey. Changing one makes a choice saved under the old key unknown.
QString targetKey(CheckTarget target) {
    switch (target) {
    case CheckTarget::AA:
        return QStringLiteral("AA");
    case CheckTarget::AAA:
        return QStringLiteral("AAA");
    case CheckTarget::Lc60:
        return QStringLiteral("Lc60");
    case CheckTarget::Lc75:
        return QStringLiteral("Lc75");
    case CheckTarget::Lc90:
        return QStringLiteral("Lc90");
    }
    return {};
}

std::optional<CheckTarget> targetOfKey(const QString& key) {
    // Searching through targetKey keeps the two directions in step without a second table. The
    // comparison is exact, so "lc60" finds nothing and the caller keeps its default.
    for (const CheckTarget target : kCheckTargets) {
        if (targetKey(target) == key) {
            return target;
        }
    }
    return std::nullopt;
}

QString pairName(SchemePair pair) {
    const QString role = QString::fromLatin1(kRoleNames[size_t(pair.role)]);
    if (pair.kind == SchemePair::Kind::AgainstText) {
        //: A link role against the text role; the role names stay as they are
        return tr("%1 / %2").arg(role, QString::fromLatin1(kRoleNames[0]));
    }
    //: A role on the page background
    return tr("%1 / 背景").arg(role);
}

QString code(Colour colour) {
    return QLatin1Char('#') + QString::fromStdString(colour.code());
}

QString ratio(double ratio) {
    // Working in whole tenths keeps formatting from rounding up again: 4.478 gives 44, whose
    // quotient and remainder make "4.4:1". The two parts are passed separately, so a translation
    // can choose its own decimal mark.
    const int tenths = contrastTenths(ratio);
    //: A WCAG 2 contrast ratio, %1.%2 to one
    return tr("%1.%2:1").arg(QString::number(tenths / 10), QString::number(tenths % 10));
}

QString exactRatio(double ratio) {
    // The small addend makes up for floating-point error: a product of 4499.9999999999 counts as
    // 4500, while 4.4996 still gives 4499 and reads "4.499:1".
    const int thousandths = static_cast<int>(std::floor(ratio * 1000.0 + 1e-9));
    // The remainder is padded to three digits. For 4050 it is 50, written "050"; unpadded, 4.050
    // would read as 4.50.
    return tr("%1.%2:1").arg(QString::number(thousandths / 1000),
                             QStringLiteral("%1").arg(thousandths % 1000, 3, 10, QLatin1Char('0')));
}

QString lightnessContrast(double lc) {
    return QString::number(apcaRoundedLc(lc));
}

QString exactLightnessContrast(double lc) {
    // Lc is signed, so this cuts towards zero instead of flooring: -71.58 becomes -715 tenths and
    // reads "-71.5", where a floor would give the larger magnitude -71.6.
    const double tenths = std::trunc(lc * 10.0);
    // -0.0 would show a sign.
    return QString::number(tenths == 0 ? 0.0 : tenths / 10.0, 'f', 1);
}

QString wcagLevel(WcagLevel level) {
    switch (level) {
    case WcagLevel::AAA:
        return QStringLiteral("AAA");
    case WcagLevel::AA:
        return QStringLiteral("AA");
    // Leaves the switch for the shared return, so a value outside the enumerators also reads as a
    // failure and never as a level reached.
    case WcagLevel::Fails:
        break;
    }
    //: No WCAG 2 level is reached
    return tr("不合格");
}

QString bronzeLevel(BronzeLevel level) {
    switch (level) {
    case BronzeLevel::PreferredBodyText:
        return tr("本文に最適");
    case BronzeLevel::BodyText:
        return tr("本文");
    case BronzeLevel::ContentText:
        return tr("本文以外の文字");
    case BronzeLevel::LargeText:
        return tr("見出し・大きな文字");
    case BronzeLevel::SpotText:
        return tr("補助的な文字");
    case BronzeLevel::NonText:
        return tr("文字以外");
    case BronzeLevel::NotReadable:
        break;
    }
    return tr("読めない");
}

QString bronzeLevelDescription(BronzeLevel level) {
    switch (level) {
    case BronzeLevel::PreferredBodyText:
        return tr("Lc 90以上: 本文の段落に最も適しています");
    case BronzeLevel::BodyText:
        return tr("Lc 75以上: 本文の段落に使えます");
    case BronzeLevel::ContentText:
        return tr("Lc 60以上: 本文ではない読ませる文字に使えます");
    case BronzeLevel::LargeText:
        return tr("Lc 45以上: 見出しと大きな文字に使えます");
    case BronzeLevel::SpotText:
        return tr("Lc 30以上: 注記や入力例など、読み流してよい文字だけです");
    case BronzeLevel::NonText:
        return tr("Lc 15以上: 区切り線など文字以外だけです");
    case BronzeLevel::NotReadable:
        break;
    }
    return tr("Lc 15未満: 見分けられないことがあります");
}

QString fontSize(const std::optional<FontSizeAllowance>& allowance) {
    // The empty optional has to be tested first, since reading through it is undefined. The pixel
    // size is used only once both uses without a size have been ruled out.
    if (!allowance || allowance->use == FontSizeAllowance::Use::Nothing) {
        //: No text of any size: too little contrast
        return tr("使えません");
    }
    if (allowance->use == FontSizeAllowance::Use::NonTextOnly) {
        return tr("文字以外のみ");
    }
    //: A font size in CSS pixels
    return tr("%1 px").arg(QString::number(allowance->pixels));
}

QString passes(bool met) {
    return met ? tr("合格") : tr("不合格");
}

QString listSeparator() {
    //: Between the items of a list in words
    return tr("、");
}

QString visionLetters(const std::vector<VisionWarning>& warnings) {
    if (warnings.empty()) {
        // A dash marks a row without warnings, so the cell does not look as if its value were
        // absent.
        return QStringLiteral("—");
    }
    QStringList letters;
    for (const VisionWarning& warning : warnings) {
        letters << VisionText::shortName(warning.vision);
    }
    return letters.join(QLatin1Char(' '));
}

QString visionWarningSummary(SchemePair pair, const std::vector<VisionWarning>& warnings) {
    if (warnings.empty()) {
        // An empty string lets the caller leave the sentence out altogether.
        return {};
    }
    QStringList names;
    for (const VisionWarning& warning : warnings) {
        names << VisionText::name(warning.vision);
    }
    const QString visions = names.join(listSeparator());
    // A link against the text is measured by the fixed 3:1 whatever the target, so its sentence
    // names that limit instead of the target.
    if (pair.kind == SchemePair::Kind::AgainstText) {
        //: %1 the visions with which a link is less than 3:1 from the text
        return tr("色覚の警告: %1 では本文との差が3:1未満").arg(visions);
    }
    //: %1 the visions with which a pair that meets its target fails it
    return tr("色覚の警告: %1 では目標に届きません").arg(visions);
}

QString visionWarningDetails(SchemePair pair, CheckTarget target,
                             const std::vector<VisionWarning>& warnings) {
    QStringList lines;
    for (const VisionWarning& warning : warnings) {
        QString figure;
        // The kind of pair is tested before the target: a link against the text shows a ratio even
        // when an APCA target is chosen. Other pairs show the figure their target is judged by.
        if (pair.kind == SchemePair::Kind::AgainstText) {
            //: A link's ratio against the text as a viewer sees it
            figure = tr("本文との差 %1").arg(ratio(warning.seen.ratio));
        } else if (target == CheckTarget::AA || target == CheckTarget::AAA) {
            figure = ratio(warning.seen.ratio);
        } else {
            figure = QStringLiteral("Lc %1").arg(lightnessContrast(warning.seen.lightnessContrast));
        }
        //: %1 a vision, %2 the figure the target reads as that viewer sees the pair
        lines << tr("%1: %2").arg(VisionText::name(warning.vision), figure);
    }
    // Joining adds breaks only between lines, so one warning gives a single line and none gives an
    // empty string.
    return lines.join(QLatin1Char('\n'));
}

} // namespace SchemeText
