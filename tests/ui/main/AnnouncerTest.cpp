/*
 * Drives the main window by keyboard, mouse and controller, and checks the words the announcer
 * last told and how often its signal fired. Each test puts a signal spy on the announcer, performs
 * real input through the window's widgets, then compares the spy's count with the words read back.
 * Picks, restores and copies tell once, selections tell nothing, and bar moves tell after a pause.
 * The last test reads the same words through the accessibility tree. The window has to be active
 * before keys are sent, which the fixture waits for.
 */
#include "WindowFixture.h"

#include "ui/main/Announcer.h"
#include "ui/main/KeyboardAccess.h"

#include <QAccessible>
#include <QListWidget>
#include <QSignalSpy>

namespace {

// What a screen reader is told after each action, whichever input made it; the words are the
// window's notification's name, which is what the screen reader speaks as it shows.
class Announcements : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    Announcer& announcer() const { return window->announcer(); }
    QString told() const { return announcer().last(); }
    // Focus goes to the control first, so a handler that depends on keyboard focus sees the same
    // state as when a user has tabbed there.
    void press(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key(key), modifiers);
    }
};

TEST_F(Announcements, PicksRestoresAndCopiesAreToldInWords) {
    enum class Act {
        StripReturn,
        StripShiftReturn,
        MousePickForLink,
        HistoryReturn,
        CodeSpace,
        Css
    };
    const struct {
        Act act;
        const char* words; // nullptr: the CSS, whose words are checked apart
    } cases[] = {
        {Act::StripReturn, "背景 #0033CC、Textのコントラスト比 2.3:1 (不足)"},
        {Act::StripShiftReturn, "Text #FFFFFF、コントラスト比 8.9:1 (AAA)"},
        {Act::MousePickForLink, "Link #000000、コントラスト比 2.3:1 (不足)"},
        {Act::HistoryReturn, "背景 #0033CC、Linkのコントラスト比 2.3:1 (不足)"},
        {Act::CodeSpace, "コピーしました: #0033CC"},
        {Act::Css, nullptr},
    };
    // The cases share one window and build on each other, so their order matters: the first leaves
    // the 0033CC background that the later ratios are measured on, and the mouse pick leaves Link
    // selected, which is why the history case names Link.
    for (const auto& c : cases) {
        // A new spy for each pass counts the signals of that action alone.
        QSignalSpy spy(&announcer(), &Announcer::announced);
        switch (c.act) {
        case Act::StripReturn:
            // Swatch 10 is 0033CC: steps 0, 1 and 4 of hex 33, so 0 x 36 + 1 x 6 + 4 = 10.
            window->keyboard().moveSwatchCursor(10);
            press(ui().picmain[1], Qt::Key_Return);
            break;
        case Act::StripShiftReturn:
            window->keyboard().moveSwatchCursor(215);
            press(ui().picmain[1], Qt::Key_Return, Qt::ShiftModifier);
            break;
        case Act::MousePickForLink:
            QTest::mouseClick(ui().lblmoji[1], Qt::LeftButton, {}, QPoint(5, 5));
            // The click only selects Link as the role that the right button will colour; clearing
            // the spy leaves just the pick to be counted.
            spy.clear();
            pressStrip(12, swatchRow(0), Qt::RightButton);
            break;
        case Act::HistoryReturn: {
            QListWidget* list = ui().Lstcolor->view();
            list->setFocus();
            // Row 0 is the oldest entry, the 0033CC background picked by the first case.
            list->setCurrentRow(0);
            QTest::keyClick(list, Qt::Key_Return);
            break;
        }
        case Act::CodeSpace:
            // With tags off the label copies the bare code, so the words hold #0033CC and not a
            // whole tag.
            window->controller().setTagOn(false);
            press(ui().lblcolor[0], Qt::Key_Space);
            break;
        case Act::Css:
            window->controller().copy("page-css");
            break;
        }
        const int act = int(c.act);
        ASSERT_EQ(spy.count(), 1) << act;
        if (c.words) {
            EXPECT_EQ(told(), QString::fromUtf8(c.words)) << act;
        } else {
            // The page's CSS is too long to be told whole, so only the opening words, the closing
            // ellipsis and the lack of a line break are checked.
            EXPECT_TRUE(told().startsWith(QStringLiteral("コピーしました: "))) << act;
            EXPECT_TRUE(told().endsWith(QStringLiteral("…"))) << told().toStdString();
            EXPECT_FALSE(told().contains(QLatin1Char('\n')));
        }
    }
}

TEST_F(Announcements, SelectionsAndTheCopysLetterCaseTellNothing) {
    QSignalSpy spy(&announcer(), &Announcer::announced);
    QTest::mouseClick(ui().lblmoji[2], Qt::LeftButton, {}, QPoint(5, 5));
    press(ui().lblmoji[2], Qt::Key_Right);
    EXPECT_EQ(page().MojiIndex(), 3) << "the arrow selects the role it reaches";
    EXPECT_EQ(spy.count(), 0);
    window->controller().setLowerOn(true);
    window->controller().setTagOn(false);
    press(ui().lblcolor[1], Qt::Key_Return);
    // The count was still 0 before the case and tag settings changed, so a single signal here
    // proves that those settings told nothing either.
    ASSERT_EQ(spy.count(), 1) << "only the copy";
    EXPECT_EQ(told(), QStringLiteral("コピーしました: #00cc00"));
}

// A bar is told with its meaning, unit and code once it rests, not at every step.
TEST_F(Announcements, ABarIsToldOnceItRests) {
    QSignalSpy spy(&announcer(), &Announcer::announced);
    for (int i = 0; i < 5; ++i) {
        press(ui().HSrhsv[0], Qt::Key_Right);
    }
    EXPECT_EQ(spy.count(), 0);
    // The signal comes from a pause after the last step, so the test has to run the event loop;
    // five times the pause leaves room for a slow machine.
    ASSERT_TRUE(spy.wait(5 * Announcer::kBarPauseMs));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(told(), QStringLiteral("色相 5度、#7F453F"));
    press(ui().HSrhsv[4], Qt::Key_PageDown);
    ASSERT_TRUE(spy.wait(5 * Announcer::kBarPauseMs));
    // The hex agrees with the bar: with a top channel of 7F (127), 40 per cent saturation leaves
    // the other two at 127 x 0.6, about 76, which is 4C.
    EXPECT_EQ(told(), QStringLiteral("彩度 40パーセント、#7F4C4C"));
}

TEST_F(Announcements, TheNotificationIsTheWindowsLastChildAndReadsTheWords) {
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(window);
    QAccessibleInterface* notice = announcer().notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    // Child, index and parent must agree in both directions, since a screen reader may walk the
    // tree either way; being last, the notice shifts no other child's index.
    EXPECT_EQ(main->child(main->childCount() - 1), notice);
    EXPECT_EQ(main->indexOfChild(notice), main->childCount() - 1);
    EXPECT_EQ(notice->parent(), main);
    EXPECT_TRUE(notice->state().invisible) << "nothing told yet";
    // A pick makes the announcer tell something, which both fills the notice's name and ends its
    // invisible state.
    pressStrip(12, swatchRow(51));
    EXPECT_EQ(notice->text(QAccessible::Name), told());
    EXPECT_FALSE(notice->state().invisible);
}

} // namespace
