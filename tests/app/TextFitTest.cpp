#include "WindowFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <climits>

namespace {

// Where an image holds anything but its background, within an area.
struct Ink {
    int left = INT_MAX;
    int right = -1;
    int top = INT_MAX;
    int bottom = -1;

    bool any() const { return right >= 0; }
};

Ink inkOf(const QImage& image, QRgb background, const QRect& area) {
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// The label's text as drawn where nothing can cut it: the label placed far wider and higher
// than its text, at the same corner, then put back.
QImage uncut(Label* label) {
    const QRect place = label->geometry();
    label->place(QRect(place.topLeft(), QSize(300, 60)));
    const QImage image = label->grab().toImage();
    label->place(place);
    return image;
}

// The twips per pixel of the test's screen: 15 at 96 dots per inch, 12 at 120.
double screenTwipsPerPixel() {
    return 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

class TextFit : public WindowTest {
protected:
    void SetUp() override { start(screenTwipsPerPixel()); }
};

TEST_F(TextFit, TheSelectedSamplesBorderEnclosesItsWholeText) {
    constexpr int border = Label::kBorderWidth;
    for (int i = 0; i < 4; ++i) {
        access().lblmoji_Click(i);
        Label* sample = ui().lblmoji[i];
        ASSERT_EQ(sample->borderStyle(), 1) << i;
        const QRect place = sample->geometry();
        ASSERT_EQ(place, QRect(32, 20 * i, 70, 18)) << i;
        const QImage shown = sample->grab().toImage();

        const QImage whole = uncut(sample);
        const QRgb background = whole.pixel(whole.width() - 5, whole.height() - 5);
        const Ink ink =
            inkOf(whole, background, whole.rect().adjusted(border, border, -border, -border));
        ASSERT_TRUE(ink.any()) << i;
        EXPECT_GE(ink.left, border) << i;
        EXPECT_LE(ink.right, place.width() - border - 1) << i;
        EXPECT_LE(ink.bottom, place.height() - border - 1) << i;
        // Inside the border the window shows that whole text.
        const QRect inside(border, border, place.width() - 2 * border, place.height() - 2 * border);
        EXPECT_EQ(shown.copy(inside), whole.copy(inside)) << i;
    }
}

TEST_F(TextFit, TheVersionLiesWhollyInsideTheAboutWindow) {
    frmabout& about = program->about();
    Label* version = about.lbl01[0];
    // The label sizes itself to its text once it is first shown.
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    ASSERT_TRUE(version->isVisible());
    ASSERT_EQ(version->caption(), QStringLiteral("Ver 0.81"));
    const QRect place = version->geometry();
    EXPECT_EQ(place.topLeft(), QPoint(220, 110));
    EXPECT_LE(place.right(), frmabout::kWidth - 1);
    EXPECT_LE(place.bottom(), frmabout::kHeight - 1);

    const QImage whole = uncut(version);
    const QRgb background = whole.pixel(whole.width() - 5, whole.height() - 5);
    const Ink ink = inkOf(whole, background, whole.rect());
    ASSERT_TRUE(ink.any());
    EXPECT_GE(place.left() + ink.left, 0);
    EXPECT_LE(place.left() + ink.right, frmabout::kWidth - 1);
    EXPECT_LE(place.top() + ink.bottom, frmabout::kHeight - 1);
    // As shown, the label holds that whole text.
    const QImage shown = version->grab().toImage();
    EXPECT_EQ(shown, whole.copy(QRect(QPoint(), place.size())));
    about.hide();
}

} // namespace
