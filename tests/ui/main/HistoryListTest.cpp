/*
 * Drives the main window with simulated input to check that the history list is made only when
 * something first wants it, and that the box standing in its place paints the same pixels until
 * then. The tests read madeView(), which reports the list without making one, to see whether an
 * action made it; view() makes it. Once the list exists, the tests follow keyboard focus, the
 * focus mark and the accessibility tree to check that they meet the list and not the box.
 */
#include "WindowFixture.h"

#include "ui/main/KeyboardAccess.h"

#include <QAccessible>
#include <QApplication>
#include <QWheelEvent>

#include <functional>

namespace {

class HistoryList : public WindowTest {
protected:
    // A failed ASSERT here ends only this helper, and the calling test runs on. The wait matters
    // because keyboard focus settles only once the window is active.
    void restart() {
        start();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    ListBox* box() const { return ui().Lstcolor; }
    // The window's own focus child, which Qt remembers even while another window is active, unlike
    // QApplication::focusWidget().
    QWidget* focused() const { return window->focusWidget(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused(), key, modifiers);
    }
    static QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    QImage shown() const { return window->grab().toImage(); }
    // Draws the widget alone, over red. A pixel that one widget paints and the other leaves bare
    // therefore shows up as a difference instead of matching by chance.
    static QImage rendered(QWidget* widget) {
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        widget->render(&image);
        return image;
    }
};

TEST_F(HistoryList, TheBoxPaintsWhatTheEmptyListPaintsInAnActiveAndAnInactiveWindow) {
    // Palettes can differ between active and inactive windows, so both states are compared, each
    // on a fresh window that has no list yet.
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active window" : "inactive window");
        restart();
        QWidget other;
        if (!active) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        ASSERT_EQ(box()->madeView(), nullptr) << "the first frame makes no list";
        // Both pictures must be taken before view() is called below, because that call makes the
        // list.
        const QImage before = shown();
        const QImage standIn = rendered(box());

        QListWidget* list = box()->view();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(box()->madeView(), list);
        EXPECT_EQ(list->geometry(), box()->geometry());
        EXPECT_EQ(list->font(), box()->font());
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(rendered(list), standIn);
        EXPECT_EQ(shown(), before);
    }
}

TEST_F(HistoryList, TheListIsMadeWhenFirstWanted) {
    // Each want must make the list by itself. The loop restarts the window before each one, since
    // a list left from the previous want would let the next pass without doing anything.
    const struct {
        const char* what;
        std::function<void()> want;
    } wants[] = {
        {"the first entry",
         [this] {
             pressStrip(12, swatchRow(51));
         }},
        {"the keyboard focus",
         [this] {
             box()->setFocus(Qt::TabFocusReason);
         }},
        {"a press of the mouse",
         [this] {
             QTest::mousePress(box(), Qt::LeftButton, {}, {10, 10});
             QTest::mouseRelease(box(), Qt::LeftButton, {}, {10, 10});
         }},
        {"the wheel",
         [this] {
             const QPoint at(10, 10);
             QWheelEvent wheel(at, box()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(box(), &wheel);
         }},
        {"a screen reader",
         [this] {
             // The count is dropped on purpose: merely asking for the children has to make the
             // list.
             of(preview())->childCount();
         }},
    };
    for (const auto& want : wants) {
        SCOPED_TRACE(want.what);
        restart();
        ASSERT_EQ(box()->madeView(), nullptr);
        want.want();
        EXPECT_NE(box()->madeView(), nullptr);
    }
    EXPECT_EQ(history(), QStringList{}) << "nothing but the first want adds an entry";
}

TEST_F(HistoryList, AnEntryGoesIntoTheListMadeForIt) {
    // Swatch 51 is 1*36 + 2*6 + 3, so its red, green and blue steps of 0x33 are 1, 2 and 3:
    // 336699.
    pressStrip(12, swatchRow(51));
    ASSERT_NE(box()->madeView(), nullptr);
    EXPECT_EQ(box()->madeView()->count(), 1);
    EXPECT_EQ(box()->list(0), QStringLiteral("336699  B  51"));
    EXPECT_EQ(box()->listCount(), 1);
}

// The box's keyboard focus goes on to the list it makes: Tab stops once between the code labels
// and the bars, either way, and the list has the keys and the mark.
TEST_F(HistoryList, TabReachesTheListWhereTheBoxStands) {
    restart();
    ui().lblcolor[1]->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(box()->madeView(), nullptr);
    press(Qt::Key_Tab);
    // Read with madeView(), so a null here would mean that Tab itself made no list.
    QListWidget* list = box()->madeView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(focused(), list);
    EXPECT_TRUE(window->keyboard().focusOrder().contains(list));
    EXPECT_EQ(window->keyboard().focusMark().markedControl(), list);
    EXPECT_EQ(window->keyboard().focusMark().geometry(), list->viewport()->geometry());
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), ui().HSrhsv[0]);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), list);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), ui().lblcolor[1]);
}

