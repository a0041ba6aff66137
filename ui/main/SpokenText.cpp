#include "ui/main/SpokenText.h"

#include "colour/Contrast.h"
#include "colour/History.h"
#include "colour/Palette.h"
#include "ui/main/ContrastText.h"

#include <QCoreApplication>

namespace {

struct SpokenText {
    Q_DECLARE_TR_FUNCTIONS(SpokenText)
};

// Codes are spoken in capitals whatever case the labels show.
QString spokenCode(const std::string& code) {
    return QStringLiteral("#") + QString::fromStdString(code).toUpper();
}

QString ratioWords(int32_t text, int32_t background) {
    const double ratio = contrastRatio(text, background);
    const int tenths = contrastTenths(ratio);
    //: %1.%2 the WCAG 2 contrast ratio, %3 its grade
    return SpokenText::tr("コントラスト比 %1.%2:1 (%3)")
        .arg(QString::number(tenths / 10), QString::number(tenths % 10),
             contrastGradeText(contrastGrade(ratio)));
}

} // namespace

QString targetWord(Target target) {
    if (target == Target::Background) {
        return SpokenText::tr("背景", "pick target");
    }
    return QString::fromLatin1(kRoleNames[size_t(roleOf(target))]);
}

QString pickSpoken(Target target, const std::string& code, int role, int32_t roleColour,
                   int32_t background) {
    const QString contrast = ratioWords(roleColour, background);
    if (target == Target::Background) {
        //: %1 the background's code, %2 the selected role, %3 its contrast on the background
        return SpokenText::tr("背景 #%1、%2の%3")
            .arg(spokenCode(code).mid(1), QString::fromLatin1(kRoleNames[size_t(role)]), contrast);
    }
    //: %1 the role, %2 its code, %3 its contrast on the background
    return SpokenText::tr("%1 #%2、%3").arg(targetWord(target), spokenCode(code).mid(1), contrast);
}

QString barSpoken(int bar, int value, const std::string& code) {
    switch (bar % 3) {
    case 0:
        //: %1 the hue in degrees, %2 the resulting colour code
        return SpokenText::tr("色相 %1度、#%2").arg(value).arg(spokenCode(code).mid(1));
    case 1:
        return SpokenText::tr("彩度 %1パーセント、#%2").arg(value).arg(spokenCode(code).mid(1));
    default:
        return SpokenText::tr("明度 %1パーセント、#%2").arg(value).arg(spokenCode(code).mid(1));
    }
}

QString barRangeSpoken(int bar) {
    return bar % 3 == 0 ? SpokenText::tr("0〜360度") : SpokenText::tr("0〜100パーセント");
}

QString copySpoken(const QString& copied) {
    QString shown = copied.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (shown.size() > kSpokenCopyLength || shown.size() < copied.trimmed().size()) {
        shown = shown.left(kSpokenCopyLength) + QStringLiteral("…");
    }
    //: %1 the copied text, cut when long
    return SpokenText::tr("コピーしました: %1").arg(shown);
}

QString historyEntrySpoken(const std::string& entry) {
    const std::optional<HistoryEntry> read = readHistoryEntry(entry);
    const std::optional<Target> target = read ? targetOfLetter(read->letter) : std::nullopt;
    if (!target) {
        return QString::fromStdString(entry);
    }
    const QString code = QString::fromStdString(entry.substr(0, 6));
    if (read->exactColour) {
        //: %1 the target, %2 the exact colour's code
        return SpokenText::tr("%1 #%2、正確な色").arg(targetWord(*target), code);
    }
    //: %1 the target, %2 the code, %3 the swatch's number in the palette, from 1
    return SpokenText::tr("%1 #%2、パレット %3番")
        .arg(targetWord(*target), code)
        .arg(read->index + 1);
}

QString historyPositionSpoken(int row, int count) {
    //: %1 the entry's place from 1, %2 the number of entries
    return SpokenText::tr("%2件中%1番目").arg(row + 1).arg(count);
}

QString screenColourSpoken(int32_t colour) {
    return SpokenText::tr("ポインターの下 #%1")
        .arg(QString::fromStdString(colourFields(colour).code));
}
