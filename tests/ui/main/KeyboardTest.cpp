/*
 * Sends key presses to whichever control has the focus and checks that the window can be worked
 * without a mouse: moving through the strip, samples, code labels, history and bars, picking,
 * copying, restoring and opening the menu. Where a mouse action does the same job, its result is
 * the measure. The fixture starts a fresh, active window for each test, and tabOrder() gives the
 * order of controls that the Tab counts in the tests rely on. The tests also check the focus mark,
 * which appears after the first key press and must stay inside the control it marks.
 */
#include "WindowFixture.h"

#include "colour/Palette.h"
#include "colour/clshsv.h"
#include "ui/main/KeyboardAccess.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>

#include <vector>

namespace {

// The window as a user sees it after a pick: codes, colours, bars, roles and history.
struct Seen {
    QString codes[2];
    int32_t background;
    std::array<int32_t, 4> samples;
    std::array<int, 6> bars;
    std::array<std::string, 4> moji;
    int role;
    QStringList history;
    // Counted from the moment the spy was built, so two runs compare fairly only if their spies
    // start at the same step.
    int repaints;
    int changeSkip;

    // Compares member by member, so a field added to the struct joins the comparison without
    // further work.
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument lookup and prints it on a mismatch. It leaves out the
// background, samples, bars, role colours and skip flag, so two values that print alike can still
// be unequal.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << seen.codes[0].toStdString() << "/" << seen.codes[1].toStdString() << " role "
         << seen.role << " history " << seen.history.join(QStringLiteral(", ")).toStdString()
         << " repaints " << seen.repaints;
}

class Keyboard : public WindowTest {
protected:
    void SetUp() override { restart(); }

    // A fresh program whose window has the keyboard, as the user's window manager gives it.
    void restart() {
        start();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QWidget* focused() const { return window->focusWidget(); }
    KeyboardAccess& keys() const { return window->keyboard(); }
    // A key as the user presses it: to the control with the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
        // The focus is looked up again for each repeat. That is what lets tab(7) walk seven
        // controls instead of sending seven Tabs to the first one.
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(focused(), Qt::Key(key), modifiers);
        }
    }
    void tab(int times) { press(Qt::Key_Tab, Qt::NoModifier, times); }

    Seen seen(const QSignalSpy& repaints) const {
        // Filled by position in the order the fields are declared, so a field inserted in the
        // middle of Seen must be inserted here too. The samples and bars start empty and are
        // filled by the loops below.
        Seen s{{code(0), code(1)},   ui().picmain[0]->backColor(), {},        {},
               page().MojiColor(),   page().MojiIndex(),           history(), int(repaints.count()),
               access().ChangeSkip()};
        for (int i = 0; i < 4; ++i) {
            s.samples[i] = ui().lblmoji[i]->foreColor();
        }
        for (int i = 0; i < 6; ++i) {
            s.bars[i] = ui().HSrhsv[i]->value();
        }
        return s;
    }

    // The rows of the strip the preview shows: VSr01's value and the 301 below.
    bool swatchShows(int k) const {
        // Swatch k covers rows 13k+2 to 13k+11, and all ten must lie in view. At scroll 0 the last
        // visible row is 300: swatch 22 ends at 297 and fits, swatch 23 ends at 310 and does not.
        // The strip's own position is checked as well, so a scroll value that never moved the
        // strip fails.
        const int top = ui().VSr01->value();
        return 13 * k + 2 >= top && 13 * k + 11 <= top + 300 &&
               ui().picmain[1]->y() == -ui().VSr01->value();
    }

    std::vector<QWidget*> tabOrder() const {
        // Fourteen stops: the strip at 0, samples at 1 to 4, code labels at 5 and 6, the list at 7
        // and the bars at 8 to 13. The Tab counts in the tests are these indexes, counted from the
        // strip. Calling this makes the history list if there is none yet.
        std::vector<QWidget*> order{ui().picmain[1]};
        order.insert(order.end(), ui().lblmoji.begin(), ui().lblmoji.end());
        order.insert(order.end(), ui().lblcolor.begin(), ui().lblcolor.end());
        order.push_back(ui().Lstcolor->view());
        order.insert(order.end(), ui().HSrhsv.begin(), ui().HSrhsv.end());
        return order;
    }
};

