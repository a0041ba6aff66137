#include "ui/main/Fonts.h"

#include <QStringList>

void registerFontSubstitutes() {
    QFont::insertSubstitutions(QString::fromUtf8(kGothic),
                               QStringList{QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QString::fromUtf8(kPGothic),
                               QStringList{QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(QString::fromUtf8(kPMincho),
                               QStringList{QStringLiteral("IPAPMincho")});
}

QFont makeFont(const char* face, double points) {
    QFont font(QString::fromUtf8(face));
    font.setPointSizeF(points);
    // The hint counts only when neither the face nor a substitute is found.
    font.setStyleHint(QFont::SansSerif);
    return font;
}
