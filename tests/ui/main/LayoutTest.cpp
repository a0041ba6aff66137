/*
 * Pins down the look of the main window: pixel places, font sizes, captions, window flags, faces
 * and menu contents. The LayoutTest cases run once for each twips-per-pixel value, because control
 * places are kept in twips and must come out at fixed pixels while font sizes and some left edges
 * move with the scale. The WindowTest cases use the fixture's own start and look at things that do
 * not depend on the scale. Expected values stand in tables of object names, which are looked up in
 * the running window.
 */
#include "WindowFixture.h"

#include <QFontInfo>

namespace {

// One row for each control. The coordinates are relative to the parent, so picmain_1 at 0, 0 sits
// in the corner of the preview's inner area, not of the window.
struct Place {
    const char* name;
    QRect geometry; // in the parent's pixels: window, preview inner area or frame
};

// Every visible control outside the frames, after the layout step.
const Place kPlaces[] = {
    {"lbl02_0", {0, 2, 36, 12}},      {"lbl02_1", {56, 2, 36, 12}},
    {"lblcolor_0", {0, 14, 49, 16}},  {"lblcolor_1", {56, 14, 49, 16}},
    {"picmain_0", {0, 32, 113, 305}}, {"picmain_1", {0, 0, 28, 2809}},
    {"lblmoji_0", {32, 0, 70, 18}},   {"lblmoji_1", {32, 20, 70, 18}},
    {"lblmoji_2", {32, 40, 70, 18}},  {"lblmoji_3", {32, 60, 70, 18}},
    {"Lstcolor", {34, 164, 73, 137}}, {"VSr01", {114, 32, 15, 305}},
    {"frmback_0", {0, 338, 129, 89}}, {"frmback_1", {0, 428, 129, 89}},
};

// The point size is n times the twips per pixel over 15, cut and not rounded: at 12, an n of 9
// gives 7.2 and so 7, and 11 gives 8.8 and so 8.
struct FontSize {
    const char* name;
    int n;
};

const FontSize kFonts[] = {
    {"lbl01_0", 8},    {"lbl01_5", 8},     {"lbl02_0", 9},     {"lbl02_1", 9},
    {"lblmoji_0", 11}, {"lblmoji_3", 11},  {"Lstcolor", 10},   {"frmback_0", 9},
    {"frmback_1", 9},  {"lblcolor_0", 10}, {"lblcolor_1", 10},
};

// The parameter is the number of twips per pixel. Tests that compute an expected value from the
// scale read it with GetParam.
class LayoutTest : public WindowTest, public ::testing::WithParamInterface<double> {
protected:
    // Replaces the base set-up, so the window is started with the scale under test.
    void SetUp() override { start(GetParam()); }