TEST_F(Keyboard, TheStripHasTheFocusWhenTheWindowOpens) {
    // Asks the application and not the window, so it holds only if the keyboard really is with the
    // strip.
    EXPECT_EQ(QApplication::focusWidget(), ui().picmain[1]);
    EXPECT_EQ(ui().VSr01->focusPolicy(), Qt::NoFocus);
}

TEST_F(Keyboard, TabCyclesThroughEveryControlAndShiftTabBack) {
    const std::vector<QWidget*> order = tabOrder();
    ASSERT_EQ(order.size(), 14u);
    // The last round takes 14 % 14 = 0, so the fourteenth Tab must wrap round to the strip.
    for (size_t i = 1; i <= order.size(); ++i) {
        tab(1);
        EXPECT_EQ(focused(), order[i % order.size()]) << i << " Tabs";
    }
    // Tests i before lowering it, so the unsigned index visits 13 down to 0 and stops without
    // wrapping. It ends on the strip, from where five Tabs reach the first code label.
    for (size_t i = order.size(); i-- > 0;) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), order[i]) << "Shift+Tab back to " << i;
    }
    tab(5);
    EXPECT_EQ(focused(), ui().lblcolor[0]);
    tab(1);
    EXPECT_EQ(focused(), ui().lblcolor[1]);
}

// One move and the state expected after it. The steps run on from each other in a single window,
// so changing one shifts what the later ones start from.
struct CursorStep {
    int key;
    int times;
    int cursor;
    int scroll; // -1: wherever it shows
};

TEST_F(Keyboard, StripKeysMoveTheCursorAndScrollItIntoView) {
    // A page is eight swatches, so PageDown takes 1 to 9, and moves past an end stop there: 30
    // PageUps from 215 end at 0, and 27 PageDowns from 0 end at 215. The scroll changes only when
    // the cursor leaves the view: PageUp from 47 to 39 stays at 325, while going up to 24, whose
    // first row is 314, brings it to 312.
    const CursorStep steps[] = {
        {Qt::Key_Up, 1, 0, 0},        {Qt::Key_Down, 1, 1, 0},
        {Qt::Key_PageDown, 1, 9, 0},  {Qt::Key_Down, 13, 22, 0},
        {Qt::Key_Down, 1, 23, 13},    {Qt::Key_PageDown, 3, 47, 325},
        {Qt::Key_PageUp, 1, 39, 325}, {Qt::Key_Up, 15, 24, 312},
        {Qt::Key_End, 1, 215, 2508},  {Qt::Key_Down, 1, 215, 2508},
        {Qt::Key_PageUp, 30, 0, 0},   {Qt::Key_End, 1, 215, 2508},
        {Qt::Key_Home, 1, 0, 0},      {Qt::Key_PageDown, 27, 215, 2508},
    };
    for (const CursorStep& step : steps) {
        press(step.key, Qt::NoModifier, step.times);
        EXPECT_EQ(keys().swatchCursor(), step.cursor) << step.key << " x" << step.times;
        EXPECT_EQ(ui().VSr01->value(), step.scroll) << step.key << " x" << step.times;
        EXPECT_TRUE(swatchShows(step.cursor)) << step.cursor;
    }
    EXPECT_EQ(history(), QStringList()) << "moving picks nothing";
}

// The moves start with the cursor at swatch 0 and must end on the given swatch. For "Space" that
// is 0 + 8 + 8 - 1 = 15. The button is the mouse press that the key has to match.
struct KeyPick {
    const char* what;
    std::vector<int> moves;
    int key;
    Qt::KeyboardModifiers modifiers;
    int swatch;
    Qt::MouseButton button;
    int roleFirst; // the sample clicked first
};

