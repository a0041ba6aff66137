#include "WindowFixture.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include <cmath>
#include <tuple>

namespace {

// A pixel at least half covered by the text is ink; fainter ones are the edge smoothing,
// whose loss at the border changes nothing a reader sees.
constexpr int kInkGrey = 128;

// Where a caption's text is drawn and the room the layout gives it, in its parent's pixels.
struct Room {
    QString name;
    QString text;
    QFont font;
    QPoint origin;
    QRect room;
    int flags = Qt::AlignLeft | Qt::AlignTop;
    int wrapWidth = 0;
};

// The ink of a text drawn as the window draws it, on a surface of the dots per inch that
// the twips per pixel make (1440 / 15 = 96, 1440 / 12 = 120), so a font of N points takes
// the pixels it takes on such a screen. The rectangle is relative to the text's origin.
QRect inkOf(const Room& caption, double twipsPerPixel) {
    constexpr int kMargin = 40;
    const int width = std::max(caption.wrapWidth, caption.room.width()) + 2 * kMargin;
    QImage canvas(width, caption.room.height() + 3 * kMargin, QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(1440 / twipsPerPixel / 0.0254));
    canvas.setDotsPerMeterX(dotsPerMetre);
    canvas.setDotsPerMeterY(dotsPerMetre);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setPen(Qt::black);
    painter.setFont(caption.font);
    const int textWidth = caption.wrapWidth > 0 ? caption.wrapWidth : width - kMargin;
    painter.drawText(QRect(kMargin, kMargin, textWidth, caption.room.height() + kMargin),
                     caption.flags | Qt::TextDontClip, caption.text);
    painter.end();
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qGray(canvas.pixel(x, y)) < kInkGrey) {
                ink |= QRect(x - kMargin, y - kMargin, 1, 1);
            }
        }
    }
    return ink;
}

class CaptionFit : public WindowTest,
                   public ::testing::WithParamInterface<std::tuple<Language, double>> {
protected:
    void SetUp() override {
        language = std::get<0>(GetParam());
        start(std::get<1>(GetParam()));
    }

    static Room labelRoom(const Label* label, const QString& text) {
        return {label->objectName() + " \"" + text + "\"", text, label->font(), label->pos(),
                label->geometry()};
    }

    // Every caption of the main window and the About box at the place the layout gave it.
    std::vector<Room> rooms() const {
        std::vector<Room> all;
        all.push_back(labelRoom(ui().lbl02[0], ui().lbl02[0]->caption()));
        // The role caption shows each role's name in turn, in the place the layout gave it.
        for (const char* role : kRoleNames) {
            all.push_back(labelRoom(ui().lbl02[1], QString::fromLatin1(role)));
        }
        for (Label* caption : ui().lbl01) {
            all.push_back(labelRoom(caption, caption->caption()));
        }
        // A frame's caption sits on its top line, from the style's indent to the right
        // border, above the first bar caption.
        for (Frame* frame : ui().frmback) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, frame);
            const int padding =
                (label.width() - QFontMetrics(frame->font()).horizontalAdvance(frame->title())) / 2;
            const int firstRowTop = ui().lbl01[0]->y();
            const QPoint origin(frame->x() + label.left() + padding, frame->y() + label.top());
            all.push_back({frame->objectName() + " \"" + frame->title() + "\"", frame->title(),
                           frame->font(), origin,
                           QRect(frame->x(), frame->y(), frame->width() - 1, firstRowTop)});
        }
        const Label* contact = program->about().lbl01[1];
        Room about = labelRoom(contact, contact->caption());
        about.flags |= Qt::TextWordWrap;
        about.wrapWidth = contact->width();
        all.push_back(about);
        return all;
    }
};

TEST_P(CaptionFit, EveryCaptionFitsItsPlace) {
    const double twipsPerPixel = std::get<1>(GetParam());
    for (const Room& caption : rooms()) {
        const QRect ink = inkOf(caption, twipsPerPixel).translated(caption.origin);
        ASSERT_FALSE(ink.isEmpty()) << caption.name.toStdString();
        EXPECT_TRUE(caption.room.contains(ink))
            << caption.name.toStdString() << ": ink " << ink.x() << "," << ink.y() << " "
            << ink.width() << "x" << ink.height() << " in a place of " << caption.room.x() << ","
            << caption.room.y() << " " << caption.room.width() << "x" << caption.room.height()
            << " at " << caption.font.pointSize() << " points";
    }
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndTwipsPerPixel, CaptionFit,
    ::testing::Combine(::testing::Values(Language::Japanese, Language::English),
                       ::testing::Values(15.0, 12.0)),
    [](const ::testing::TestParamInfo<std::tuple<Language, double>>& info) {
        return std::string(std::get<0>(info.param) == Language::Japanese ? "Japanese" : "English") +
               "At" + std::to_string(int(std::get<1>(info.param)));
    });

} // namespace