TEST_F(HistoryList, APressOnTheBoxFocusesTheListAsAPressOnTheListDoes) {
    restart();
    QTest::mousePress(box(), Qt::LeftButton, {}, {20, 20});
    QTest::mouseRelease(box(), Qt::LeftButton, {}, {20, 20});
    ASSERT_NE(box()->madeView(), nullptr);
    EXPECT_EQ(focused(), box()->madeView());
}

// Screen readers meet the list in the preview's inner area where the box stands, and never the
// box; the samples there come as one group, which has no widget of its own.
TEST_F(HistoryList, ScreenReadersMeetTheListInTheBoxsPlace) {
    QAccessibleInterface* area = of(preview());
    const qsizetype place = preview()->children().indexOf(box());
    ASSERT_GE(place, 0);
    std::vector<QObject*> seen;
    // Asking for the children makes the list, so it is fetched only after this walk. The group of
    // samples has no object and is recorded as null.
    for (int i = 0; i < area->childCount(); ++i) {
        seen.push_back(area->child(i)->object());
    }
    QListWidget* list = box()->madeView();
    ASSERT_NE(list, nullptr);
    std::vector<QObject*> expected;
    bool grouped = false;
    // Builds the expected order from the widget tree: the first sample gives one null for the
    // whole group, the list takes the box's position and is skipped at its own, and the focus mark
    // is left out.
    for (QObject* child : preview()->children()) {
        if (window->sampleOf(child)) {
            if (!grouped) {
                expected.push_back(nullptr);
                grouped = true;
            }
        } else if (child->isWidgetType() && child != list && !qobject_cast<FocusMark*>(child)) {
            expected.push_back(child == box() ? static_cast<QObject*>(list) : child);
        }
    }
    EXPECT_EQ(seen, expected);

    QAccessibleInterface* history = of(list);
    EXPECT_EQ(history->role(), QAccessible::List);
    EXPECT_EQ(history->text(QAccessible::Name), QStringLiteral("履歴"));
    EXPECT_EQ(history->parent(), area);
    EXPECT_EQ(area->child(area->indexOfChild(history)), history);
    const QPoint middle = list->mapToGlobal(list->rect().center());
    EXPECT_EQ(area->childAt(middle.x(), middle.y()), history);
}

// A screen reader that starts listening walks the tree at once: the list is there from then,
// named, and in the focus order.
TEST_F(HistoryList, IsMadeWhenAScreenReaderStartsListening) {
    restart();
    ASSERT_EQ(box()->madeView(), nullptr);
    // Accessibility is switched off again before the first assertion, as a fatal failure would
    // return early and leave it on for later tests.
    QAccessible::setActive(true);
    QListWidget* list = box()->madeView();
    QAccessible::setActive(false);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->accessibleName(), QStringLiteral("履歴"));
    EXPECT_TRUE(window->keyboard().focusOrder().contains(list));
    ui().lblcolor[1]->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), list);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), ui().HSrhsv[0]);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), list);
}

} // namespace