// A keyboard pick must leave the window exactly as a press on the same swatch does.
TEST_F(Keyboard, StripPicksMatchTheMousePick) {
    const KeyPick picks[] = {
        {"Return", {Qt::Key_Down, Qt::Key_Down}, Qt::Key_Return, {}, 2, Qt::LeftButton, 0},
        {"Enter", {Qt::Key_End}, Qt::Key_Enter, Qt::KeypadModifier, 215, Qt::LeftButton, 0},
        {"Space",
         {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Up},
         Qt::Key_Space,
         {},
         15,
         Qt::LeftButton,
         0},
        {"Shift+Return", {Qt::Key_Down}, Qt::Key_Return, Qt::ShiftModifier, 1, Qt::RightButton, 0},
        {"Shift+Return for Vlink",
         {Qt::Key_End, Qt::Key_PageUp},
         Qt::Key_Return,
         Qt::ShiftModifier,
         207,
         Qt::RightButton,
         2},
        {"Shift+Space",
         {Qt::Key_PageDown},
         Qt::Key_Space,
         Qt::ShiftModifier,
         8,
         Qt::RightButton,
         1},
    };
    for (const KeyPick& pick : picks) {
        // The same pick twice over, so the second adds no entry.
        QTest::mouseClick(ui().lblmoji[pick.roleFirst], Qt::LeftButton, {}, QPoint(5, 5));
        ui().picmain[1]->setFocus();
        // Built after the role is clicked, so only repaints caused by the picks are counted. The
        // keyboard run builds its spy at the same step.
        QSignalSpy mouseRepaints(window, &frmmain::backgroundRepainted);
        for (int i = 0; i < 2; ++i) {
            pressStrip(12, swatchRow(pick.swatch), pick.button);
            ASSERT_TRUE(nextFrame());
        }
        // Kept by value, because the restart below begins the keyboard run on a fresh window.
        const Seen byMouse = seen(mouseRepaints);

        restart();
        QTest::mouseClick(ui().lblmoji[pick.roleFirst], Qt::LeftButton, {}, QPoint(5, 5));
        ui().picmain[1]->setFocus();
        QSignalSpy keyRepaints(window, &frmmain::backgroundRepainted);
        for (int move : pick.moves) {
            press(move);
        }
        // Stops here if the moves went astray, so that a wrong cursor is not reported as a wrong
        // pick.
        ASSERT_EQ(keys().swatchCursor(), pick.swatch) << pick.what;
        for (int i = 0; i < 2; ++i) {
            press(pick.key, pick.modifiers);
            ASSERT_TRUE(nextFrame());
        }
        EXPECT_EQ(seen(keyRepaints), byMouse) << pick.what;
        EXPECT_EQ(focused(), ui().picmain[1]) << pick.what;
        // Gives the next mouse run a fresh window, free of the history and colours this pick left.
        restart();
    }
}

TEST_F(Keyboard, AMousePickMovesTheCursorWithoutScrolling) {
    pressStrip(20, swatchRow(51));
    const int scroll = ui().VSr01->value();
    EXPECT_EQ(keys().swatchCursor(), 51);
    EXPECT_EQ(ui().VSr01->value(), scroll);
    pressStrip(5, swatchRow(60)); // the left columns pick nothing and move nothing
    EXPECT_EQ(keys().swatchCursor(), 51);
    // Down must go on from the swatch picked by mouse, so Return picks 52 and not a neighbour of
    // an older cursor.
    ui().picmain[1]->setFocus();
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(code(0), QString::fromStdString(paletteFields(PaletteRecord(52)).code));
}

// Strip pixels of the preview that differ between two grabs, in strip coordinates.
std::vector<QPoint> changedStripPixels(const QImage& before, const QImage& after, int scroll) {
    // Row and column are read as image pixels, which equal strip pixels only at a scale of 1.
    // Adding the scroll turns a preview row into a strip row: row 5 at scroll 13 is strip row 18.
    // Only columns 0 to 27 are compared, so changes to the samples beside the strip do not count.
    std::vector<QPoint> changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < 28; ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                changed.emplace_back(x, y + scroll);
            }
        }
    }
    return changed;
}

