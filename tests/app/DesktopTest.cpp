/*
 * Runs the program against a fake platform and checks its windows, the calls the platform recorded
 * and the ten bytes left in color.ini. A test sets the platform's fields, then calls run, which
 * writes the starting record and launches the program; tests of the file end with closeAndRead.
 * Bytes 2 and 3 of the record hold the top and bytes 4 and 5 the left, in twips with the low byte
 * first; the last four are TagOn, TagCase, LowerOn and FrontOn.
 */
#include "WindowFixture.h"

#include "settings/IniRecord.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The program started on a fake desktop that can do only what a test lets it, over a color.ini
// of the test's own, and closed by its 終了 command.
class Desktop : public ::testing::Test {
protected:
    // An empty vector leaves an empty file, as for a first run. The ASSERT at the end leaves only
    // this function, so the test's body goes on even after it fails.
    void run(const Bytes& saved) {
        std::ofstream(ini(), std::ios::binary)
            .write(reinterpret_cast<const char*>(saved.data()), std::streamsize(saved.size()));
        ProgramOptions options = testProgramOptions();
        options.settingsFile = ini();
        program = Program::start(platform, options);
        main = &program->main();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }

    // The About box opened from the menu and closed by its Ok button; what ran meanwhile.
    void openAbout(const std::function<void()>& whileOpen = {}) {
        // The timer is set first because trigger() runs the box's modal loop and returns only once
        // Ok has ended it. Capturing by reference relies on the same wait: whileOpen still exists
        // when the callback runs.
        QTimer::singleShot(50, [&] {
            if (whileOpen) {
                whileOpen();
            }
            QTest::mouseClick(program->about().CmdOk, Qt::LeftButton);
        });
        controlsOf(*main).MnuAbout->trigger();
    }

    // The end command has to write the record before trigger() returns, since the file is read
    // straight after it.
    Bytes closeAndRead() {
        controlsOf(*main).MnuEnd->trigger();
        std::ifstream file(ini(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), {});
    }

    std::filesystem::path ini() const {
        return folder.filePath(QStringLiteral("color.ini")).toStdString();
    }

    // Members are destroyed in reverse order, so the program goes first, while the platform it was
    // started on and the folder of its file still exist.
    QTemporaryDir folder;
    FakePlatform platform;
    std::unique_ptr<Program> program;
    frmmain* main = nullptr;
};

struct FrontCase {
    const char* name;
    bool keepAbove;
    uint8_t savedFrontOn;
    bool checked;
    std::size_t callsAtStart;
    // Where the command works, a checked one is written as 0xFF whatever nonzero byte was read, so
    // 0x07 comes back as 0xFF.
    uint8_t writtenFrontOn;
};

std::ostream& operator<<(std::ostream& out, const FrontCase& c) {
    return out << c.name;
}

class AlwaysOnTop : public Desktop, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(AlwaysOnTop, IsOfferedOnlyWhereTheDesktopKeepsWindowsAbove) {
    const FrontCase& c = GetParam();
    platform.keepAbove = c.keepAbove;
    run({0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, c.savedFrontOn});
    QAction* front = controlsOf(*main).MnuFront;
    EXPECT_EQ(front->isEnabled(), c.keepAbove);
    EXPECT_EQ(front->isChecked(), c.checked);
    if (c.keepAbove) {
        EXPECT_EQ(front->toolTip(), front->text());
    } else {
        EXPECT_EQ(front->toolTip(), QStringLiteral("このデスクトップでは使えません"));
    }
    // A QMenu shows no tooltips for its actions by default; they are wanted only where there is a
    // reason to explain.
    EXPECT_EQ(main->MnuSetting()->toolTipsVisible(), !c.keepAbove);
    EXPECT_EQ(platform.topmostCalls.size(), c.callsAtStart);

    // Neither the About box nor the menu's command asks the desktop for what it cannot do.
    openAbout();
    front->trigger();
    EXPECT_EQ(front->isChecked(), c.keepAbove ? !c.checked : false);
    if (!c.keepAbove) {
        EXPECT_TRUE(platform.topmostCalls.empty());
    }
    // The second trigger undoes the first, so the choice ends as it began: a saved 0x07 is on,
    // then off, then on again. A disabled action ignores both.
    front->trigger();

    const Bytes written = closeAndRead();
    ASSERT_EQ(written.size(), 10u);
    EXPECT_EQ(written[9], c.writtenFrontOn);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, AlwaysOnTop,
    ::testing::Values(FrontCase{"KeptAboveAndSaved", true, 0x07, true, 1, 0xFF},
                      FrontCase{"KeptAboveNotSaved", true, 0x00, false, 0, 0x00},
                      // The saved value stays for a later session on a desktop that has it.
                      FrontCase{"UnavailableAndSaved", false, 0x07, false, 0, 0x07},
                      FrontCase{"UnavailableNotSaved", false, 0x00, false, 0, 0x00}),
    [](const ::testing::TestParamInfo<FrontCase>& info) { return std::string(info.param.name); });

