/*
 * Plays an erratic user of the main window: each call of act() draws one weighted action, sends it
 * mostly as Qt test events, follows or closes any popup it opened, and returns a line of text for
 * the log. All choices come from one generator seeded in the constructor, so adding, removing or
 * reordering a draw changes every later action of a seed. Faults seen during an action are left in
 * problem_ until takeProblem collects them. The About box is answered separately, by an event
 * filter that reacts when it is shown.
 */
#include "RandomUser.h"
#include "frmmainTestAccess.h"

#include "FakePlatform.h"
#include "FakeScreenPicker.h"
#include "app/frmabout.h"
#include "ui/main/frmmain.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <array>
#include <utility>

namespace {

// A widget without a name is described through its parents up to the first one that has a name, so
// an unnamed QWidget inside "frame" becomes "frame>QWidget".
QString describe(const QWidget* widget) {
    if (!widget->objectName().isEmpty()) {
        return widget->objectName();
    }
    const QWidget* parent = widget->parentWidget();
    return (parent ? describe(parent) + QStringLiteral(">") : QString()) +
           QString::fromLatin1(widget->metaObject()->className());
}

QString at(QPoint point) {
    return QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
}

QString buttonName(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return QStringLiteral("left");
    case Qt::RightButton:
        return QStringLiteral("right");
    case Qt::MiddleButton:
        return QStringLiteral("middle");
    // Only the four buttons listed in pressAndRelease arrive here, so the default stands for the
    // back button.
    default:
        return QStringLiteral("back");
    }
}

// Asks the style where the thumb is drawn, in the bar's own coordinates. The option is filled by
// hand because QScrollBar's own function for it is protected; the range, position and page step
// decide the thumb's place and length.
QRect thumbRect(QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal) {
        // Styles read the direction from this state flag as well as from the orientation, so both
        // have to agree.
        option.state |= QStyle::State_Horizontal;
    }
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        bar);
}

std::string text(const QString& description) {
    return description.toStdString();
}

} // namespace

RandomUser::RandomUser(frmmain& window, frmabout& about, FakePlatform& platform, uint32_t seed)
    : window_(window), about_(about), platform_(platform), random_(seed) {
    // The places that random presses aim at. The pointers are borrowed from the window, which must
    // outlive this object, and their order matters: a target is drawn by index, so reordering them
    // changes what a seed does.
    targets_ = {&window_, controlsOf(window_).Lstcolor->view()->viewport(),
                controlsOf(window_).VSr01, controlsOf(window_).picmain[0]->client(),
                controlsOf(window_).picmain[1]->client()};
    for (int i = 0; i < 2; ++i) {
        targets_.push_back(controlsOf(window_).lbl02[i]);
        targets_.push_back(controlsOf(window_).lblcolor[i]);
        targets_.push_back(controlsOf(window_).frmback[i]);
    }
    for (Label* sample : controlsOf(window_).lblmoji) {
        targets_.push_back(sample);
    }
    for (ScrollBar* bar : controlsOf(window_).HSrhsv) {
        targets_.push_back(bar);
    }
    for (Label* caption : controlsOf(window_).lbl01) {
        targets_.push_back(caption);
    }
    // Lets eventFilter see the box being shown, whichever action opened it.
    about_.installEventFilter(this);
}

// Both ends are included, and low must not exceed high. The standard leaves the distribution's
// method to the library, so a seed repeats its run only with the same standard library.
int RandomUser::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool RandomUser::chance(int percent) {
    // The draw is one of 0 to 99, so 15 is met by 0 to 14; 0 never succeeds and 100 always does.
    return uniform(0, 99) < percent;
}

std::string RandomUser::takeProblem() {
    // Empties problem_ while handing it over, so a problem is reported for one action only.
    return std::exchange(problem_, std::string());
}