TEST_F(Keyboard, TheFocusMarkShowsOnlyOnceAKeyIsPressedAndOnlyInsideTheSwatch) {
    QWidget* preview = ui().picmain[0]->client();
    const QImage atStart = preview->grab().toImage();
    // A copy of the pixels, compared after the marks have been shown, to prove that the mark lies
    // over the strip and is never drawn into its image.
    const std::vector<uint32_t> stripImage = ui().picmain[1]->image().bits;
    EXPECT_FALSE(keys().focusMark().isVisible());
    // The right button picks a text colour and leaves the background alone, so the strip can still
    // be compared with the first grab at the end.
    pressStrip(12, swatchRow(3), Qt::RightButton);
    EXPECT_FALSE(keys().focusMark().isVisible()) << "the mouse shows no mark";

    // Shift by itself is enough to bring up the mark, and it neither moves the cursor nor picks.
    press(Qt::Key_Shift);
    ASSERT_TRUE(keys().focusMark().isVisible());
    EXPECT_EQ(keys().focusMark().markedControl(), ui().picmain[1]);
    // Swatch 22 is the last to fit at scroll 0 and 23 the first that needs scrolling; 0 and 215
    // are the two ends.
    for (int k : {0, 1, 22, 23, 100, 215}) {
        keys().moveSwatchCursor(k);
        const int scroll = ui().VSr01->value();
        const QImage marked = preview->grab().toImage();
        // Dropping the focus hides the mark while the scroll stays put, so the two grabs differ
        // only by the mark. The focus is given back before the next swatch.
        ui().picmain[1]->clearFocus();
        const QImage unmarked = preview->grab().toImage();
        ui().picmain[1]->setFocus();
        const std::vector<QPoint> changed = changedStripPixels(unmarked, marked, scroll);
        EXPECT_FALSE(changed.empty()) << "swatch " << k << " shows no mark";
        for (const QPoint& pixel : changed) {
            EXPECT_GE(pixel.x(), 7) << "swatch " << k;
            EXPECT_LE(pixel.x(), 27) << "swatch " << k;
            EXPECT_GE(pixel.y(), 13 * k + 2) << "swatch " << k;
            EXPECT_LE(pixel.y(), 13 * k + 11) << "swatch " << k;
        }
    }
    EXPECT_EQ(ui().picmain[1]->image().bits, stripImage) << "the persistent image changed";

    // Returns the scroll to 0, so that the last grab lines up row for row with the one taken at
    // the start.
    keys().moveSwatchCursor(0);
    tab(1);
    EXPECT_EQ(keys().focusMark().markedControl(), ui().lblmoji[0]);
    // The mark's geometry is in the coordinates of the control it marks, which is why it is
    // compared with rect() and not with geometry().
    EXPECT_TRUE(ui().lblmoji[0]->rect().contains(keys().focusMark().geometry()));
    const QImage elsewhere = preview->grab().toImage();
    EXPECT_TRUE(changedStripPixels(atStart, elsewhere, 0).empty())
        << "the strip keeps a mark after the focus left it";
}

// Two pixels wide, black on light colours and white on dark ones.
TEST_F(Keyboard, TheMarkIsTwoPixelsInTheColourThatStandsOutMost) {
    // Swatches 0 and 215 are black and white, 5 is blue, 30 green, 36 the darkest red above black
    // and 180 full red. The mark is white on black, blue and dark red, and black on the others.
    const struct {
        int swatch;
        QRgb mark;
    } cases[] = {{0, qRgb(255, 255, 255)}, {215, qRgb(0, 0, 0)},      {5, qRgb(255, 255, 255)},
                 {30, qRgb(0, 0, 0)},      {36, qRgb(255, 255, 255)}, {180, qRgb(0, 0, 0)}};
    press(Qt::Key_Home);
    for (const auto& c : cases) {
        keys().moveSwatchCursor(c.swatch);
        ASSERT_EQ(keys().focusMark().markedControl(), ui().picmain[1]);
        EXPECT_EQ(keys().focusMark().colour().rgb(), c.mark) << "swatch " << c.swatch;
        // The cast is needed because grab() is not const while the accessor hands out a const
        // reference.
        const QImage drawn = const_cast<FocusMark&>(keys().focusMark()).grab().toImage();
        const int middle = drawn.height() / 2;
        // On the middle row only the two upright sides of the frame are crossed, so the outer two
        // columns at each side show its thickness.
        for (int x : {0, 1, drawn.width() - 2, drawn.width() - 1}) {
            EXPECT_EQ(drawn.pixel(x, middle), c.mark) << "swatch " << c.swatch << " column " << x;
        }
    }
    // On a sample it stands out from the page.
    pressStrip(12, swatchRow(0));
    // The pick just made turned the background to 000000, hence white; the pick of swatch 215
    // below turns it to FFFFFF and the mark to black.
    ui().lblmoji[0]->setFocus();
    EXPECT_EQ(keys().focusMark().colour().rgb(), qRgb(255, 255, 255));
    pressStrip(12, swatchRow(215));
    EXPECT_EQ(keys().focusMark().colour().rgb(), qRgb(0, 0, 0)) << "follows the background";
}

