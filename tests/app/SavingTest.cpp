#include "WindowFixture.h"

#include "settings/IniRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

enum class Road { Splash, NoSplash };

// The program on a fake platform with a color.ini of its own, through its real start-up.
class Saving : public ::testing::Test {
protected:
    void build(Road road, const Bytes& file) {
        std::ofstream(ini, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        ProgramOptions options = testProgramOptions();
        options.skipSplash = road == Road::NoSplash;
        options.settingsFile = ini;
        program = Program::start(platform, options);
        main = &program->main();
        about = &program->about();
        QObject::connect(program.get(), &Program::finished,
                         [this](int status) { statuses.push_back(status); });
        if (road == Road::NoSplash) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        }
    }

    Bytes inFile() const {
        std::ifstream in(ini, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    QTemporaryDir folder;
    std::filesystem::path ini = folder.filePath(QStringLiteral("color.ini")).toStdString();
    FakePlatform platform;
    std::unique_ptr<Program> program;
    frmmain* main = nullptr;
    frmabout* about = nullptr;
    std::vector<int> statuses;
};

// At 15 twips per pixel the window is at 200, 100 and the record already in capture form,
// so nothing is waiting to be written when a test begins.
const Bytes kAt200x100{0x00, 0x08, 0xdc, 0x05, 0xb8, 0x0b, 0xff, 0x00, 0x00, 0x00};

// The file's 1s and 7s read as "on", as a capture's 255 does: the same settings, not rewritten
// while nothing changes, not even to the capture's form.
TEST_F(Saving, AnUnchangedSessionWritesNothingUntilItEnds) {
    const Bytes asRead{0x00, 0x08, 0xdc, 0x05, 0xb8, 0x0b, 0x01, 0x01, 0x07, 0x00};
    build(Road::NoSplash, asRead);
    QTest::qWait(Program::kMoveSettleMs + 200);
    EXPECT_EQ(inFile(), asRead);
    controlsOf(*main).MnuChild->trigger();
    QTRY_COMPARE(inFile(), (Bytes{0x00, 0x08, 0xdc, 0x05, 0xb8, 0x0b, 0xff, 0x01, 0x00, 0x00}));
}

TEST_F(Saving, EachOptionCommandIsWrittenWhenItIsDone) {
    build(Road::NoSplash, kAt200x100);
    const struct {
        QAction* frmmainControls::*action;
        int index;
        Bytes options; // TagOn, TagCase, LowerOn, FrontOn afterwards
    } steps[] = {
        {&frmmainControls::MnuChild, -1, {0xff, 0x00, 0xff, 0x00}},
        {nullptr, 2, {0xff, 0x02, 0xff, 0x00}},
        {&frmmainControls::MnuTag, -1, {0x00, 0x02, 0xff, 0x00}},
        {nullptr, 1, {0x00, 0x01, 0xff, 0x00}},
        {&frmmainControls::MnuFront, -1, {0x00, 0x01, 0xff, 0xff}},
        {nullptr, 0, {0x00, 0x00, 0xff, 0xff}},
    };
    for (const auto& step : steps) {
        const Bytes before = inFile();
        QAction* action =
            step.action ? controlsOf(*main).*step.action : controlsOf(*main).MnuTOption[step.index];
        action->trigger();
        // Not within the command: a style change sets three check marks, and is written once.
        EXPECT_EQ(inFile(), before);
        Bytes expected = kAt200x100;
        std::copy(step.options.begin(), step.options.end(), expected.begin() + 6);
        QTRY_COMPARE(inFile(), expected);
    }
}

TEST_F(Saving, AMoveIsCapturedAtOnceAndWrittenOnceTheWindowStaysPut) {
    build(Road::NoSplash, kAt200x100);
    QElapsedTimer sinceMove;
    sinceMove.start();
    main->move(300, 250);
    QTRY_COMPARE(program->settings().WinLeft, 300 * 15);
    EXPECT_EQ(program->settings().WinTop, 250 * 15);
    // Written only after the window has been still for the settle time.
    EXPECT_TRUE(inFile() == kAt200x100 || sinceMove.elapsed() >= Program::kMoveSettleMs);
    const Bytes moved{0x00, 0x08, 0xa6, 0x0e, 0x94, 0x11, 0xff, 0x00, 0x00, 0x00};
    QTRY_COMPARE(inFile(), moved);
}

TEST_F(Saving, EndingDuringTheSplashKeepsThePlaceAsRead) {
    // 3001 and 1501 twips lie between pixels: a place read back from the window would differ.
    build(Road::Splash, {0x00, 0x08, 0xdd, 0x05, 0xb9, 0x0b, 0x01, 0x01, 0x07, 0x00});
    ASSERT_TRUE(about->isVisible());
    ASSERT_TRUE(about->tim01->isActive());
    program->end();
    EXPECT_EQ(statuses, std::vector<int>{0});
    EXPECT_EQ(inFile(), (Bytes{0x00, 0x08, 0xdd, 0x05, 0xb9, 0x0b, 0xff, 0x01, 0xff, 0x00}));
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(about->tim01->isActive());
    EXPECT_FALSE(main->isVisible());
}

TEST_F(Saving, EndingWithTheAboutBoxOpenSavesOnceAndClosesIt) {
    build(Road::NoSplash, kAt200x100);
    controlsOf(*main).MnuFront->trigger();
    main->move(300, 250);
    QTRY_COMPARE(program->settings().WinLeft, 300 * 15);
    bool openWhenEnded = false;
    bool closedByEnd = false;
    QTimer::singleShot(50, [&] {
        openWhenEnded = about->isVisible() && about->isModal();
        program->end();
        closedByEnd = !about->isVisible();
    });
    // Should the box stay open, Ok ends the modal loop and the checks below fail.
    QTimer::singleShot(5000, about->CmdOk, &QPushButton::click);
    controlsOf(*main).MnuAbout->trigger();
    EXPECT_TRUE(openWhenEnded);
    EXPECT_TRUE(closedByEnd);
    EXPECT_EQ(statuses, std::vector<int>{0});
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(main->isVisible());
    const Bytes saved{0x00, 0x08, 0xa6, 0x0e, 0x94, 0x11, 0xff, 0x00, 0x00, 0xff};
    EXPECT_EQ(inFile(), saved);
    // Nothing after the end, in the About command's tail or later, writes again.
    controlsOf(*main).MnuChild->trigger();
    main->move(50, 50);
    QTest::qWait(Program::kMoveSettleMs + 100);
    EXPECT_EQ(inFile(), saved);
    EXPECT_EQ(statuses, std::vector<int>{0});
}

TEST_F(Saving, TheShutdownRunsOnceHoweverTheEndComes) {
    build(Road::NoSplash, kAt200x100);
    controlsOf(*main).MnuChild->trigger();
    main->close();
    program->end();
    main->close();
    EXPECT_EQ(statuses, std::vector<int>{0});
    EXPECT_EQ(inFile(), (Bytes{0x00, 0x08, 0xdc, 0x05, 0xb8, 0x0b, 0xff, 0x00, 0xff, 0x00}));
}

// The folder of color.ini removed while the program runs: the first change that cannot be
// written says so in a passing note over the window, with one line on standard error; later
// changes say nothing more until one is written again, and each is tried.
TEST_F(Saving, ALostChangeIsToldOnceAndTriedAgainAtTheNext) {
    build(Road::NoSplash, kAt200x100);
    const auto note = [&] {
        return main->findChild<QLabel*>(QStringLiteral("TransientNote"));
    };
    ASSERT_EQ(note(), nullptr) << "the note is made only when wanted";
    const QString path = folder.path();
    ASSERT_TRUE(QDir(path).removeRecursively());

    controlsOf(*main).MnuChild->trigger();
    QTRY_VERIFY(note() && note()->isVisible());
    EXPECT_FALSE(note()->text().isEmpty());
    EXPECT_TRUE(main->frameGeometry().contains(note()->geometry().topLeft()))
        << "the note is not over the window";
    // As if its time were up.
    note()->hide();

    controlsOf(*main).MnuChild->trigger();
    QTest::qWait(50);
    EXPECT_FALSE(note()->isVisible()) << "told twice";

    // The folder is back: the next change goes in, and a later loss is told again.
    ASSERT_TRUE(QDir().mkpath(path));
    controlsOf(*main).MnuFront->trigger();
    QTRY_COMPARE(inFile(), (Bytes{0x00, 0x08, 0xdc, 0x05, 0xb8, 0x0b, 0xff, 0x00, 0x00, 0xff}));
    EXPECT_FALSE(note()->isVisible());
    ASSERT_TRUE(QDir(path).removeRecursively());
    controlsOf(*main).MnuFront->trigger();
    QTRY_VERIFY(note()->isVisible());
}

// A read-only color.ini is the user's choice: nothing is said, nothing written.
TEST_F(Saving, AReadOnlyFileIsKeptWithoutANote) {
    build(Road::NoSplash, kAt200x100);
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    controlsOf(*main).MnuChild->trigger();
    QTest::qWait(50);
    program->end();
    EXPECT_EQ(inFile(), kAt200x100);
    EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("TransientNote")), nullptr);
}

// A place from which the window's title bar would be off the screen is not where it opens;
// one partly off the screen is, to the twip.
TEST_F(Saving, AWindowOutOfReachOpensWithinReach) {
    build(Road::NoSplash, {0x00, 0x08, 0xd0, 0x8a, 0xd0, 0x8a, 0xff, 0x00, 0x00, 0x00});
    EXPECT_EQ(main->pos(), QPoint(0, 0));
    program->end();
    EXPECT_EQ(inFile(), (Bytes{0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00}));
}

} // namespace