// Runs one complete user action, from giving the window the focus to closing what was opened. The
// next action, and the check between them, can therefore count on no popup being left over.
std::string RandomUser::act() {
    using Action = std::string (RandomUser::*)();
    struct Choice {
        int weight;
        Action action;
    };
    static const std::array<Choice, 15> kChoices{{
        {24, &RandomUser::click},
        {12, &RandomUser::drag},
        {10, &RandomUser::doubleClick},
        {8, &RandomUser::doubleClickHistory},
        {3, &RandomUser::hover},
        {8, &RandomUser::dragBarByValue},
        {8, &RandomUser::dragThumb},
        {12, &RandomUser::pressKey},
        {12, &RandomUser::useKeyboard},
        {4, &RandomUser::keyboardMenu},
        {4, &RandomUser::turnWheel},
        {9, &RandomUser::triggerMenu},
        {2, &RandomUser::toggleClipboard},
        {8, &RandomUser::endScreenPick},
        {1, &RandomUser::toggleScreenPicker},
    }};
    // The weights are summed rather than assumed to make 100; they now come to 125, so a click has
    // 24 chances in 125.
    int total = 0;
    for (const Choice& choice : kChoices) {
        total += choice.weight;
    }
    // As a window manager gives the window the focus back once the About box has closed.
    if (!window_.isActiveWindow()) {
        window_.activateWindow();
        QCoreApplication::processEvents();
    }
    int pick = uniform(0, total - 1);
    std::string done;
    for (const Choice& choice : kChoices) {
        // Walks down the table, taking off each weight that is passed. A pick of 30 is not below
        // click's 24, leaves 6, and 6 is below 12, so the action is a drag.
        if (pick < choice.weight) {
            done = (this->*choice.action)();
            break;
        }
        pick -= choice.weight;
    }
    // Queued events are handled before followPopup looks, so that a popup they bring up is
    // noticed. Closing comes last, since followPopup needs the menu still open.
    QCoreApplication::processEvents();
    done += followPopup();
    closePopups();
    return done;
}

// Returns the part of a widget that its ancestors leave in view, in window coordinates. The widget
// must be the window or lie inside it, because the loop climbs until it meets the window.
QRect RandomUser::visibleRect(QWidget* widget) const {
    QRect visible(widget->mapTo(&window_, QPoint(0, 0)), widget->size());
    for (QWidget* child = widget; child != &window_; child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        // Each ancestor clips in turn. In a parent 50 high at the window's top, a child 100 high
        // placed at -40 covers -40 to 59 and keeps rows 0 to 49.
        visible &= QRect(parent->mapTo(&window_, QPoint(0, 0)), parent->size());
    }
    return visible;
}

QPoint RandomUser::randomWindowPoint() {
    QRect area = window_.rect();
    // One time in four any point of the window will do. Otherwise a target's visible part is used,
    // or again the whole window when that target is scrolled or clipped out of view.
    if (!chance(25)) {
        const QRect visible = visibleRect(targets_[uniform(0, int(targets_.size()) - 1)]);
        if (!visible.isEmpty()) {
            area = visible;
        }
    }
    // QRect's right and bottom are the last pixels inside, which suits the inclusive draw. The
    // braces also fix the order: x is drawn before y.
    return {uniform(area.left(), area.right()), uniform(area.top(), area.bottom())};
}

// The widget that a real press at this window point reaches; Qt passes it up from there.
QWidget* RandomUser::receiverAt(QPoint windowPoint, QPoint& local) const {
    QWidget* child = window_.childAt(windowPoint);
    // Where no child lies under the point, the window itself takes the press.
    QWidget* receiver = child ? child : &window_;
    local = receiver->mapFrom(&window_, windowPoint);
    return receiver;
}

// Somewhere the pointer may go while a button is held: mostly on the window, now and then off it.
QPoint RandomUser::nearby(QWidget* widget) {
    // Drawn in window coordinates with 30 pixels to spare on each side and then mapped, so the
    // result may be negative or beyond the widget's size.
    const QPoint windowPoint(uniform(-30, window_.width() + 30),
                             uniform(-30, window_.height() + 30));
    return widget->mapFrom(&window_, windowPoint);
}

