/*
 * Drives the window the way a user picks colours and checks that everything showing a colour
 * agrees. A left press on a swatch of the strip sets the background, another button sets the
 * selected text role, and both move the HSV bars and add to the history. Moving a bar recolours
 * directly, and a double click in the history brings an entry back. Background painting waits for
 * the next frame, so tests call nextFrame before counting backgroundRepainted signals. ChangeSkip
 * must be back at 0 after a pick, or a later bar move by the user would be lost.
 */
#include "WindowFixture.h"

#include "colour/Palette.h"

#include <QSignalSpy>

namespace {

using Picks = WindowTest;

// The window as its frames drew it, scrolled to the top, shows the background beside and between
// the swatches and across the preview, and swatch 0 in black.
void expectShown(const QImage& shown, int32_t background) {
    // An assertion in a helper leaves the helper, not the test that called it.
    ASSERT_FALSE(shown.isNull());
    const uint32_t want = pixelFromColour(background);
    // The preview's inner area starts at 2, 34; the strip's five left columns, the rows above
    // swatch 0 and the gap below it, and the preview between the samples and the history.
    for (const QPoint at :
         {QPoint(2, 100), QPoint(6, 300), QPoint(12, 34), QPoint(20, 47), QPoint(82, 174)}) {
        EXPECT_EQ(shown.pixel(at), want) << at.x() << "," << at.y();
    }
    // Window 12, 40 less the inner area's 2, 34 is strip 10, 6, which lies in swatch 0.
    EXPECT_EQ(shown.pixel(12, 40), pixelFromColour(0x000000));
}

// The position is in the strip's own pixels.
struct StripPress {
    int x;
    int y;
    int expectedIndex; // -1: nothing happens
};

TEST_F(Picks, PressesMapToSwatchesByColumnAndRow) {
    // Columns 0 to 5 are outside the swatches. Rows repeat every 13 pixels from row 2: row 14
    // still belongs to swatch 0, row 15 is (15 - 2) / 13 = 1, and the last rows stay at 215. Rows
    // 0 and 1 count as swatch 0.
    const StripPress presses[] = {
        {5, 7, -1},  {6, 0, 0},       {27, 1, 0},      {10, 2, 0},
        {10, 11, 0}, {10, 12, 0},     {10, 13, 0},     {10, 14, 0},
        {10, 15, 1}, {10, 2808, 215}, {10, 2807, 215}, {20, 13 * 51 + 2, 51},
    };
    for (const StripPress& press : presses) {
        QSignalSpy repaints(window, &frmmain::backgroundRepainted);
        pressStrip(press.x, press.y);
        if (press.expectedIndex < 0) {
            // A repaint would come with a frame, so a count of 0 means nothing until one has
            // passed.
            ASSERT_TRUE(nextFrame());
            EXPECT_EQ(repaints.count(), 0) << press.x << "," << press.y;
            continue;
        }
        const PaletteFields fields = paletteFields(PaletteRecord(int16_t(press.expectedIndex)));
        EXPECT_EQ(code(0), QString::fromStdString(fields.code)) << press.x << "," << press.y;
    }
}

TEST_F(Picks, JustRightOfTheStripOnlyTheRightButtonDoesSomething) {
    // The strip is 28 pixels wide, columns 0 to 27, so 28 is the first column beside it.
    QTest::mousePress(preview(), Qt::LeftButton, {}, QPoint(28, 50));
    EXPECT_EQ(code(0), QStringLiteral("FFFFFF"));
    EXPECT_FALSE(window->MnuPopup()->isVisible());
    QTest::mousePress(preview(), Qt::RightButton, {}, QPoint(28, 50));
    EXPECT_TRUE(window->MnuPopup()->isVisible());
    window->MnuPopup()->hide();
    EXPECT_EQ(code(0), QStringLiteral("FFFFFF"));
}

TEST_F(Picks, LeftButtonSetsTheBackgroundAndItsBars) {
    QSignalSpy repaints(window, &frmmain::backgroundRepainted);
    // Swatches count blue fastest, then green, then red, in six steps each. FF0000 is 5 * 36 + 0 *
    // 6 + 0 = 180.
    pressStrip(12, swatchRow(180)); // FF0000
    EXPECT_EQ(code(0), QStringLiteral("FF0000"));
    // Colour numbers hold red in the low byte, so the code FF0000 is 0x0000FF here.
    EXPECT_EQ(ui().picmain[0]->backColor(), 0x0000FF);
    EXPECT_EQ(ui().picmain[1]->backColor(), 0x0000FF);
    EXPECT_EQ(bars(0), (std::array<int, 3>{0, 100, 100}));
    // An entry is the code, a letter for what was coloured (B for the background, T for Text) and
    // the swatch number.
    EXPECT_EQ(history(), QStringList{"FF0000  B  180"});
    // The pick paints once; the armed bar assignments never run the colour update.
    ASSERT_TRUE(nextFrame());
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_EQ(repaints.value(0).value(0).toInt(), 0x0000FF);
    EXPECT_EQ(access().ChangeSkip(), 0);
    EXPECT_FALSE(window->MnuPopup()->isVisible());
}

TEST_F(Picks, OtherButtonsSetTheSelectedRole) {
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        const int k = button == Qt::RightButton ? 1 : 148;
        pressStrip(12, swatchRow(k), button);
        const PaletteFields fields = paletteFields(PaletteRecord(int16_t(k)));
        EXPECT_EQ(code(1), QString::fromStdString(fields.code));
        EXPECT_EQ(ui().lblmoji[0]->foreColor(), fields.value);
        EXPECT_EQ(page().MojiColor()[0], fields.code);
        EXPECT_EQ(code(0), QStringLiteral("FFFFFF"));
        EXPECT_FALSE(window->MnuPopup()->isVisible()) << "no popup over the strip";
    }
    EXPECT_EQ(history(), (QStringList{"000033  T  1", "CC00CC  T  148"}));
    // CC00CC is hue 300 at full saturation, and CC is 204 of 255, so value 80.
    EXPECT_EQ(bars(3), (std::array<int, 3>{300, 100, 80}));
}

