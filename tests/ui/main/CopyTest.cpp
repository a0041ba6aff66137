/*
 * Checks what reaches the clipboard when a code label is pressed, and how the popup menu and its
 * items behave. The copy tests set the tag, style and letter case through the controller or the
 * menu handler, press a label, and read the text back from the test platform, which records
 * clipboard, topmost and help calls. A copy also rewrites the page's stored codes in the chosen
 * case, so several tests look at the page after the press. The menu tests press on widgets or
 * trigger actions and then look at visibility, recorded calls or signals.
 */
#include "WindowFixture.h"

#include "ui/controls/TransientNote.h"

#include <QSignalSpy>

namespace {

class Copying : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The start-up defaults: tag on, first-letter style, upper case.
        window->controller().setTagOn(true);
        window->controller().setTagStyle(0);
    }
    // Label 0 stands for the background and gives the whole Body tag when tags are on; label 1
    // stands for the selected role and gives a Font tag. With tags off each gives just its own
    // code after a #.
    void pressCode(int label, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(ui().lblcolor[label], button, {}, QPoint(10, 8));
        QTest::mouseRelease(ui().lblcolor[label], button, {}, QPoint(10, 8));
    }
    QString copied() const { return platform.clipboardText; }
};

TEST_F(Copying, FirstStartBodyTag) {
    pressCode(0);
    EXPECT_EQ(copied(),
              QStringLiteral("<Body Bgcolor=\"#FFFFFF\" Text=\"#000000\" Link=\"#0000FF\" "
                             "Vlink=\"#CC0000\" Alink=\"#00CC00\">"));
    // The exact length shows that nothing follows the closing bracket, such as a line break.
    EXPECT_EQ(copied().size(), 86);
}

TEST_F(Copying, RightPressOnACodeLabelCopiesAndOpensNoMenu) {
    pressCode(1, Qt::RightButton);
    EXPECT_EQ(copied(), QStringLiteral("<Font Color=\"#000000\">"));
    EXPECT_FALSE(window->MnuPopup()->isVisible());
}

// The six codes are the two shown on the labels and the four stored for the roles. Choosing lower
// case does not by itself decide how a code is stored; the next copy converts them all, whichever
// label was pressed.
TEST_F(Copying, TagOffStillSettlesTheCaseOfAllSixCodes) {
    window->controller().setTagOn(false);
    window->controller().setLowerOn(true);
    pressStrip(12, swatchRow(148), Qt::RightButton); // CC00CC for Text
    pressStrip(12, swatchRow(51));                   // 336699 background
    pressCode(1);
    EXPECT_EQ(copied(), QStringLiteral("#cc00cc"));
    // Label 1 was pressed, yet the background's code and the unselected Vlink change as well.
    EXPECT_EQ(code(0), QStringLiteral("336699"));
    EXPECT_EQ(page().MojiColor()[0], "cc00cc");
    EXPECT_EQ(page().MojiColor()[2], "cc0000");
    // History entries keep the palette's upper case.
    EXPECT_EQ(history().first(), QStringLiteral("CC00CC  T  148"));

    // The conversion works in both directions: copying the background alone brings the role's
    // cc00cc back to CC00CC.
    window->controller().setLowerOn(false);
    pressCode(0);
    EXPECT_EQ(copied(), QStringLiteral("#336699"));
    EXPECT_EQ(code(1), QStringLiteral("CC00CC"));
    EXPECT_EQ(page().MojiColor()[0], "CC00CC");
}

// The style shapes only the words of the tag, and the letter case only the codes. Style 1
// therefore gives BODY in capitals around a lower-case ffffff, and style 2 writes the words in
// lower case.
TEST_F(Copying, StylesShapeTheTagWords) {
    window->controller().setLowerOn(true);
    access().MnuTOption_Click(1);
    pressCode(0);
    EXPECT_EQ(copied(),
              QStringLiteral("<BODY BGCOLOR=\"#ffffff\" TEXT=\"#000000\" LINK=\"#0000ff\" "
                             "VLINK=\"#cc0000\" ALINK=\"#00cc00\">"));
    access().MnuTOption_Click(2);
    pressCode(1);
    EXPECT_EQ(copied(), QStringLiteral("<font color=\"#000000\">"));
}

TEST_F(Copying, StyleItemsFormARadioGroup) {
    // Reads all three marks together, so each comparison also proves that the other two items are
    // off.
    const auto checked = [this] {
        return std::array<bool, 3>{ui().MnuTOption[0]->isChecked(), ui().MnuTOption[1]->isChecked(),
                                   ui().MnuTOption[2]->isChecked()};
    };
    ui().MnuTOption[2]->trigger();
    EXPECT_EQ(checked(), (std::array<bool, 3>{false, false, true}));
    // A lone checkable action would switch itself off on a second trigger; in the group one style
    // has to stay chosen.
    ui().MnuTOption[2]->trigger(); // the checked item stays checked
    EXPECT_EQ(checked(), (std::array<bool, 3>{false, false, true}));
    ui().MnuTOption[1]->trigger();
    EXPECT_EQ(checked(), (std::array<bool, 3>{false, true, false}));
}