QScrollBar* RandomUser::randomBar() {
    // Seven equal chances: 0 to 5 are the HSrhsv bars and 6 is the strip's bar.
    const int index = uniform(0, 6);
    return index == 6 ? static_cast<QScrollBar*>(controlsOf(window_).VSr01)
                      : controlsOf(window_).HSrhsv[index];
}

std::string RandomUser::pressAndRelease(bool drag) {
    static constexpr std::array<std::pair<int, Qt::MouseButton>, 4> kButtons{{
        {45, Qt::LeftButton},
        {30, Qt::RightButton},
        {20, Qt::MiddleButton},
        {5, Qt::BackButton},
    }};
    // Unlike the weights in act(), these must add up to 100 to match this draw. A pick of 80 loses
    // 45 and then 30, and the remaining 5 is below 20, so the middle button is used.
    int pick = uniform(0, 99);
    Qt::MouseButton button = Qt::LeftButton;
    for (const auto& [weight, candidate] : kButtons) {
        if (pick < weight) {
            button = candidate;
            break;
        }
        pick -= weight;
    }
    QPoint local;
    QWidget* receiver = receiverAt(randomWindowPoint(), local);
    QString done = QStringLiteral("%1 press on %2 at %3")
                       .arg(buttonName(button), describe(receiver), at(local));
    // The same receiver gets the press, the moves and the release, even when the pointer has left
    // it, just as Qt keeps sending mouse events to the widget that was pressed.
    QTest::mousePress(receiver, button, {}, local);
    if (drag) {
        const int moves = uniform(1, 4);
        for (int i = 0; i < moves; ++i) {
            local = nearby(receiver);
            QTest::mouseMove(receiver, local);
        }
        done += QStringLiteral(", dragged to %1").arg(at(local));
    }
    // Releases at the last point reached, which after a drag may be outside the widget.
    QTest::mouseRelease(receiver, button, {}, local);
    return text(done + QStringLiteral(", released"));
}

std::string RandomUser::click() {
    return pressAndRelease(false);
}

std::string RandomUser::drag() {
    return pressAndRelease(true);
}

std::string RandomUser::doubleClick() {
    QPoint local;
    QWidget* receiver = receiverAt(randomWindowPoint(), local);
    // A double-click starts with an ordinary click at the same point; the release at the end makes
    // sure that the second press is not left held.
    QTest::mouseClick(receiver, Qt::LeftButton, {}, local);
    QTest::mouseDClick(receiver, Qt::LeftButton, {}, local);
    QTest::mouseRelease(receiver, Qt::LeftButton, {}, local);
    return text(QStringLiteral("double-click on %1 at %2").arg(describe(receiver), at(local)));
}

std::string RandomUser::doubleClickHistory() {
    QListWidget* list = controlsOf(window_).Lstcolor->view();
    QWidget* viewport = list->viewport();
    QPoint local(uniform(0, viewport->width() - 1), uniform(0, viewport->height() - 1));
    QString where = QStringLiteral("empty place");
    // With an empty list, or one time in five, the point drawn above stays, and it may still fall
    // on an entry although the log says empty place.
    if (list->count() > 0 && chance(80)) {
        const int row = uniform(0, list->count() - 1);
        // Scrolling comes first, because visualItemRect gives a place in the viewport that depends
        // on the scroll position, and a row out of view could not be clicked.
        list->scrollToItem(list->item(row));
        local = list->visualItemRect(list->item(row)).center();
        where = QStringLiteral("entry %1").arg(row);
    }
    // Three times in ten the double-click arrives without a click before it, so the history must
    // not depend on having seen one.
    if (chance(70)) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, local);
    }
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, local);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, local);
    return text(QStringLiteral("double-click on the history's %1 at %2").arg(where, at(local)));
}

std::string RandomUser::hover() {
    QPoint local;
    QWidget* receiver = receiverAt(randomWindowPoint(), local);
    QTest::mouseMove(receiver, local);
    return text(QStringLiteral("pointer over %1 at %2").arg(describe(receiver), at(local)));
}