TEST_F(Keyboard, TheMarkFollowsTheFocusIntoEveryControl) {
    press(Qt::Key_Shift);
    for (QWidget* control : tabOrder()) {
        EXPECT_EQ(keys().focusMark().markedControl(), control)
            << control->objectName().toStdString();
        EXPECT_TRUE(control->rect().contains(keys().focusMark().geometry()))
            << control->objectName().toStdString();
        tab(1);
    }
}

TEST_F(Keyboard, ArrowsMoveAmongTheSamplesAndSpaceOrReturnSelects) {
    tab(1);
    ASSERT_EQ(focused(), ui().lblmoji[0]);
    // Right and Down go forward, Left and Up go back, and both wrap: Right from sample 3 gives 0
    // and Left from 0 gives 3. Each row starts where the one before it ended.
    const struct {
        int key;
        int sample;
    } moves[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Right, 0},
                 {Qt::Key_Left, 3},  {Qt::Key_Up, 2},   {Qt::Key_Left, 1}, {Qt::Key_Up, 0}};
    for (const auto& move : moves) {
        press(move.key);
        EXPECT_EQ(focused(), ui().lblmoji[move.sample]) << move.key;
    }
    EXPECT_EQ(page().MojiIndex(), 0) << "moving selects nothing";

    // The codes are the colours these roles have before anything is picked for them, so the second
    // label has to switch to the newly selected role.
    const struct {
        int key;
        int sample;
        const char* name;
        const char* code;
    } selections[] = {{Qt::Key_Space, 2, "Vlink", "CC0000"},
                      {Qt::Key_Return, 3, "Alink", "00CC00"},
                      {Qt::Key_Enter, 1, "Link", "0000FF"}};
    for (const auto& selection : selections) {
        ui().lblmoji[selection.sample]->setFocus();
        press(selection.key);
        EXPECT_EQ(page().MojiIndex(), selection.sample);
        EXPECT_EQ(ui().lbl02[1]->caption(), QString::fromLatin1(selection.name));
        EXPECT_EQ(code(1), QString::fromLatin1(selection.code));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ui().lblmoji[i]->borderStyle(), i == selection.sample ? 1 : 0);
        }
    }
}

TEST_F(Keyboard, SpaceOrReturnOnACodeLabelCopiesAsAPressDoes) {
    // With the tag off, a copy takes one colour with its # sign; with lower case on, it is written
    // in small letters.
    window->controller().setTagOn(false);
    window->controller().setLowerOn(true);
    // Swatch 148 is 4*36 + 0*6 + 4, so red and blue are four steps of 0x33 and green is none:
    // CC00CC.
    pressStrip(12, swatchRow(148), Qt::RightButton); // CC00CC for Text
    pressStrip(12, swatchRow(51));                   // 336699
    // Taken before any copy, as the picture each label's pointer must show once the key has been
    // handled.
    const QImage normalPointer = ui().imgmouse[0].pixmap().toImage();
    const struct {
        int label;
        int key;
        const char* copied;
    } copies[] = {{1, Qt::Key_Space, "#cc00cc"},
                  {0, Qt::Key_Return, "#336699"},
                  {0, Qt::Key_Enter, "#336699"}};
    for (const auto& copy : copies) {
        // Cleared each time because Return and Enter on the first label copy the same text, and a
        // leftover from one would hide a failure of the other.
        platform.clipboardText.clear();
        ui().lblcolor[copy.label]->setFocus();
        press(copy.key);
        EXPECT_EQ(platform.clipboardText, QString::fromLatin1(copy.copied));
        EXPECT_EQ(code(0), QStringLiteral("336699"));
        EXPECT_EQ(code(1), QStringLiteral("cc00cc")) << "the case settles on both labels";
        EXPECT_EQ(page().MojiColor()[2], "cc0000");
        EXPECT_EQ(ui().lblcolor[copy.label]->cursor().pixmap().toImage(), normalPointer);
    }
    window->controller().setTagOn(true);
    window->controller().setLowerOn(false);
    // The focus is still on the first label from the last round, and with the tag on, its key
    // copies all five colours and not just its own.
    press(Qt::Key_Space);
    EXPECT_EQ(platform.clipboardText,
              QStringLiteral("<Body Bgcolor=\"#336699\" Text=\"#CC00CC\" Link=\"#0000FF\" "
                             "Vlink=\"#CC0000\" Alink=\"#00CC00\">"));
    EXPECT_EQ(code(1), QStringLiteral("CC00CC"));
}

