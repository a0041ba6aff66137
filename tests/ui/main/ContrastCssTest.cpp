#include "WindowFixture.h"

namespace {

using Readout = WindowTest;

QString tip(const char* ratio, const char* grade, int lc) {
    return QStringLiteral("コントラスト比 %1:1 (%2) / APCA Lc %3")
        .arg(QLatin1String(ratio), QString::fromUtf8(grade), QString::number(lc));
}

// APCA's Lc of each sample on white: 000000 106, 0000FF 85.82, C00000 79.30, 00C000 47.43.
TEST_F(Readout, SamplesCarryTheirContrastOnTheBackground) {
    EXPECT_EQ(ui().lblmoji[0]->toolTip(), tip("21.0", "AAA", 106));
    EXPECT_EQ(ui().lblmoji[1]->toolTip(), tip("8.5", "AAA", 86)); // 0000FF on white: 8.59
    EXPECT_EQ(ui().lblmoji[2]->toolTip(), tip("6.4", "AA", 79));
    EXPECT_EQ(ui().lblmoji[3]->toolTip(), tip("2.4", "不足", 47));
    EXPECT_EQ(ui().lblcolor[1]->toolTip(), ui().lblmoji[0]->toolTip());
}

// On black, light text reads negative: FFFFFF -107.88, 666666 -23.04.
TEST_F(Readout, FollowsPicksBarsRestoresAndRoleSelection) {
    pressStrip(12, swatchRow(0)); // black background
    EXPECT_EQ(ui().lblmoji[0]->toolTip(), tip("1.0", "不足", 0));
    pressStrip(12, swatchRow(215), Qt::RightButton); // white text
    EXPECT_EQ(ui().lblmoji[0]->toolTip(), tip("21.0", "AAA", -108));
    ui().HSrhsv[5]->setValue(40); // text value down to 40 %: 666666 on black
    EXPECT_EQ(ui().lblmoji[0]->toolTip(), tip("3.6", "AA (大きな文字)", -23));
    EXPECT_EQ(ui().lblcolor[1]->toolTip(), ui().lblmoji[0]->toolTip());
    QTest::mouseClick(ui().lblmoji[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ui().lblcolor[1]->toolTip(), ui().lblmoji[1]->toolTip());
    doubleClickHistory(0); // the black background again... through its entry
    EXPECT_EQ(ui().lblmoji[0]->toolTip(), tip("3.6", "AA (大きな文字)", -23));
    doubleClickHistory(1); // the white Text entry selects Text again
    EXPECT_EQ(ui().lblcolor[1]->toolTip(), tip("21.0", "AAA", -108));
}

using CssCopy = WindowTest;

TEST_F(CssCopy, CopiesTheWholePageInTheChosenCase) {
    ui().MnuCss->trigger();
    EXPECT_EQ(
        platform.clipboardText,
        QStringLiteral("body { background-color: #FFFFFF; color: #000000; } a:link { color: "
                       "#0000FF; } a:visited { color: #CC0000; } a:active { color: #00CC00; }"));
    window->controller().setLowerOn(true);
    pressStrip(12, swatchRow(51));
    ui().MnuCss->trigger();
    EXPECT_EQ(
        platform.clipboardText,
        QStringLiteral("body { background-color: #336699; color: #000000; } a:link { color: "
                       "#0000ff; } a:visited { color: #cc0000; } a:active { color: #00cc00; }"));
    // Like a copy, it leaves the codes in the chosen case.
    EXPECT_EQ(code(0), QStringLiteral("336699"));
    EXPECT_EQ(page().MojiColor()[1], "0000ff");
}

// The copies in a format and the export follow it, then the two screen picks, the colour check and
// the schemes.
TEST_F(CssCopy, SitsDirectlyUnderTheSettingsWithTheScreenPicksAfter) {
    const QList<QAction*> items = window->MnuPopup()->actions();
    ASSERT_GE(items.size(), 9);
    EXPECT_EQ(items[0]->menu(), window->MnuSetting());
    EXPECT_EQ(items[1], ui().MnuCss);
    EXPECT_EQ(items[2]->menu(), window->MnuCopyAs());
    EXPECT_EQ(items[3], ui().MnuExport);
    EXPECT_EQ(items[4], ui().MnuPickBack);
    EXPECT_EQ(items[5], ui().MnuPickMoji);
    EXPECT_EQ(items[6], ui().MnuScheme);
    EXPECT_EQ(items[7], ui().MnuSchemes);
    EXPECT_TRUE(items[8]->isSeparator());
}

} // namespace
