#include "platform/FontStandIn.h"

#include <QFont>
#include <QStringList>
#include <private/qfontdatabase_p.h>
#include <qpa/qplatformfontdatabase.h>

namespace {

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
// name finds the stand-in's files at once; QFontInfo reports the stand-in either way. Asking
// for a family's other names and adding one take Qt's private font database, which ties this
// file to the Qt version it is built with.
void registerFontStandIn(const QString& face, const QString& standIn) {
    if (installed(face)) {
        return;
    }
    QPlatformFontDatabase::registerAliasToFontFamily(standIn, face);
    // A stand-in known only by another name of its own takes no alias; the slow way works.
    if (!installed(face)) {
        QFont::insertSubstitutions(face, QStringList{standIn});
    }
}
