/*
 * Sends a seeded stream of random user actions to the main window and checks after each one that
 * the window still agrees with itself. The fixture starts the program on a fake platform; the test
 * then loops, letting RandomUser act under the watchdog. A problem the user noticed during the
 * action is reported first, and brokenInvariant inspects the widgets only when there was none. The
 * first failure ends the loop and prints the last few actions with the settings that replay them.
 * The seed fixes the display as well as the actions, so both must be set up from it before the
 * first event.
 */
#include "RandomUser.h"
#include "Watchdog.h"

#include "WindowFixture.h"

#include "colour/History.h"
#include "ui/main/KeyboardAccess.h"

#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>

namespace {

constexpr uint32_t kDefaultSeed = 1;
constexpr int kDefaultEvents = 500;
// Far above what one event takes even under the sanitizers; only a hang gets near it.
constexpr std::chrono::seconds kEventBound{30};

// A whole decimal number from the environment, or the default when the variable is unset.
template <typename Number> Number fromEnvironment(const char* name, Number fallback) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so clearing it in a shell brings the default back without
    // a failure.
    if (!value || !*value) {
        return fallback;
    }
    char* end = nullptr;
    const unsigned long long number = std::strtoull(value, &end, 10);
    // strtoull stops at the first character it can't use, so "12x" leaves end on the x and is
    // refused. It also accepts a minus sign and wraps the result to a huge number, hence the
    // separate test for '-'.
    if (*end != '\0' || value[0] == '-') {
        ADD_FAILURE() << name << "=" << value << " is not a whole number; using " << fallback;
        return fallback;
    }
    return static_cast<Number>(number);
}