    // The search goes through all levels of children, so controls inside the preview or a frame
    // are found by object name as well as the window's own.
    QWidget* control(const char* name) const {
        auto* found = window->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_P(LayoutTest, ControlsOutsideTheFramesKeepTheirPixelPlaces) {
    for (const Place& place : kPlaces) {
        EXPECT_EQ(control(place.name)->geometry(), place.geometry) << place.name;
        EXPECT_TRUE(control(place.name)->isVisible()) << place.name;
    }
    // The border takes two pixels on each side: 113 - 4 = 109 and 305 - 4 = 301.
    EXPECT_EQ(ui().picmain[0]->client()->size(), QSize(109, 301));
}

TEST_P(LayoutTest, FontsFollowTheScalingRule) {
    const double factor = GetParam() / 15;
    for (const FontSize& font : kFonts) {
        EXPECT_EQ(control(font.name)->font().pointSize(), int(factor * font.n)) << font.name;
    }
}

TEST_P(LayoutTest, FrameRowsStandInPixelsWithOnlyLeftEdgesShifting) {
    const double tpp = GetParam();
    // Design tops and heights scale with the twips per pixel, so the pixels stay.
    const int labelTops[] = {14, 38, 62};
    const int barTops[] = {26, 50, 74};
    // The second frame's captions run upwards: lbl01[3] stands in the lowest row and lbl01[5] in
    // the top one, while the bars of both frames run downwards.
    const int captionRow[] = {0, 1, 2, 2, 1, 0};
    for (int i = 0; i < 6; ++i) {
        QWidget* caption = ui().lbl01[i];
        QWidget* bar = ui().HSrhsv[i];
        EXPECT_EQ(caption->parentWidget(), ui().frmback[i / 3]);
        EXPECT_EQ(bar->parentWidget(), ui().frmback[i / 3]);
        EXPECT_EQ(caption->y(), labelTops[captionRow[i]]) << i;
        EXPECT_EQ(caption->size(), QSize(22, 11)) << i;
        // 60 twips are 4 pixels at 15 twips per pixel and 5 at 12, so the bar's left edge moves
        // while its top and size stay.
        EXPECT_EQ(bar->geometry(), QRect(int(std::nearbyint(60 / tpp)), barTops[i % 3], 120, 9))
            << i;
        const QRectF twips = caption->property("twips").toRectF();
        EXPECT_DOUBLE_EQ(twips.left(), 30);
        // 30 twips are 2.5 pixels at 12, which no whole pixel can show, so the caption's left edge
        // is checked through its stored twips.
        EXPECT_DOUBLE_EQ(twips.left() / tpp, tpp == 12 ? 2.5 : 2);
        EXPECT_DOUBLE_EQ(bar->property("twips").toRectF().left() / tpp, tpp == 12 ? 5 : 4);
    }
    // QRect counts its last row as inside: 428 + 89 - 1 = 516.
    EXPECT_EQ(ui().frmback[1]->geometry().bottom(), 516);
}

TEST_P(LayoutTest, EachCaptionStandsAboveItsOwnBar) {
    const QString hue = QStringLiteral("色相"), saturation = QStringLiteral("彩度"),
                  value = QStringLiteral("明度");
    const std::array<QString, 6> captionOfBar{hue, saturation, value, hue, saturation, value};
    for (int bar = 0; bar < 6; ++bar) {
        const QRect barPlace = ui().HSrhsv[bar]->geometry();
        // Stays -1 when no caption fits, which the assertion below catches before it can be used
        // as an index.
        int above = -1;
        for (int i = 0; i < 6; ++i) {
            const QRect place = ui().lbl01[i]->geometry();
            // A caption belongs to a bar when both share a frame and it ends at most two pixels
            // higher. A caption at 14 with height 11 ends at 24, and its bar starts at 26.
            if (ui().lbl01[i]->parentWidget() == ui().HSrhsv[bar]->parentWidget() &&
                place.bottom() < barPlace.top() && barPlace.top() - place.bottom() <= 2) {
                above = i;
            }
        }
        ASSERT_GE(above, 0) << bar;
        EXPECT_EQ(ui().lbl01[above]->caption(), captionOfBar[bar]) << bar;
        // Hue runs to 360 degrees, saturation and value to 100 percent.
        EXPECT_EQ(ui().HSrhsv[bar]->maximum(), bar % 3 == 0 ? 360 : 100);
    }
}

TEST_P(LayoutTest, HoldersAreNeverSeen) {
    for (QWidget* holder :
         {static_cast<QWidget*>(ui().piccolor[0]), static_cast<QWidget*>(ui().piccolor[1])}) {
        EXPECT_FALSE(holder->isVisible());
    }
    // The holders are hidden but must still carry their images. The second image is 2809 rows
    // high, the same as the strip picmain[1].
    EXPECT_EQ(ui().piccolor[0]->image().width, 23);
    EXPECT_EQ(ui().piccolor[1]->image().height, 2809);
}

// With 1440 twips to the inch, these are displays of 96 and 120 dots per inch.
INSTANTIATE_TEST_SUITE_P(TwipsPerPixel, LayoutTest, ::testing::Values(15.0, 12.0));

TEST_F(WindowTest, WindowIsFixedWithTitleAndNoMaximiseBox) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tintwell"));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // The frames set the least size: 129 wide, and 428 + 89 = 517 high.
    EXPECT_GE(window->width(), 129);
    EXPECT_GE(window->height(), 517);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(WindowTest, JapaneseFacesAreAskedForByNameAndFound) {
    EXPECT_EQ(ui().lblcolor[0]->font().family(), QStringLiteral("ＭＳ ゴシック"));
    // font() gives the face that was asked for, QFontInfo the one the system really supplies. The
    // IPA fonts must therefore be installed where this test runs.
    EXPECT_EQ(QFontInfo(ui().lblcolor[0]->font()).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(ui().lblmoji[0]->font()).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(QFontInfo(ui().Lstcolor->font()).family(), QStringLiteral("IPAGothic"));
}

TEST_F(WindowTest, PopupMenuHoldsEveryItemInOrder) {
    const auto names = [](QMenu* menu) {
        QStringList list;
        for (QAction* action : menu->actions()) {
            // Writes each item as name=text, and a separator as a dash. A separator without an
            // object name comes out as "=-", as in the colour-vision menu.
            list << action->objectName() + "=" + (action->isSeparator() ? "-" : action->text());
        }
        return list;
    };
    EXPECT_EQ(names(window->MnuPopup()),
              (QStringList{"MnuSetting=設定", "MnuCss=CSSをコピー", "MnuCopyAs=形式を選んでコピー",
                           "MnuExport=ページを書き出す…", "MnuPickBack=画面から背景色を取る",
                           "MnuPickMoji=画面から文字色を取る", "MnuScheme=配色を検査…",
                           "MnuSchemes=配色の保存と管理…", "bar02=-", "MnuHelp=ヘルプ", "bar05=-",
                           "MnuAbout=About", "bar03=-", "MnuEnd=終了"}));
    EXPECT_EQ(names(window->MnuSetting()),
              (QStringList{"MnuTag=タグを付けてコピー", "MnuTOption_0=タグは先頭のみ大文字",
                           "MnuTOption_1=タグは大文字でコピー", "MnuTOption_2=タグは小文字でコピー",
                           "bar06=-", "MnuChild=小文字でコピー", "bar01=-", "MnuFront=常に手前",
                           "bar07=-", "MnuWebSafe=Webセーフ色に丸める", "bar08=-",
                           "MnuKeepHistory=履歴を保存する", "bar09=-",
                           "MnuVisionMenu=色覚シミュレーション"}));
    EXPECT_EQ(names(window->MnuVisionMenu()),
              (QStringList{"MnuVision_0=一般色覚", "=-", "MnuVision_1=1型2色覚 (P型)",
                           "MnuVision_2=1型3色覚 (P型・弱)", "MnuVision_3=2型2色覚 (D型)",
                           "MnuVision_4=2型3色覚 (D型・弱)", "MnuVision_5=3型2色覚 (T型)",
                           "MnuVision_6=3型3色覚 (T型・弱)", "MnuVision_7=1色覚 (全色盲)"}));
    EXPECT_EQ(window->MnuPopup()->title(), QStringLiteral("ポップアップ"));
    EXPECT_FALSE(window->MnuPopup()->isVisible());
}

// The first frame shows no menu, so none is made before it; the menus made later hold the very
// items whose marks start-up set from the saved options and shutdown reads back.
TEST_F(WindowTest, MenusAreMadeOnceWhenFirstWantedAroundTheItemsOfTheStart) {
    // Must come before the first call of MnuPopup, since that call makes the menu.
    EXPECT_TRUE(window->findChildren<QMenu*>().isEmpty());
    QMenu* popup = window->MnuPopup();
    EXPECT_EQ(window->MnuPopup(), popup);
    // A submenu is represented in its parent by its menuAction, so this shows that the settings
    // menu hangs in the popup as its first item.
    EXPECT_EQ(window->MnuSetting()->menuAction(), popup->actions().first());
    EXPECT_EQ(window->findChildren<QMenu*>().size(), 4);
    for (QAction* option : {ui().MnuTag, ui().MnuTOption[0], ui().MnuTOption[1], ui().MnuTOption[2],
                            ui().MnuChild, ui().MnuFront, ui().MnuWebSafe, ui().MnuKeepHistory}) {
        EXPECT_TRUE(window->MnuSetting()->actions().contains(option))
            << option->objectName().toStdString();
    }
    for (QAction* vision : ui().MnuVision) {
        EXPECT_TRUE(window->MnuVisionMenu()->actions().contains(vision))
            << vision->objectName().toStdString();
    }
    for (QAction* command :
         {ui().MnuCss, ui().MnuExport, ui().MnuPickBack, ui().MnuPickMoji, ui().MnuSchemes,
          ui().MnuScheme, ui().MnuHelp, ui().MnuAbout, ui().MnuEnd}) {
        EXPECT_TRUE(popup->actions().contains(command)) << command->objectName().toStdString();
    }
}

} // namespace