TEST_F(Desktop, APlaceTheDesktopCannotReportLeavesTheSavedOneAsItWasRead) {
    platform.reportPlace = false;
    // Left 30000 twips lies beyond the 1024-pixel screen: start-up clamps it, the file keeps it.
    run({0x00, 0x08, 0xdc, 0x05, 0x30, 0x75, 0x01, 0x00, 0x00, 0x00});
    // If the window's position were used after all, the file would get a left of 600 and a top of
    // 900 twips.
    main->move(40, 60);
    const Bytes written = closeAndRead();
    EXPECT_EQ(written, (Bytes{0x00, 0x08, 0xdc, 0x05, 0x30, 0x75, 0xff, 0x00, 0x00, 0x00}));
}

TEST_F(Desktop, AFirstRunWithoutAPlaceWritesTheCornerAsToday) {
    platform.reportPlace = false;
    run({});
    main->move(40, 60);
    EXPECT_EQ(closeAndRead(), (Bytes{0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00}));
}

TEST_F(Desktop, AReportedPlaceIsSaved) {
    platform.placement = QPoint(100, 50);
    run({0x00, 0x08, 0xdc, 0x05, 0x30, 0x75, 0x01, 0x00, 0x00, 0x00});
    const Bytes written = closeAndRead();
    // 50 and 100 pixels at 15 twips per pixel: 750 (0x02ee) and 1500 (0x05dc).
    EXPECT_EQ(written, (Bytes{0x00, 0x08, 0xee, 0x02, 0xdc, 0x05, 0xff, 0x00, 0x00, 0x00}));
}

struct FrameCase {
    const char* name;
    std::optional<QMargins> frame;
    // The outer size less the frame. Margins are left, top, right, bottom, so Openbox gives
    // max(136, 131) x max(547, 538) = 136 x 547 outside, and 134 x 526 inside.
    QSize client;
};

std::ostream& operator<<(std::ostream& out, const FrameCase& c) {
    return out << c.name;
}

class OuterSize : public Desktop, public ::testing::WithParamInterface<FrameCase> {};

// Outer max(136, 129 + L + R) x max(547, 517 + T + B), whatever frame the desktop draws.
TEST_P(OuterSize, FollowsTheFrameTheDesktopDraws) {
    platform.frame = GetParam().frame;
    run({});
    EXPECT_EQ(main->size(), GetParam().client);
    EXPECT_EQ(main->minimumSize(), main->maximumSize());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, OuterSize,
    ::testing::Values(FrameCase{"None", QMargins(), {136, 547}},
                      FrameCase{"Openbox", QMargins(1, 20, 1, 1), {134, 526}},
                      FrameCase{"QtWaylandDecoration", QMargins(3, 30, 3, 3), {130, 517}},
                      FrameCase{"WestonXWayland", QMargins(6, 27, 6, 6), {129, 517}},
                      FrameCase{"Wide", QMargins(20, 40, 20, 20), {129, 517}},
                      FrameCase{"NotKnown", std::nullopt, {136, 547}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(Desktop, MaximiseIsTakenBack) {
    run({});
    const QSize before = main->size();
    main->setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(main->size(), before);
}

TEST_F(Desktop, TheAboutBoxIsATransientChildOfTheMainWindow) {
    run({});
    // Starts null so that a callback that never ran fails the check below; the box's parent is
    // read while it is open.
    const QWindow* parent = nullptr;
    openAbout([&] { parent = program->about().windowHandle()->transientParent(); });
    EXPECT_EQ(parent, main->windowHandle());
    // Its own widget tree stays apart from the main window's.
    EXPECT_EQ(program->about().parentWidget(), nullptr);
}

TEST_F(Desktop, ALaterLaunchsTokenReachesTheWindowInFront) {
    run({});
    const ActivationRequest launch{ActivationRequest::Token::X11StartupId, "launcher_TIME1234"};
    program->bringToFront(launch);
    ASSERT_EQ(platform.activations.size(), 1u);
    EXPECT_EQ(platform.activations[0].first, main);
    EXPECT_EQ(platform.activations[0].second, launch);

    const ActivationRequest wayland{ActivationRequest::Token::WaylandActivation, "token-1"};
    // With the modal box open, the request has to go to the box and not to the main window behind
    // it.
    openAbout([&] { program->bringToFront(wayland); });
    ASSERT_EQ(platform.activations.size(), 2u);
    EXPECT_EQ(platform.activations[1].first, &program->about());
    EXPECT_EQ(platform.activations[1].second, wayland);
}

} // namespace