// Moves the thumb through the slider's own functions instead of the mouse, so it can jump to any
// value whatever the bar's size in pixels.
std::string RandomUser::dragBarByValue() {
    QScrollBar* bar = randomBar();
    QString done = QStringLiteral("thumb of %1 held, moved to").arg(describe(bar));
    bar->setSliderDown(true);
    const int steps = uniform(1, 6);
    for (int i = 0; i < steps; ++i) {
        // Goes up to 5 past either end to try the limits. QAbstractSlider clamps the position, so
        // 104 on a bar of 0 to 100 lands on 100, while the log shows the 104 that was asked for.
        const int position = uniform(bar->minimum() - 5, bar->maximum() + 5);
        bar->setSliderPosition(position);
        done += QStringLiteral(" %1").arg(position);
    }
    // Letting go ends the drag as a released mouse button would; without it the bar would stay
    // held into the next action.
    bar->setSliderDown(false);
    return text(done + QStringLiteral(", let go"));
}

std::string RandomUser::dragThumb() {
    QScrollBar* bar = randomBar();
    const QRect thumb = thumbRect(bar);
    // A style may give no thumb rectangle, in which case the drag starts from the middle of the
    // bar.
    const QPoint start = thumb.isEmpty() ? bar->rect().center() : thumb.center();
    QString done = QStringLiteral("mouse drag of %1 from %2 to").arg(describe(bar), at(start));
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QPoint point = start;
    const int moves = uniform(1, 5);
    for (int i = 0; i < moves; ++i) {
        // Along the bar the pointer may overshoot by 20 pixels at either end; across it, it wavers
        // by up to 6 around the starting line.
        point = bar->orientation() == Qt::Horizontal
                    ? QPoint(uniform(-20, bar->width() + 20), start.y() + uniform(-6, 6))
                    : QPoint(start.x() + uniform(-6, 6), uniform(-20, bar->height() + 20));
        QTest::mouseMove(bar, point);
        done += QStringLiteral(" %1").arg(at(point));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, point);
    return text(done);
}

std::string RandomUser::pressKey() {
    static constexpr std::array<Qt::Key, 14> kKeys{
        Qt::Key_Left,     Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End,    Qt::Key_Space, Qt::Key_Return,
        Qt::Key_Enter,    Qt::Key_Tab,   Qt::Key_Escape, Qt::Key_A};
    // One time in eight the key goes to the history list, otherwise to one of the seven bars,
    // which makes eight equal chances.
    QWidget* target = uniform(0, 7) == 7
                          ? static_cast<QWidget*>(controlsOf(window_).Lstcolor->view())
                          : randomBar();
    // The strip's bar takes no focus; the strip's own keys scroll it.
    if (target == controlsOf(window_).VSr01) {
        target = controlsOf(window_).picmain[1];
    }
    const Qt::Key key = kKeys[uniform(0, int(kKeys.size()) - 1)];
    // Fifteen times in a hundred a modifier is held, Shift or Ctrl with equal chance; the
    // remaining keys are plain.
    const Qt::KeyboardModifiers modifiers =
        chance(15) ? (chance(50) ? Qt::ShiftModifier : Qt::ControlModifier) : Qt::NoModifier;
    target->setFocus(Qt::OtherFocusReason);
    // One time in five the key is struck 2 to 12 times, as when a user taps it repeatedly.
    const int repeats = chance(20) ? uniform(2, 12) : 1;
    for (int i = 0; i < repeats; ++i) {
        QTest::keyClick(target, key, modifiers);
    }
    return text(QStringLiteral("key %1 (modifiers %2) x%3 on %4")
                    .arg(int(key), 0, 16)
                    .arg(int(modifiers), 0, 16)
                    .arg(repeats)
                    .arg(describe(target)));
}