TEST_F(Copying, PointerPressesWhileTheButtonIsDown) {
    Label* label = ui().lblcolor[0];
    // The cache key identifies a pixmap's contents without comparing pixels. Equal keys after the
    // release mean the label has its earlier pointer back.
    const qint64 normal = label->cursor().pixmap().cacheKey();
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_NE(label->cursor().pixmap().cacheKey(), normal);
    EXPECT_EQ(label->cursor().hotSpot(), QPoint(4, 1));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(label->cursor().pixmap().cacheKey(), normal);
}

// Settling the case does not depend on the clipboard: the refused copy leaves the other program's
// text in place, while the page's codes still turn to lower case.
TEST_F(Copying, RefusedClipboardSkipsTheCopyButKeepsTheSettledCase) {
    platform.clipboardText = QStringLiteral("theirs");
    platform.clipboardAvailable = false;
    window->controller().setLowerOn(true);
    pressCode(0);
    EXPECT_EQ(copied(), QStringLiteral("theirs"));
    EXPECT_EQ(code(0), QStringLiteral("ffffff"));
}

TEST_F(Copying, CopyReplacesWhatTheClipboardHeld) {
    platform.clipboardText = QStringLiteral("earlier");
    pressCode(1);
    // One clear for one copy: the old contents are dropped before the new text is set.
    EXPECT_EQ(platform.clipboardClears, 1);
    EXPECT_EQ(copied(), QStringLiteral("<Font Color=\"#000000\">"));
}

TEST_F(Copying, ANoteBesideTheCopySaysWhatWasCopiedAndGoesAwayByItself) {
    // Taken before the copy, to show later that the note is a window of its own and draws nothing
    // into this one.
    const QImage before = window->grab().toImage();
    pressCode(0);
    const auto* note = window->findChild<TransientNote*>();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->isWindow());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("コピーしました")));
    EXPECT_TRUE(note->text().contains(QStringLiteral("<Body Bgcolor=")));
    EXPECT_EQ(window->grab().toImage(), before) << "the note changed the window's own pixels";
    EXPECT_FALSE(note->hasFocus());
    // The note hides by a timer, so this runs the event loop until then; the extra two seconds
    // only absorb delays. The check after the refused copy needs the note hidden by this point.
    QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), TransientNote::kShownMs + 2000);

    // A refused clipboard copied nothing, so nothing is said.
    platform.clipboardAvailable = false;
    pressCode(1);
    EXPECT_FALSE(note->isVisible());
}

using Menu = WindowTest;

TEST_F(Menu, PopupOpensOverTheListedAreasOnly) {
    // Hiding the popup before and after each press keeps one area's result from leaking into the
    // next.
    const auto opens = [this](QWidget* target, QPoint at, Qt::MouseButton button) {
        window->MnuPopup()->hide();
        QTest::mousePress(target, button, {}, at);
        QTest::mouseRelease(target, button, {}, at);
        const bool shown = window->MnuPopup()->isVisible();
        window->MnuPopup()->hide();
        return shown;
    };
    const struct {
        QWidget* target;
        QPoint at;
        bool popup;
        const char* what;
    } areas[] = {
        {window, {120, 8}, true, "window client area"},
        {ui().lbl02[0], {3, 3}, true, "background caption"},
        {ui().lbl02[1], {3, 3}, true, "role caption"},
        {ui().lblmoji[2], {5, 5}, true, "sample"},
        {ui().frmback[0], {120, 80}, true, "background frame"},
        {ui().frmback[1], {2, 85}, true, "text frame"},
        {preview(), {60, 120}, true, "preview"},
        {strip(), {12, 20}, false, "strip"},
        {ui().lblcolor[0], {10, 8}, false, "code label"},
        {ui().Lstcolor->view()->viewport(), {10, 10}, false, "history list"},
        {ui().HSrhsv[1], {60, 4}, false, "bar"},
        {ui().VSr01, {7, 150}, false, "strip scroll bar"},
        {ui().lbl01[0], {3, 3}, false, "bar caption"},
    };
    // Each area is tried with the right button, which must match the table, and with the middle
    // button, which must open nothing even where the right one does.
    for (const auto& area : areas) {
        EXPECT_EQ(opens(area.target, area.at, Qt::RightButton), area.popup) << area.what;
        EXPECT_FALSE(opens(area.target, area.at, Qt::MiddleButton)) << area.what;
    }
}

TEST_F(Menu, AlwaysOnTopTogglesThroughThePlatform) {
    ui().MnuFront->trigger();
    ui().MnuFront->trigger();
    // The size is asserted before the entries are indexed. The second member of each recorded call
    // is the requested state: on at the first trigger, off at the second.
    ASSERT_EQ(platform.topmostCalls.size(), 2u);
    EXPECT_TRUE(platform.topmostCalls[0].second);
    EXPECT_FALSE(platform.topmostCalls[1].second);
    EXPECT_FALSE(ui().MnuFront->isChecked());
}

TEST_F(Menu, HelpOpensTheFileBesideTheProgram) {
    ui().MnuHelp->trigger();
    EXPECT_EQ(platform.helpOpened, QStringList{"/opt/tintwell/tintwell.hlp"});
}

TEST_F(Menu, ExitClosesTheWindowThroughItsUnload) {
    QSignalSpy unloads(window, &frmmain::unloading);
    // Both spies are set up before the exit item is triggered, as the signals are expected during
    // that call. The program must report its end once, with exit code 0.
    QSignalSpy finished(program.get(), &Program::finished);
    ui().MnuEnd->trigger();
    EXPECT_EQ(unloads.size(), 1);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].toInt(), 0);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
