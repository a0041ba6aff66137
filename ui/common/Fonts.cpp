#include "ui/common/Fonts.h"

#include "platform/FontStandIn.h"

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

} // namespace

void registerFontSubstitutes() {
    for (const Substitute& substitute : kSubstitutes) {
        registerFontStandIn(QString::fromUtf8(substitute.face),
                            QString::fromLatin1(substitute.standIn));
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