// Keys as a keyboard user sends them: to whatever has the focus, Tab and Shift+Tab among them.
std::string RandomUser::useKeyboard() {
    struct Stroke {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Qt reports Shift+Tab as Key_Backtab with Shift held, and marks the Enter of the number pad
    // with the keypad modifier, so the strokes are written in that form.
    static const std::array<Stroke, 16> kStrokes{{
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_PageUp, Qt::NoModifier},
        {Qt::Key_PageDown, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Space, Qt::ShiftModifier},
        {Qt::Key_Down, Qt::ShiftModifier},
    }};
    const int strokes = uniform(1, 8);
    QString done = QStringLiteral("keys");
    for (int i = 0; i < strokes; ++i) {
        const Stroke& stroke = kStrokes[uniform(0, int(kStrokes.size()) - 1)];
        // Looked up again for every stroke, since Tab or another key may have moved the focus.
        // With no focused widget the window gets the key.
        QWidget* target = window_.focusWidget() ? window_.focusWidget() : &window_;
        done += QStringLiteral(" %1+%2 on %3")
                    .arg(int(stroke.modifiers), 0, 16)
                    .arg(int(stroke.key), 0, 16)
                    .arg(describe(target));
        QTest::keyClick(target, stroke.key, stroke.modifiers);
    }
    return text(done);
}

// The Menu key or Shift+F10, then Escape or an item reached with the arrows and Return.
std::string RandomUser::keyboardMenu() {
    QWidget* target = window_.focusWidget() ? window_.focusWidget() : &window_;
    const bool menuKey = chance(50);
    QString done = QStringLiteral("%1 on %2")
                       .arg(menuKey ? QStringLiteral("Menu key") : QStringLiteral("Shift+F10"),
                            describe(target));
    QTest::keyClick(target, menuKey ? Qt::Key_Menu : Qt::Key_F10,
                    menuKey ? Qt::NoModifier : Qt::ShiftModifier);
    QMenu* popup = window_.MnuPopup();
    // Either key must open the menu before keyClick returns. If it did not, there is nothing to
    // choose from, so the action ends with the problem noted.
    if (!popup->isVisible()) {
        problem_ = "the key opened no popup menu";
        return text(done);
    }
    // The first item becomes current once the menu has the focus, or after a short wait.
    const bool current =
        QTest::qWaitFor([popup] { return popup->activeAction() != nullptr; }, 2000);
    // The wait lasts up to two seconds. A missing or wrong first item is noted, but the action
    // goes on, and chooseByKeys copes with a menu that has no current item.
    if (!current || popup->activeAction() != popup->actions().first()) {
        problem_ = "the popup menu opened by a key has not its first item current";
    }
    if (chance(30)) {
        QTest::keyClick(popup, Qt::Key_Escape);
        return text(done + QStringLiteral(", Escape"));
    }
    done += chooseByKeys(popup);
    // If the chosen item opened the settings submenu, a second choice is made inside it.
    if (QMenu* submenu = window_.MnuSetting(); submenu->isVisible()) {
        done += chooseByKeys(submenu);
    }
    return text(done);
}

// Down from the current first item to one short of exit and help, then Return.
QString RandomUser::chooseByKeys(QMenu* menu) {
    // Collects the items that can be chosen, so that an index equals the number of Down presses
    // from the first one. Hidden, disabled and separator entries would upset that count.
    std::vector<QAction*> items;
    for (QAction* item : menu->actions()) {
        if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
            items.push_back(item);
        }
    }
    int choice = uniform(0, int(items.size()) - 1);
    // Draws again until the item is neither exit nor help, so the menu must offer at least one
    // other enabled item.
    while (items[choice] == controlsOf(window_).MnuEnd ||
           items[choice] == controlsOf(window_).MnuHelp) {
        choice = uniform(0, int(items.size()) - 1);
    }
    // Without a current item one extra Down is needed to reach the first. After that, a choice of
    // 2 takes two more presses to arrive at items[2].
    if (!menu->activeAction()) {
        QTest::keyClick(menu, Qt::Key_Down);
    }
    for (int i = 0; i < choice; ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
    }
    // The name is read before Return, which can close the menu and clear its current item. It
    // names the item really reached, so the log would show a miscount.
    const QString name = menu->activeAction() ? menu->activeAction()->objectName() : QString();
    QTest::keyClick(menu, Qt::Key_Return);
    return QStringLiteral(", Down x%1 to %2, Return").arg(choice).arg(name);
}

