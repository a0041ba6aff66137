#include "ui/common/Fonts.h"

#include <QStringList>
#include <private/qfontdatabase_p.h>
#include <qpa/qplatformfontdatabase.h>

#include <array>

namespace {

struct Substitute {
    const char* face;
    const char* standIn;
};

const std::array<Substitute, 3> kSubstitutes{{
    {kGothic, "IPAGothic"},
    {kPGothic, "IPAPGothic"},
    {kPMincho, "IPAPMincho"},
}};

// Whether an installed family goes by this name, its own or one of its other names (a face's
// Japanese name is often the other one).
bool installed(const QString& name) {
    const QFontDatabasePrivate* database = QFontDatabasePrivate::ensureFontDatabase();
    for (int i = 0; i < database->count; ++i) {
        const QtFontFamily* family = database->families[i];
        if (family->name.compare(name, Qt::CaseInsensitive) == 0 ||
            family->aliases.contains(name, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Qt resolves a missing family through substitutes only after fontconfig has built fallback
// lists for it, and builds more for every substitute it uses: several milliseconds a face and
// script at start-up. A missing face becomes another name of its stand-in instead, so its own
// name finds the stand-in's files at once; QFontInfo reports the stand-in either way.
void registerFontSubstitutes() {
    for (const Substitute& substitute : kSubstitutes) {
        const QString face = QString::fromUtf8(substitute.face);
        const QString standIn = QString::fromLatin1(substitute.standIn);
        if (installed(face)) {
            continue;
        }
        QPlatformFontDatabase::registerAliasToFontFamily(standIn, face);
        // A stand-in known only by another name of its own takes no alias; the slow way works.
        if (!installed(face)) {
            QFont::insertSubstitutions(face, QStringList{standIn});
        }
    }
}

QFont makeFont(const char* face, double points) {
    QFont font(QString::fromUtf8(face));
    font.setPointSizeF(points);
    font.setStyleHint(QFont::SansSerif);
    // The faces and their stand-ins position nothing and substitute only to compose marks and
    // for vertical text, which none of the window's texts need: Qt may lay out their Latin and
    // Japanese text by the character map alone, without starting the shaping engine.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferDefault | QFont::PreferNoShaping));
    return font;
}