TEST_F(Picks, SameSwatchAsBackgroundThenRoleAddsOneEntry) {
    pressStrip(12, swatchRow(180));
    pressStrip(12, swatchRow(180), Qt::RightButton);
    // The second pick is dropped because its colour is already listed, although it was made for a
    // role and not the background.
    EXPECT_EQ(history(), QStringList{"FF0000  B  180"});
}

TEST_F(Picks, SelectingASampleShowsItsRoleAndStoredCode) {
    const struct {
        int index;
        const char* name;
        const char* code;
    } roles[] = {{2, "Vlink", "CC0000"}, {3, "Alink", "00CC00"}, {1, "Link", "0000FF"}};
    for (const auto& role : roles) {
        QTest::mouseClick(ui().lblmoji[role.index], Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(ui().lbl02[1]->caption(), QString::fromLatin1(role.name));
        EXPECT_EQ(code(1), QString::fromLatin1(role.code));
        EXPECT_EQ(page().MojiIndex(), role.index);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ui().lblmoji[i]->borderStyle(), i == role.index ? 1 : 0);
        }
    }
    // Selecting a role leaves its bars where they were, so they need not match the code shown
    // beside them.
    EXPECT_EQ(bars(3), (std::array<int, 3>{0, 50, 50}));
}

TEST_F(Picks, RoleBarsRecolourTheSampleButNotTheStoredCode) {
    pressStrip(12, swatchRow(5), Qt::RightButton); // 0000FF for Text
    ui().HSrhsv[3]->triggerAction(QAbstractSlider::SliderPageStepSub);
    // 0000FF put the hue bar at 240, and a page step takes off 10.
    EXPECT_EQ(ui().HSrhsv[3]->value(), 230);
    EXPECT_EQ(code(1), QStringLiteral("002AFF"));
    EXPECT_EQ(ui().lblmoji[0]->foreColor(), 0xFF2A00);
    QTest::mouseClick(ui().lblmoji[1], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(ui().lblmoji[0], Qt::LeftButton, {}, QPoint(5, 5));
    // Selecting the role again shows the code stored by the swatch pick, while the sample keeps
    // the colour that the bar gave it.
    EXPECT_EQ(code(1), QStringLiteral("0000FF"));
    EXPECT_EQ(ui().lblmoji[0]->foreColor(), 0xFF2A00);
    // The next bar move recolours the newly selected sample from all three bars.
    QTest::mouseClick(ui().lblmoji[2], Qt::LeftButton, {}, QPoint(5, 5));
    ui().HSrhsv[5]->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(ui().lblmoji[2]->foreColor(), 0xFD2A00);
    EXPECT_EQ(code(1), QStringLiteral("002AFD"));
    EXPECT_EQ(ui().lblmoji[0]->foreColor(), 0xFF2A00);
}

TEST_F(Picks, RestoringABackgroundEntryGoesThroughTheHsvRoundTrip) {
    pressStrip(12, swatchRow(51)); // 336699
    pressStrip(12, swatchRow(0));  // 000000, bars 0, 0, 0
    ASSERT_EQ(history(), (QStringList{"336699  B  51", "000000  B  0"}));
    doubleClickHistory(0);
    // 336699 has a saturation of 102 / 153, or 66.7 percent, which the bar holds as 67. Red then
    // comes back as 50 instead of 51, hence the 32 in the code.
    EXPECT_EQ(bars(0), (std::array<int, 3>{210, 67, 60}));
    EXPECT_EQ(code(0), QStringLiteral("326699"));
    EXPECT_EQ(ui().picmain[0]->backColor(), 0x996632);
    EXPECT_EQ(history().size(), 2);
}

TEST_F(Picks, RestoringWithNoBarChangeKeepsTheExactColour) {
    pressStrip(12, swatchRow(51));
    doubleClickHistory(0);
    // The bars already stand at this colour's values, so setting them changes nothing and no
    // recalculation replaces the exact colour.
    EXPECT_EQ(code(0), QStringLiteral("336699"));
    EXPECT_EQ(ui().picmain[1]->pictureState(), PictureBox::PictureState::None);
}

TEST_F(Picks, RestoringARoleEntrySelectsThatRole) {
    QTest::mouseClick(ui().lblmoji[3], Qt::LeftButton, {}, QPoint(5, 5));
    pressStrip(12, swatchRow(215), Qt::RightButton); // FFFFFF for Alink
    QTest::mouseClick(ui().lblmoji[0], Qt::LeftButton, {}, QPoint(5, 5));
    pressStrip(12, swatchRow(1), Qt::RightButton); // 000033 for Text
    doubleClickHistory(0);
    // The entry carries its role, so restoring it switches from Text, selected by the last click,
    // back to Alink.
    EXPECT_EQ(page().MojiIndex(), 3);
    EXPECT_EQ(ui().lbl02[1]->caption(), QStringLiteral("Alink"));
    EXPECT_EQ(code(1), QStringLiteral("FFFFFF"));
    EXPECT_EQ(ui().lblmoji[3]->borderStyle(), 1);
    EXPECT_EQ(ui().lblmoji[0]->borderStyle(), 0);
    EXPECT_EQ(bars(3), (std::array<int, 3>{0, 0, 100}));
    EXPECT_EQ(page().MojiColor()[3], "FFFFFF");
    EXPECT_EQ(page().MojiColor()[0], "000033");
}

TEST_F(Picks, DoubleClickWithoutAUsableEntryDoesNothing) {
    // Called directly because an empty list has no row to double-click.
    access().Lstcolor_DblClick(); // empty list, nothing selected
    ui().Lstcolor->addItem(QStringLiteral("garbage"));
    ui().Lstcolor->view()->setCurrentRow(0);
    access().Lstcolor_DblClick();
    EXPECT_EQ(code(0), QStringLiteral("FFFFFF"));
    EXPECT_EQ(code(1), QStringLiteral("000000"));
    EXPECT_EQ(bars(0), (std::array<int, 3>{0, 50, 50}));
}

TEST_F(Picks, DraggingABackgroundBarRepaintsAtEveryStepItShowsAndNotOnRelease) {
    QSignalSpy repaints(window, &frmmain::backgroundRepainted);
    ScrollBar* hue = ui().HSrhsv[0];
    // Puts the bar in its dragging state, so that the moves below count as one drag that ends with
    // setSliderDown(false).
    hue->setSliderDown(true);
    // Each step shown by a frame of its own is painted.
    for (int value = 1; value <= 5; ++value) {
        hue->setSliderPosition(value * 30);
        ASSERT_TRUE(nextFrame());
        ASSERT_EQ(repaints.count(), value);
        EXPECT_EQ(repaints.back().value(0).toInt(), ui().picmain[1]->backColor());
    }
    // Steps faster than the display's frames are painted once, in the last step's colour, and
    // every step's code shows at once.
    for (int value = 6; value <= 10; ++value) {
        hue->setSliderPosition(value * 30);
        EXPECT_EQ(code(0), QString::fromStdString(page().code(0))) << value;
    }
    ASSERT_TRUE(nextFrame());
    // Five painted steps, plus one for the five quick ones together.
    EXPECT_EQ(repaints.count(), 6);
    EXPECT_EQ(repaints.back().value(0).toInt(), 0x7F3F7F); // hue 300 at 50 %, 50 %
    hue->setSliderDown(false);
    ASSERT_TRUE(nextFrame());
    EXPECT_EQ(repaints.count(), 6);
    EXPECT_EQ(access().ChangeSkip(), 0);
    EXPECT_EQ(code(0), QStringLiteral("7F3F7F"));
    expectShown(shownWindow(), 0x7F3F7F);
}

TEST_F(Picks, AnUnchangedArmedBarDoesNotSwallowTheUsersNextChange) {
    // Swatch 0 leaves hue at 0: that assignment changes nothing and consumes no flag.
    pressStrip(12, swatchRow(0));
    ASSERT_EQ(bars(0), (std::array<int, 3>{0, 0, 0}));
    // Starting from 0, 50, 50, only saturation and value really change. A flag left over for the
    // hue would swallow the page step that follows.
    EXPECT_EQ(access().ChangeSkip(), 0);
    QSignalSpy repaints(window, &frmmain::backgroundRepainted);
    ui().HSrhsv[2]->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_TRUE(nextFrame());
    EXPECT_EQ(repaints.count(), 1);
    // The page step sets value to 10 percent, and 10 percent of 255 is 25, or hex 19.
    EXPECT_EQ(code(0), QStringLiteral("191919"));
}

TEST_F(Picks, BarArrowsTracksAndKeysRecolour) {
    ScrollBar* value = ui().HSrhsv[5];
    // Three pixels from the right edge lies the arrow button, which moves the bar by a single step
    // from 50.
    QTest::mouseClick(value, Qt::LeftButton, {}, QPoint(value->width() - 3, value->height() / 2));
    EXPECT_EQ(value->value(), 51);
    value->setFocus();
    QTest::keyClick(value, Qt::Key_Right);
    EXPECT_EQ(value->value(), 52);
    EXPECT_EQ(code(1), QStringLiteral("854242"));
}

} // namespace