std::string RandomUser::turnWheel() {
    QWidget* target = uniform(0, 7) == 7 ? controlsOf(window_).Lstcolor->view()->viewport()
                                         : static_cast<QWidget*>(randomBar());
    const QPoint local(uniform(0, target->width() - 1), uniform(0, target->height() - 1));
    // From three notches one way to three the other, with 0 giving an event that turns nothing. Qt
    // counts 120 units of angle for one notch of a common wheel.
    const int notches = uniform(-3, 3);
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    return text(QStringLiteral("wheel %1 notches on %2").arg(notches).arg(describe(target)));
}

std::string RandomUser::triggerMenu() {
    // Every command of the menu and its submenu but those that leave the program.
    std::vector<QAction*> commands;
    for (QMenu* menu : {window_.MnuPopup(), window_.MnuSetting()}) {
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator() && !item->menu() && item != controlsOf(window_).MnuEnd &&
                item != controlsOf(window_).MnuHelp && item != controlsOf(window_).MnuAbout) {
                commands.push_back(item);
            }
        }
    }
    // About is modal and slow to open and close, so it comes up less often; the screen picks
    // more often, since each needs the desktop to end it.
    QAction* command = chance(15)   ? controlsOf(window_).MnuAbout
                       : chance(30) ? (chance(50) ? controlsOf(window_).MnuPickBack
                                                  : controlsOf(window_).MnuPickMoji)
                                    : commands[uniform(0, int(commands.size()) - 1)];
    // Runs the command without any menu on screen. About comes up in 15 of 100 cases; 30% of the
    // remaining 85, about 25, are screen picks; the other 60 or so are shared equally by the
    // collected commands. An About box opened here is answered through eventFilter.
    command->trigger();
    return text(QStringLiteral("menu command %1").arg(command->objectName()));
}

std::string RandomUser::toggleClipboard() {
    // The state lasts until this action is drawn again, so many other actions run while the
    // clipboard is held. The text tells the state after the change.
    platform_.clipboardAvailable = !platform_.clipboardAvailable;
    return platform_.clipboardAvailable ? "another program lets the clipboard go"
                                        : "another program holds the clipboard";
}

// The pick started from the menu ends: a colour, on the web-safe grid now and then, the user's
// cancel, or a failure. A desktop that lost its picker gets it back first.
std::string RandomUser::endScreenPick() {
    FakeScreenPicker* picker = platform_.screenPicker;
    if (picker && !picker->isAvailable()) {
        picker->setAvailable(true);
        return "picking from the screen becomes available again";
    }
    if (!picker || !picker->isRunning()) {
        return "no screen pick to end";
    }
    // Of four equal outcomes one cancels, one fails, and the other two pick a colour.
    const int outcome = uniform(0, 3);
    if (outcome == 0) {
        picker->userCancels();
        return "the screen pick is cancelled";
    }
    if (outcome == 1) {
        picker->fail();
        return "the screen pick fails";
    }
    static constexpr std::array<int, 6> kLevels{0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    // Decided once for all three channels, so a pick is either wholly on the grid or free in every
    // channel.
    const bool onGrid = chance(30);
    const auto channel = [&] {
        return onGrid ? kLevels[uniform(0, 5)] : uniform(0, 255);
    };
    // Three channels of 8 bits fill the low 24 bits and leave the top byte zero, so six
    // hexadecimal digits, padded with zeros, are enough for the log.
    const int32_t colour = channel() | channel() << 8 | channel() << 16;
    picker->pick(colour);
    return text(QStringLiteral("the screen pick takes %1").arg(colour, 6, 16, QLatin1Char('0')));
}

std::string RandomUser::toggleScreenPicker() {
    FakeScreenPicker* picker = platform_.screenPicker;
    if (!picker) {
        return "no screen picker yet";
    }
    // Losing the picker is rare and lasts until this is drawn again or, more likely, until
    // endScreenPick gives it back.
    picker->setAvailable(!picker->isAvailable());
    return picker->isAvailable() ? "picking from the screen becomes available"
                                 : "picking from the screen becomes unavailable";
}

// A popup that the action opened: now and then the user picks one of its items.
std::string RandomUser::followPopup() {
    QMenu* popup = window_.MnuPopup();
    // About a third of the popups are followed up; the rest are left for closePopups.
    if (!popup->isVisible() || !chance(35)) {
        return {};
    }
    std::vector<QAction*> items;
    for (QAction* item : popup->actions()) {
        // Exit and help are left out here too, but disabled items stay in, since a mouse user can
        // click on those as well.
        if (!item->isSeparator() && item != controlsOf(window_).MnuEnd &&
            item != controlsOf(window_).MnuHelp) {
            items.push_back(item);
        }
    }
    QAction* item = items[uniform(0, int(items.size()) - 1)];
    QString done = QStringLiteral(", popup item %1").arg(item->objectName());
    clickMenuItem(popup, item);
    if (item->menu()) {
        QMenu* submenu = item->menu();
        // The submenu may take a moment to appear, so up to a second is allowed. If it stays away,
        // the action ends with the popup item alone.
        if (QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 1000)) {
            std::vector<QAction*> options;
            for (QAction* option : submenu->actions()) {
                if (!option->isSeparator()) {
                    options.push_back(option);
                }
            }
            QAction* option = options[uniform(0, int(options.size()) - 1)];
            clickMenuItem(submenu, option);
            done += QStringLiteral(" > %1").arg(option->objectName());
        }
    }
    return text(done);
}