TEST_F(Keyboard, ReturnOnTheHistoryRestoresAsADoubleClickDoes) {
    pressStrip(12, swatchRow(51)); // 336699
    pressStrip(12, swatchRow(0));  // 000000
    ui().picmain[1]->setFocus();
    // Seven Tabs from the strip reach the list, whose first entry is already current.
    tab(7);
    ASSERT_EQ(focused(), ui().Lstcolor->view());
    EXPECT_EQ(ui().Lstcolor->listIndex(), 0);
    press(Qt::Key_Return);
    // One step off the picked 336699, because the entry comes back through whole-number bars. The
    // colour gives hue 210, saturation 67 and value 60; red then becomes 153 * (1 - 0.67) = 50.49,
    // which ends as 50, or 0x32.
    EXPECT_EQ(code(0), QStringLiteral("326699"));
    EXPECT_EQ(bars(0), (std::array<int, 3>{210, 67, 60}));
    press(Qt::Key_Down);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(code(0), QStringLiteral("000000"));
    // Restoring adds no entry, so only the two picks are listed.
    EXPECT_EQ(history().size(), 2);
    EXPECT_EQ(focused(), ui().Lstcolor->view());
}

QString codeOf(int h, int s, int v) {
    // Uses the program's own conversion, so a match shows that label and bars agree, not that the
    // conversion itself is right. The last three arguments receive the hex parts.
    int32_t H = h, S = s, V = v;
    std::string Rh, Gh, Bh;
    clshsv().colorRGB_set(H, S, V, Rh, Gh, Bh);
    return QString::fromStdString(codeFromHexParts(Rh, Gh, Bh));
}

struct BarKey {
    int key;
    int value;
};

TEST_F(Keyboard, BarKeysStepPageAndReachTheEnds) {
    // Bars 0 to 2 belong to the background and 3 to 5 to the text colour; bar i is 8 + i Tabs from
    // the strip.
    for (int i = 0; i < 6; ++i) {
        ui().picmain[1]->setFocus();
        tab(8 + i);
        ScrollBar* bar = ui().HSrhsv[i];
        ASSERT_EQ(focused(), bar) << i;
        const int maximum = bar->maximum();
        const int start = 50;
        bar->setValue(start);
        // The keys follow on from one another: from 50 up to 52, back to 50, a page of ten up and
        // two down to 40, then both ends. Right at the maximum and Left at 0 must leave the value
        // alone.
        const BarKey keys[] = {
            {Qt::Key_Right, start + 1},
            {Qt::Key_Up, start + 2},
            {Qt::Key_Left, start + 1},
            {Qt::Key_Down, start},
            {Qt::Key_PageUp, start + 10},
            {Qt::Key_PageDown, start},
            {Qt::Key_PageDown, start - 10},
            {Qt::Key_End, maximum},
            {Qt::Key_Right, maximum},
            {Qt::Key_Home, 0},
            {Qt::Key_Left, 0},
            {Qt::Key_PageUp, 10},
        };
        for (const BarKey& key : keys) {
            QSignalSpy repaints(window, &frmmain::backgroundRepainted);
            const int before = bar->value();
            press(key.key);
            EXPECT_EQ(bar->value(), key.value) << "bar " << i << " key " << key.key;
            // One update per change, none at the release, and no flag left behind.
            ASSERT_TRUE(nextFrame());
            // Reads as (i < 3 && changed) ? 1 : 0. A text bar never repaints the background, and a
            // key pressed at an end causes no repaint.
            EXPECT_EQ(repaints.count(), i < 3 && key.value != before ? 1 : 0)
                << "bar " << i << " key " << key.key;
            EXPECT_EQ(access().ChangeSkip(), 0);
            const int first = i < 3 ? 0 : 3;
            const std::array<int, 3> hsv = bars(first);
            if (key.value != before) {
                EXPECT_EQ(code(i < 3 ? 0 : 1), codeOf(hsv[0], hsv[1], hsv[2]))
                    << "bar " << i << " key " << key.key;
            }
        }
    }
}