bool isHexCode(const QString& code, bool upperOnly) {
    // Static, so each pattern is built once although the check runs several times after every
    // event. The window's captions may use either case; history entries are held to capitals.
    static const QRegularExpression anyCase(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    static const QRegularExpression upper(QStringLiteral("^[0-9A-F]{6}$"));
    return (upperOnly ? upper : anyCase).match(code).hasMatch();
}

// Turns RRGGBB text into an integer with red in the low byte, the order in which backColor is
// compared. "FF8000" reads as 0xFF8000: FF moves down to the low byte, 80 stays in the middle and
// 00 goes to the top, giving 0x0080FF.
int32_t colourOfCode(const QString& code) {
    const uint32_t rgb = code.toUInt(nullptr, 16);
    return int32_t(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// What must hold after every complete user action; the first broken rule, or "".
std::string brokenInvariant(const frmmain& window, const FakePlatform& platform) {
    std::ostringstream out;
    // Comes before the colour comparison because colourOfCode turns text that is not hexadecimal
    // into 0, and the report would then blame the wrong widget.
    for (int i = 0; i < 2; ++i) {
        const QString code = controlsOf(window).lblcolor[i]->caption();
        if (!isHexCode(code, false)) {
            out << "lblcolor(" << i << ") shows '" << code.toStdString() << "'";
            return out.str();
        }
    }
    const int32_t background = colourOfCode(controlsOf(window).lblcolor[0]->caption());
    if (controlsOf(window).picmain[1]->backColor() != background ||
        controlsOf(window).picmain[0]->backColor() != background) {
        out << "background code " << controlsOf(window).lblcolor[0]->caption().toStdString()
            << " but the strip is " << std::hex << controlsOf(window).picmain[1]->backColor()
            << " and the preview " << controlsOf(window).picmain[0]->backColor();
        return out.str();
    }

    const ListBox& list = *controlsOf(window).Lstcolor;
    if (list.listCount() > kHistoryMax) {
        out << "history holds " << list.listCount() << " entries";
        return out.str();
    }
    for (int i = 0; i < list.listCount(); ++i) {
        const QString entry = list.list(i);
        // "code  letter  index" with the swatch's own code, or "code  letter" of an exact pick.
        const std::optional<HistoryEntry> read = readHistoryEntry(entry.toStdString());
        // The test for a missing result must stay first, since the later terms read through it. An
        // entry with a palette index must carry the code found from offset 9 of that palette
        // record; an exact pick has no swatch to match, so only its form is checked.
        if (!read || !isHexCode(entry.left(6), true) ||
            (!read->exactColour &&
             entry.left(6).toStdString() != PaletteRecord(read->index).substr(9))) {
            out << "history entry " << i << " is '" << entry.toStdString() << "'";
            return out.str();
        }
        // Only neighbours are compared: a code may come back later in the list, but not twice in a
        // row.
        if (i > 0 && entry.left(6) == list.list(i - 1).left(6)) {
            out << "history entries " << i - 1 << " and " << i << " share the code "
                << entry.left(6).toStdString();
            return out.str();
        }
    }

    for (int i = 0; i < 6; ++i) {
        const ScrollBar& bar = *controlsOf(window).HSrhsv[i];
        // The bars form two groups of three, and the first of each group, 0 and 3, runs to 360
        // while the others run to 100.
        const int maximum = i % 3 == 0 ? 360 : 100;
        if (bar.minimum() != 0 || bar.maximum() != maximum || bar.value() < 0 ||
            bar.value() > maximum) {
            out << "HSrhsv(" << i << ") is " << bar.value() << " in " << bar.minimum() << ".."
                << bar.maximum();
            return out.str();
        }
    }
    const ScrollBar& strip = *controlsOf(window).VSr01;
    if (strip.minimum() != 0 || strip.maximum() != 2508 || strip.value() < 0 ||
        strip.value() > 2508) {
        out << "VSr01 is " << strip.value() << " in " << strip.minimum() << ".." << strip.maximum();
        return out.str();
    }
    // The strip is scrolled by moving it up inside its frame, so a bar value of 130 must put its
    // top at -130.
    if (controlsOf(window).picmain[1]->y() != -strip.value()) {
        out << "strip top " << controlsOf(window).picmain[1]->y() << " with VSr01 at "
            << strip.value();
        return out.str();
    }
    if (frmmainTestAccess(window).ChangeSkip() != 0) {
        out << "ChangeSkip is " << int(frmmainTestAccess(window).ChangeSkip())
            << " after the action";
        return out.str();
    }

    const int role = frmmainTestAccess(window).page().MojiIndex();
    if (role < 0 || role > 3) {
        out << "MojiIndex is " << role;
        return out.str();
    }
    for (int i = 0; i < 4; ++i) {
        // Works in both directions: with role 2, label 2 must have border style 1 and labels 0, 1
        // and 3 must not.
        if ((controlsOf(window).lblmoji[i]->borderStyle() == 1) != (i == role)) {
            out << "lblmoji(" << i << ") border " << controlsOf(window).lblmoji[i]->borderStyle()
                << " with role " << role << " selected";
            return out.str();
        }
    }
    if (controlsOf(window).lbl02[1]->caption() != QString::fromLatin1(kRoleNames[size_t(role)])) {
        out << "lbl02(1) shows '" << controlsOf(window).lbl02[1]->caption().toStdString()
            << "' for role " << role;
        return out.str();
    }

    int styles = 0;
    for (QAction* style : controlsOf(window).MnuTOption) {
        styles += style->isChecked() ? 1 : 0;
    }
    if (styles != 1) {
        out << styles << " tag styles checked";
        return out.str();
    }
    // Nothing is compared until the platform has been asked at least once; from then on the latest
    // request must match the menu's check mark.
    if (!platform.topmostCalls.empty() &&
        platform.topmostCalls.back().second != controlsOf(window).MnuFront->isChecked()) {
        out << "the window was last made " << (platform.topmostCalls.back().second ? "" : "not ")
            << "topmost, yet MnuFront is "
            << (controlsOf(window).MnuFront->isChecked() ? "" : "not ") << "checked";
        return out.str();
    }
    const KeyboardAccess& keys = window.keyboard();
    QWidget* focused = window.focusWidget();
    // focusWidget() remembers the window's focus even while another window is active, and is null
    // when nothing was focused, which is allowed.
    if (focused && !keys.focusOrder().contains(focused)) {
        out << "the focus is on " << focused->objectName().toStdString()
            << ", outside the focus order";
        return out.str();
    }
    if (keys.swatchCursor() < 0 || keys.swatchCursor() > 215) {
        out << "the swatch cursor is at " << keys.swatchCursor();
        return out.str();
    }
    const FocusMark& mark = keys.focusMark();
    // A mark is expected only once the keyboard has been used and the widget really holds the
    // focus now. Otherwise this is null, and the mark must be on nothing.
    QWidget* marked = keys.keyboardUsed() && focused && focused->hasFocus() ? focused : nullptr;
    if (mark.markedControl() != marked) {
        out << "the focus mark is on "
            << (mark.markedControl() ? mark.markedControl()->objectName().toStdString() : "nothing")
            << " while the focus is on "
            << (marked ? marked->objectName().toStdString() : "nothing marked");
        return out.str();
    }
    if (marked && mark.geometry() != keys.markRect(marked)) {
        out << "the focus mark on " << marked->objectName().toStdString() << " is off its place";
        return out.str();
    }
    if (marked == controlsOf(window).picmain[1]) {
        // Swatches repeat every 13 pixels down the strip. For cursor 2 the rectangle covers x 7 to
        // 27 and y 28 to 37, and the mark may touch its edges but not cross them.
        const QRect swatch(7, 13 * keys.swatchCursor() + 2, 21, 10);
        if (!swatch.contains(mark.geometry())) {
            out << "the strip's focus mark leaves swatch " << keys.swatchCursor();
            return out.str();
        }
    }
    if (const FakeScreenPicker* picker = platform.screenPicker) {
        for (const QAction* item :
             {controlsOf(window).MnuPickBack, controlsOf(window).MnuPickMoji}) {
            // While picking is available, both items must be enabled with a tooltip equal to their
            // text; while it is not, they must be disabled and the tooltip must say something
            // else.
            if (item->isEnabled() != picker->isAvailable() ||
                (item->toolTip() == item->text()) != picker->isAvailable()) {
                out << item->objectName().toStdString() << " is "
                    << (item->isEnabled() ? "enabled" : "disabled") << " with the tooltip '"
                    << item->toolTip().toStdString() << "' while picking is "
                    << (picker->isAvailable() ? "" : "un") << "available";
                return out.str();
            }
        }
    }
    if (!window.isVisible()) {
        return "the main window is gone";
    }
    // Looked up rather than asked for, so the check makes no menu.
    if (const auto* popup = window.findChild<const QMenu*>(QStringLiteral("MnuPopup"));
        popup && popup->isVisible()) {
        return "the popup menu stays open";
    }
    return {};
}

// Holds the running program for a test. The window pointers are borrowed from program and are
// valid only after start() and while program lives.
class RandomUse : public ::testing::Test {
protected:
    // Brought up by start-up with the splash skipped, on the first run's options.
    void start(double twipsPerPixel, int bitsPerPixel) {
        // The display values go in before Program::start, so that start-up already sees them.
        platform.metrics = {1024, 768, twipsPerPixel, twipsPerPixel};
        platform.depth.bitsPerPixel = bitsPerPixel;
        program = Program::start(platform, testProgramOptions());
        window = &program->main();
        about = &program->about();
        window->move(200, 100);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Declared before program, so it is destroyed after the program that was started on it.
    FakePlatform platform;
    std::unique_ptr<Program> program;
    frmmain* window = nullptr;
    frmabout* about = nullptr;
};

// Unhandled events are part of random use, and the offscreen platform cannot grab or raise;
// Qt would warn about every one of them.
QtMessageHandler previousHandler = nullptr;
void quietAboutIgnoredEvents(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    // Drops just these two kinds of warning; every other message goes on to the handler that was
    // there before.
    if (type == QtWarningMsg &&
        (message.contains(QLatin1String("not accepted by receiving")) ||
         message.startsWith(QLatin1String("This plugin does not support")))) {
        return;
    }
    previousHandler(type, context, message);
}

// Replay one run with TINTWELL_SEED and TINTWELL_EVENTS (TINTWELL_TRACE=1 lists the actions);
// a failure names both.
TEST_F(RandomUse, EveryActionLeavesTheWindowConsistent) {
    const auto seed = fromEnvironment<uint32_t>("TINTWELL_SEED", kDefaultSeed);
    const int events = fromEnvironment<int>("TINTWELL_EVENTS", kDefaultEvents);
    const bool trace = fromEnvironment<int>("TINTWELL_TRACE", 0) != 0;
    // The seed also picks the display, so a run of seeds covers both densities and depths.
    const double twipsPerPixel = seed % 4 == 3 ? 12 : 15;
    // Seed 1 gives 15 twips and 24 bits, seed 11 gives 12 twips and 8 bits. As 4 and 3 share no
    // factor, any 12 seeds in a row reach all four combinations.
    const int depth = seed % 3 == 2 ? 8 : 24;
    std::printf("seed %u: %d events, %g twips per pixel, %d bits per pixel\n", seed, events,
                twipsPerPixel, depth);
    start(twipsPerPixel, depth);
    // ASSERT_TRUE only leaves start(), so the test has to ask whether it failed before it uses the
    // window.
    if (HasFatalFailure()) {
        return;
    }
    previousHandler = qInstallMessageHandler(quietAboutIgnoredEvents);

    RandomUser user(*window, *about, platform, seed);
    Watchdog watchdog(kEventBound);
    std::deque<std::string> recent;
    for (int event = 0; event < events; ++event) {
        // Only the action is timed; the checks below run outside the bound.
        watchdog.begin(seed, event);
        const std::string done = user.act();
        watchdog.end();
        if (trace) {
            std::printf("%d: %s\n", event, done.c_str());
        }
        recent.push_back(done);
        if (recent.size() > 6) {
            recent.pop_front();
        }
        std::string broken = user.takeProblem();
        if (broken.empty()) {
            broken = brokenInvariant(*window, platform);
        }
        if (!broken.empty()) {
            std::ostringstream trail;
            for (const std::string& step : recent) {
                trail << "\n  " << step;
            }
            // The event number counts from 0, so a failure at event 41 is replayed with 42 events,
            // which makes the failing action the last one. A non-fatal failure with a break, not a
            // return, lets the message handler be put back below.
            ADD_FAILURE() << "seed " << seed << ", event " << event << ": " << broken
                          << "\nlast actions, the failing one last:" << trail.str()
                          << "\nreplay: TINTWELL_SEED=" << seed << " TINTWELL_EVENTS=" << event + 1;
            break;
        }
    }
    qInstallMessageHandler(previousHandler);
}

} // namespace