void RandomUser::clickMenuItem(QMenu* menu, QAction* action) {
    // actionGeometry is in the menu's own coordinates, so its centre can be clicked directly while
    // the menu is shown.
    const QPoint centre = menu->actionGeometry(action).center();
    QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
}

void RandomUser::closePopups() {
    // The submenu goes before the menu it belongs to. Any other popup is then hidden in turn, and
    // the limit of four keeps a popup that refuses to go from holding the run here.
    window_.MnuSetting()->hide();
    window_.MnuPopup()->hide();
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) {
        QApplication::activePopupWidget()->hide();
    }
    QCoreApplication::processEvents();
}

bool RandomUser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &about_ && event->type() == QEvent::Show) {
        // The zero timer puts the answer off until the event loop runs again, when the box has
        // finished showing. With this object as context, the timer is dropped if the object is
        // destroyed first. Returning false below lets the event go on to the box.
        QTimer::singleShot(0, this, [this] { answerAbout(); });
    }
    return false;
}

// What a user does with the About box: tries Escape and a few clicks, then presses Ok.
void RandomUser::answerAbout() {
    // The box may have been closed between being shown and this call.
    if (!about_.isVisible()) {
        return;
    }
    if (!about_.isModal()) {
        problem_ = "About opened without being modal";
    }
    // Escape must leave the box open; only Ok may close it, which the steps below go on to test.
    QTest::keyClick(&about_, Qt::Key_Escape);
    if (!about_.isVisible()) {
        problem_ = "About closed on Escape";
        return;
    }
    const int clicks = uniform(0, 3);
    for (int i = 0; i < clicks; ++i) {
        const QPoint local(uniform(0, about_.width() - 1), uniform(0, about_.height() - 1));
        QWidget* child = about_.childAt(local);
        QWidget* receiver = child ? child : &about_;
        // A random click that would land on Ok is skipped, though it still counts as one of the
        // clicks. If the box is gone after the loop, something other than Ok closed it.
        if (receiver == about_.CmdOk) {
            continue;
        }
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(&about_, local));
    }
    if (!about_.isVisible()) {
        problem_ = "About closed without Ok";
        return;
    }
    if (!about_.CmdOk->isVisible()) {
        problem_ = "About shows no Ok button";
        // Hidden by hand, here and after a failed Ok, so that a modal box does not block the main
        // window for the rest of the action.
        about_.hide();
        return;
    }
    QTest::mouseClick(about_.CmdOk, Qt::LeftButton);
    if (about_.isVisible()) {
        problem_ = "About stays open after Ok";
        about_.hide();
    }
}