TEST_F(Keyboard, MenuKeyAndShiftF10OpenThePopupOverTheFocusedControl) {
    // Puts the cursor away from the start, so the strip's popup has to open at the marked swatch
    // and not at a fixed place.
    keys().moveSwatchCursor(30);
    for (QWidget* control : tabOrder()) {
        control->setFocus();
        // One bar is opened with Shift+F10 and the other controls with the Menu key, which covers
        // both ways in a single pass.
        const bool menuKey = control != ui().HSrhsv[2];
        press(menuKey ? Qt::Key_Menu : Qt::Key_F10, menuKey ? Qt::NoModifier : Qt::ShiftModifier);
        const QString name = control->objectName();
        ASSERT_TRUE(window->MnuPopup()->isVisible()) << name.toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), window->MnuPopup()) << name.toStdString();
        const QPoint place = control->mapToGlobal(keys().markRect(control).center());
        EXPECT_EQ(window->MnuPopup()->pos(), place) << name.toStdString();
        // The first item becomes current, so Return works; its submenu is not open yet.
        QTRY_COMPARE_WITH_TIMEOUT(window->MnuPopup()->activeAction(),
                                  window->MnuPopup()->actions().first(), 2000);
        EXPECT_FALSE(window->MnuSetting()->isVisible());
        QTest::keyClick(window->MnuPopup(), Qt::Key_Escape);
        EXPECT_FALSE(window->MnuPopup()->isVisible()) << name.toStdString();
        // Closing the menu must leave the focus where it was, or the user would lose their place.
        EXPECT_EQ(focused(), control);
    }
}

TEST_F(Keyboard, ReturnInTheKeyboardMenuChoosesAnOption) {
    const bool tagOn = ui().MnuTag->isChecked();
    press(Qt::Key_Menu);
    // The first item becomes current a little after the popup opens, and Return sent before then
    // would have nothing to choose.
    QTRY_VERIFY_WITH_TIMEOUT(window->MnuPopup()->activeAction(), 2000);
    QTest::keyClick(window->MnuPopup(), Qt::Key_Return);
    ASSERT_TRUE(window->MnuSetting()->isVisible());
    EXPECT_EQ(window->MnuSetting()->activeAction(), ui().MnuTag);
    QTest::keyClick(window->MnuSetting(), Qt::Key_Return);
    // Compared with the state read at the start, so the test holds whichever way the option
    // begins.
    EXPECT_NE(ui().MnuTag->isChecked(), tagOn);
    EXPECT_FALSE(window->MnuPopup()->isVisible());
}

// The Menu key reaches X11 programs also as a context menu event; a scroll bar would answer it
// with its own menu.
TEST_F(Keyboard, AKeyboardContextMenuEventOpensOnlyTheProgramsMenu) {
    // The box is sent the event itself, although its keyboard focus goes on to the list it makes.
    const std::vector<QWidget*> controls{ui().HSrhsv[4], ui().Lstcolor, ui().picmain[1]};
    for (QWidget* control : controls) {
        control->setFocus();
        const QPoint at(2, 2);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &event);
        EXPECT_EQ(QApplication::activePopupWidget(), window->MnuPopup());
        // The event that follows a handled Menu key press opens nothing more.
        QContextMenuEvent again(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &again);
        EXPECT_EQ(QApplication::activePopupWidget(), window->MnuPopup());
        // Hidden by hand so that the next control starts with no popup open, and a menu seen there
        // must be its own.
        window->MnuPopup()->hide();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

} // namespace
