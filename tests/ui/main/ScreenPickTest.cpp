/*
 * Covers taking a colour from the screen, from the menu items through a fake picker to the
 * window's colours. A test triggers an item, then lets the fake end the pick with a colour, a
 * cancel or a failure, and looks at the window afterwards. With the web-safe option on, a pick
 * must act like a press on the nearest swatch; with it off, the exact colour is kept. The
 * ScreenPick tests deal with the picks themselves. The SnapOption tests give the program a real
 * configuration folder and restart it, to check when the option is read and written.
 */
#include "WindowFixture.h"

#include "colour/WebSafe.h"
#include "settings/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace std::string_literals;

// The tooltip both pick items carry while no picker is available.
const QString kNeedsPortal = QStringLiteral("画面から色を取るにはデスクトップのポータルが必要です");

// Two colours off the web-safe grid, and what they snap to.
constexpr int32_t k123456 = 0x563412; // snaps to 003366
// Stored with red in the low byte, so the code FEDCBA is written backwards. Each channel goes to
// the nearest multiple of 33 hex: FE to FF, and both DC and BA to CC.
constexpr int32_t kFEDCBA = 0xBADCFE; // snaps to FFCCCC

class ScreenPick : public WindowTest {
protected:
    // The menu as the user first opens it, which is when the picker is made.
    void openMenu() {
        // popup returns at once, unlike exec, so the menu can be hidden again in the next line.
        window->MnuPopup()->popup(window->mapToGlobal(QPoint(120, 8)));
        window->MnuPopup()->hide();
    }
    // Opens the menu first if no picker exists yet, so a test need not do so itself. Fetch the
    // picker again after a restart instead of keeping the reference.
    FakeScreenPicker& picker() {
        if (!platform.screenPicker) {
            openMenu();
        }
        return *platform.screenPicker;
    }
    // Selects a role by clicking its sample: 0 is Text, 1 Link, 2 Vlink and 3 Alink.
    void selectRole(int role) {
        QTest::mouseClick(ui().lblmoji[role], Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Everything a pick may change, as text, so a difference reads plainly.
    QStringList state() const {
        const auto hex = [](int32_t value) {
            return QString::number(value, 16);
        };
        QStringList lines;
        lines << QStringLiteral("codes %1 %2").arg(code(0), code(1));
        // The first arg call fills %1 and %2 together; the single calls after it then fill %3 and
        // %4 in turn, because each takes the lowest number left.
        lines << QStringLiteral("background %1 %2 pictures %3 %4")
                     .arg(hex(ui().picmain[0]->backColor()), hex(ui().picmain[1]->backColor()))
                     .arg(int(ui().picmain[0]->pictureState()))
                     .arg(int(ui().picmain[1]->pictureState()));
        QString barValues = QStringLiteral("bars");
        for (ScrollBar* bar : ui().HSrhsv) {
            barValues += QStringLiteral(" %1").arg(bar->value());
        }
        lines << barValues << QStringLiteral("history ") + history().join(QLatin1Char('|'));
        QString roles =
            QStringLiteral("role %1 %2 moji").arg(page().MojiIndex()).arg(ui().lbl02[1]->caption());
        for (const std::string& moji : page().MojiColor()) {
            roles += QLatin1Char(' ') + QString::fromStdString(moji);
        }
        lines << roles;
        QString samples = QStringLiteral("samples");
        for (Label* sample : ui().lblmoji) {
            samples +=
                QStringLiteral(" %1/%2").arg(hex(sample->foreColor())).arg(sample->borderStyle());
        }
        // The skip count is included so that a flag left behind by a pick shows up as a
        // difference, although nothing on screen would reveal it.
        lines << samples << QStringLiteral("skip %1").arg(access().ChangeSkip());
        return lines;
    }
};

TEST_F(ScreenPick, TheItemsSitUnderTheCssCopyAndTheOptionHasASectionOfTheSettings) {
    const QList<QAction*> items = window->MnuPopup()->actions();
    const qsizetype css = items.indexOf(ui().MnuCss);
    ASSERT_GE(css, 0);
    // Guards the indexes below, which reach up to css + 7.
    ASSERT_LT(css + 7, items.size());
    // After the copies in a format and the export.
    EXPECT_EQ(items[css + 3], ui().MnuPickBack);
    EXPECT_EQ(items[css + 4], ui().MnuPickMoji);
    // The colour check directly under the picks, then the schemes, before the separator.
    EXPECT_EQ(items[css + 5], ui().MnuScheme);
    EXPECT_EQ(items[css + 6], ui().MnuSchemes);
    EXPECT_TRUE(items[css + 7]->isSeparator());
    EXPECT_EQ(ui().MnuPickBack->text(), QStringLiteral("画面から背景色を取る"));
    EXPECT_EQ(ui().MnuPickMoji->text(), QStringLiteral("画面から文字色を取る"));

    const QList<QAction*> settings = window->MnuSetting()->actions();
    ASSERT_GE(settings.size(), 6);
    // Counted from the end: the colour-vision menu is last, then a separator, the kept history,
    // another separator, the web-safe option and the separator that opens its section.
    EXPECT_TRUE(settings[settings.size() - 6]->isSeparator());
    // Only the kept history and the colour-vision simulation come after it.
    EXPECT_EQ(settings[settings.size() - 5], ui().MnuWebSafe);
    EXPECT_EQ(ui().MnuWebSafe->text(), QStringLiteral("Webセーフ色に丸める"));
    EXPECT_TRUE(ui().MnuWebSafe->isCheckable());
    EXPECT_TRUE(ui().MnuWebSafe->isChecked());
}

TEST_F(ScreenPick, ThePickerIsMadeWhenTheMenuFirstOpens) {
    EXPECT_EQ(platform.screenPickersMade, 0) << "start-up made a screen picker";
    openMenu();
    openMenu();
    // The second opening must reuse the picker made by the first.
    EXPECT_EQ(platform.screenPickersMade, 1);
}

// Snapped, a screen pick leaves the window exactly as a strip pick of the swatch it snaps to.
TEST_F(ScreenPick, SnappedPicksDoWhatAStripPickOfTheSwatchDoes) {
    const struct {
        int role; // -1: the background
        int32_t colour;
    } cases[] = {{-1, k123456}, {2, kFEDCBA}, {0, 0x000000}, {3, 0xFFFFFF}};
    for (const auto& pick : cases) {
        SCOPED_TRACE(QStringLiteral("role %1, colour %2")
                         .arg(pick.role)
                         .arg(pick.colour, 6, 16)
                         .toStdString());
        // The swatch that snapping should choose. Pressing it on the strip gives the expected
        // result for the pick.
        const int16_t k = webSafeIndex(pick.colour);

        // Both halves begin with a fresh start, so they are compared from the same state and the
        // first leaves no history or bar positions for the second.
        start();
        QSignalSpy stripRepaints(window, &frmmain::backgroundRepainted);
        if (pick.role >= 0) {
            selectRole(pick.role);
        }
        pressStrip(12, swatchRow(k), pick.role < 0 ? Qt::LeftButton : Qt::RightButton);
        ASSERT_TRUE(nextFrame());
        const QStringList strip = state();

        start();
        // A spy listens to one window object, so the new window needs its own. The first spy keeps
        // its recorded signals and can still be read below.
        QSignalSpy screenRepaints(window, &frmmain::backgroundRepainted);
        if (pick.role >= 0) {
            selectRole(pick.role);
            ui().MnuPickMoji->trigger();
        } else {
            ui().MnuPickBack->trigger();
        }
        ASSERT_TRUE(picker().pick(pick.colour));
        ASSERT_TRUE(nextFrame());
        EXPECT_EQ(state(), strip);
        EXPECT_EQ(screenRepaints.count(), stripRepaints.count());
        // Colouring a text role must not repaint the background.
        EXPECT_EQ(screenRepaints.count(), pick.role < 0 ? 1 : 0);
    }
}

TEST_F(ScreenPick, UnsnappedPicksTakeTheExactColourWithAnExactEntry) {
    // The saved option is read when the menu first opens, so the menu has to be opened before the
    // option is changed.
    openMenu();
    ui().MnuWebSafe->trigger();
    ASSERT_FALSE(ui().MnuWebSafe->isChecked());
    QSignalSpy repaints(window, &frmmain::backgroundRepainted);

    ui().MnuPickBack->trigger();
    ASSERT_TRUE(picker().pick(k123456));
    EXPECT_EQ(code(0), QStringLiteral("123456"));
    EXPECT_EQ(ui().picmain[0]->backColor(), k123456);
    EXPECT_EQ(ui().picmain[1]->backColor(), k123456);
    // For 123456 the largest channel is 86 and the smallest 18: saturation 68 / 86 is 79 percent
    // and value 86 / 255 is 34 percent, both rounded.
    EXPECT_EQ(bars(0), (std::array<int, 3>{210, 79, 34}));
    ASSERT_TRUE(nextFrame());
    EXPECT_EQ(repaints.count(), 1) << "the armed bars ran the colour update";

    selectRole(1);
    ui().MnuPickMoji->trigger();
    ASSERT_TRUE(picker().pick(kFEDCBA));
    EXPECT_EQ(code(1), QStringLiteral("FEDCBA"));
    EXPECT_EQ(ui().lblmoji[1]->foreColor(), kFEDCBA);
    EXPECT_EQ(page().MojiColor()[1], "FEDCBA");
    EXPECT_EQ(bars(3), (std::array<int, 3>{30, 27, 100}));
    EXPECT_EQ(code(0), QStringLiteral("123456"));
    EXPECT_EQ(access().ChangeSkip(), 0);

    // An exact entry ends after its role letter, because the colour has no swatch number.
    EXPECT_EQ(history(), (QStringList{"123456  B", "FEDCBA  L"}));
}

// Whole-number HSV gives 123457 back for 123456; the exact entry still restores 123456.
TEST_F(ScreenPick, ExactEntriesRestoreTheirVeryColourForTheirRole) {
    openMenu();
    ui().MnuWebSafe->trigger();
    ui().MnuPickBack->trigger();
    picker().pick(k123456);
    pressStrip(12, swatchRow(0)); // black: every background bar moves
    selectRole(1);
    ui().MnuPickMoji->trigger();
    picker().pick(kFEDCBA);
    pressStrip(12, swatchRow(5), Qt::RightButton); // 0000FF for Link, its stored code
    // Selects a role that is in neither text entry, so the restore below has to switch back to
    // Link.
    selectRole(3);
    ASSERT_EQ(history(), (QStringList{"123456  B", "000000  B  0", "FEDCBA  L", "0000FF  L  5"}));

    doubleClickHistory(0);
    // Setting the bars must not run the usual colour update here, since that would turn the code
    // into 123457.
    EXPECT_EQ(code(0), QStringLiteral("123456"));
    EXPECT_EQ(ui().picmain[0]->backColor(), k123456);
    EXPECT_EQ(bars(0), (std::array<int, 3>{210, 79, 34}));

    doubleClickHistory(2);
    EXPECT_EQ(page().MojiIndex(), 1);
    EXPECT_EQ(ui().lbl02[1]->caption(), QStringLiteral("Link"));
    EXPECT_EQ(code(1), QStringLiteral("FEDCBA"));
    EXPECT_EQ(ui().lblmoji[1]->foreColor(), kFEDCBA);
    EXPECT_EQ(ui().lblmoji[3]->borderStyle(), 0);
    // A restore changes neither the stored codes nor the history.
    EXPECT_EQ(page().MojiColor()[1], "0000FF");
    EXPECT_EQ(history().size(), 4);
    EXPECT_EQ(access().ChangeSkip(), 0);
}

TEST_F(ScreenPick, ATextPickGoesToTheRoleSelectedWhenItStarted) {
    selectRole(1);
    ui().MnuPickMoji->trigger();
    // The selection changes while the pick is still running. The result must go to Link, which was
    // selected at the start.
    selectRole(3);
    ASSERT_TRUE(picker().pick(0x0000CC)); // CC0000
    EXPECT_EQ(ui().lblmoji[1]->foreColor(), 0x0000CC);
    // This role's sample starts as 00C000 while its stored code is 00CC00, so the sample and the
    // code are checked separately.
    EXPECT_EQ(ui().lblmoji[3]->foreColor(), 0x00C000) << "the newly selected role was recoloured";
    EXPECT_EQ(page().MojiColor()[1], "CC0000");
    EXPECT_EQ(page().MojiColor()[3], "00CC00");
    // The pick selects its role again, so the caption, the code and the bars are about one role.
    EXPECT_EQ(page().MojiIndex(), 1);
    EXPECT_EQ(ui().lbl02[1]->caption(), QStringLiteral("Link"));
    EXPECT_EQ(code(1), QStringLiteral("CC0000"));
    EXPECT_EQ(history(), QStringList{"CC0000  L  144"});
}

TEST_F(ScreenPick, ASecondPickDoesNotStartWhileOneRuns) {
    ui().MnuPickBack->trigger();
    ui().MnuPickMoji->trigger();
    ui().MnuPickBack->trigger();
    // The two later triggers are ignored, not queued, and the running pick keeps its own target:
    // the colour goes to the background although the text item was triggered after it.
    EXPECT_EQ(picker().starts(), 1);
    ASSERT_TRUE(picker().pick(k123456));
    EXPECT_EQ(code(0), QStringLiteral("003366"));
    EXPECT_EQ(code(1), QStringLiteral("000000"));
    EXPECT_EQ(history(), QStringList{"003366  B  8"});
    // Once the first pick has ended, the next one may start.
    ui().MnuPickMoji->trigger();
    EXPECT_EQ(picker().starts(), 2);
    ASSERT_TRUE(picker().pick(kFEDCBA));
    EXPECT_EQ(code(1), QStringLiteral("FFCCCC"));
}

TEST_F(ScreenPick, CancelledAndFailedPicksChangeNothing) {
    // Moves the window away from its starting state, so that a wrongful reset would show as well.
    pressStrip(12, swatchRow(51));
    const QStringList before = state();
    // Runs both ways of ending without a colour against both items, through a pointer to the
    // fake's method.
    for (bool (FakeScreenPicker::*end)() :
         {&FakeScreenPicker::userCancels, &FakeScreenPicker::fail}) {
        for (QAction* item : {ui().MnuPickBack, ui().MnuPickMoji}) {
            item->trigger();
            ASSERT_TRUE((picker().*end)());
            EXPECT_EQ(state(), before) << item->objectName().toStdString();
        }
    }
    // An item that works again after the four aborted picks shows that none of them left a pick
    // marked as running.
    ui().MnuPickBack->trigger();
    ASSERT_TRUE(picker().pick(0));
    EXPECT_EQ(code(0), QStringLiteral("000000"));
}

// The failure box of the window, once shown.
QMessageBox* failureBox(QWidget* window) {
    // Found by its object name. A box that exists but is hidden counts as no box, so the same call
    // serves to wait for it to appear and to close.
    auto* box = window->findChild<QMessageBox*>(QStringLiteral("screenPickFailure"));
    return box && box->isVisible() ? box : nullptr;
}

TEST_F(ScreenPick, AFailureSaysWhyAndLeavesTheItemsUsableACancelSaysNothing) {
    ui().MnuPickBack->trigger();
    ASSERT_TRUE(picker().userCancels());
    // Gives a message posted for later the chance to appear, since checking straight away would
    // prove little.
    QCoreApplication::processEvents();
    EXPECT_EQ(failureBox(window), nullptr) << "a cancel showed a message";

    ui().MnuPickBack->trigger();
    ASSERT_TRUE(picker().failWith({PickFailure::Cause::Refused, {}}));
    QMessageBox* box = nullptr;
    // The box may come up after the failure has been reported, so this keeps the event loop
    // running until it shows or the time is up.
    QTRY_VERIFY((box = failureBox(window)) != nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("画面から色を取れませんでした。"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("デスクトップのポータルが失敗を返しました。"));
    EXPECT_EQ(box->windowModality(), Qt::NonModal);

    // The window stays usable while the box is up, and a later failure tells its own reason in
    // the same box.
    for (QAction* item : {ui().MnuPickBack, ui().MnuPickMoji}) {
        EXPECT_TRUE(item->isEnabled());
    }
    ui().MnuPickMoji->trigger();
    // The cancelled pick, the refused one and this one.
    EXPECT_EQ(picker().starts(), 3);
    const QString portalError = QStringLiteral("org.freedesktop.portal.Error.NotAllowed: denied");
    // For this cause the portal's own error text is added to the message, whereas a refusal has a
    // fixed sentence.
    ASSERT_TRUE(picker().failWith({PickFailure::Cause::Error, portalError}));
    QTRY_COMPARE(box->informativeText(),
                 QStringLiteral("デスクトップのポータルのエラー: ") + portalError);
    // The second failure rewrites the open box instead of stacking another on top.
    EXPECT_EQ(window->findChildren<QMessageBox*>().size(), 1);
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(failureBox(window) == nullptr);

    ui().MnuPickBack->trigger();
    ASSERT_TRUE(picker().pick(0));
    EXPECT_EQ(code(0), QStringLiteral("000000"));
}

TEST_F(ScreenPick, WithoutAPickerTheItemsAreDisabledAndSayWhy) {
    // Has to be set before the restart, so that the new program's picker is unavailable from the
    // beginning.
    platform.screenPickerAvailable = false;
    start();
    openMenu();
    // Qt menus hide the tooltips of their items unless told otherwise, and the reason would then
    // be out of sight.
    EXPECT_TRUE(window->MnuPopup()->toolTipsVisible());
    for (QAction* item : {ui().MnuPickBack, ui().MnuPickMoji}) {
        EXPECT_FALSE(item->isEnabled());
        EXPECT_EQ(item->toolTip(), kNeedsPortal);
        // Triggering a disabled action has no effect, which the start count below confirms.
        item->trigger();
    }
    EXPECT_EQ(picker().starts(), 0);

    // Availability can change while the program runs, and the items have to follow in both
    // directions without the menu being opened again.
    picker().setAvailable(true);
    for (QAction* item : {ui().MnuPickBack, ui().MnuPickMoji}) {
        EXPECT_TRUE(item->isEnabled());
        // An action without a tooltip of its own reports its text, so this shows that the reason
        // was cleared.
        EXPECT_EQ(item->toolTip(), item->text()) << "the reason stayed";
    }
    ui().MnuPickBack->trigger();
    EXPECT_EQ(picker().starts(), 1);
    // Ends the running pick before the picker is taken away again.
    picker().userCancels();

    picker().setAvailable(false);
    EXPECT_FALSE(ui().MnuPickMoji->isEnabled());
    EXPECT_EQ(ui().MnuPickMoji->toolTip(), kNeedsPortal);
}

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string, so
// comparing with the expected text also covers a missing file.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    // An output stream does not create folders, so the parents have to exist before it opens the
    // file.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A fresh folder in the temporary folder, removed with everything in it. std::filesystem takes
// names as bytes: QTemporaryDir cannot remove a name that is not UTF-8, and leaves it behind.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string name = std::filesystem::temp_directory_path() / "ui_main_test-XXXXXX";
        // mkdtemp writes the chosen name over the six X characters, so it needs a buffer that can
        // be changed. On failure path_ stays empty and isValid reports it.
        if (::mkdtemp(name.data())) {
            path_ = name;
        }
    }
    // The object owns the folder on disk. A copy would remove it while the other still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            // The overload with an error code reports failures there instead of throwing, which a
            // destructor must not do.
            std::filesystem::remove_all(path_, ignored);
        }
    }

    bool isValid() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The program with a user configuration folder of the test's own.
class SnapOption : public ScreenPick {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        config = folder.path() / "config";
        startWith(config);
    }
    // The program ends while its folder is still there to write to.
    void TearDown() override {
        // The program is held by a base class and would otherwise be destroyed after folder, a
        // member of this class.
        program.reset();
        window = nullptr;
    }
    void startWith(const std::filesystem::path& configDirectory) {
        // The old program must be gone before the next one starts on the same folder, so that a
        // restart behaves like two separate runs.
        program.reset();
        window = nullptr;
        ProgramOptions options = testProgramOptions();
        options.userConfigDirectory = configDirectory;
        program = Program::start(platform, options);
        window = &program->main();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // The file lies in a subfolder of the configuration folder named after the program.
    std::filesystem::path confFile() const { return config / "tintwell" / "tintwell.conf"; }

    ScratchFolder folder;
    std::filesystem::path config;
};

TEST_F(SnapOption, IsOnByDefaultAndWrittenOnlyWhenChanged) {
    openMenu();
    EXPECT_TRUE(ui().MnuWebSafe->isChecked());
    EXPECT_FALSE(std::filesystem::exists(confFile())) << "reading the option wrote the file";

    ui().MnuWebSafe->trigger();
    EXPECT_EQ(fileText(confFile()), "[Picker]\nsnapToWebSafe=false\n");
    // The folder is open to its owner alone, with nothing for the group or others.
    EXPECT_EQ(std::filesystem::status(confFile().parent_path()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    ui().MnuWebSafe->trigger();
    EXPECT_EQ(fileText(confFile()), "[Picker]\nsnapToWebSafe=true\n");
}

TEST_F(SnapOption, IsReadBackWhenTheMenuFirstOpensInTheNextRun) {
    openMenu();
    ui().MnuWebSafe->trigger();
    startWith(config);
    // The file already says false, yet the item still shows its default. The saved value arrives
    // with the opening of the menu below.
    EXPECT_TRUE(ui().MnuWebSafe->isChecked()) << "start-up read the file";
    openMenu();
    EXPECT_FALSE(ui().MnuWebSafe->isChecked());
    ui().MnuPickBack->trigger();
    picker().pick(k123456);
    EXPECT_EQ(code(0), QStringLiteral("123456"));
}

TEST_F(SnapOption, MissingUnreadableOrGarbledFilesGiveTheDefault) {
    const struct {
        const char* what;
        // A std::string because the binary row contains a zero byte. Its s suffix keeps the full
        // length, where a plain character pointer would end at the first zero.
        std::string text; // empty with directory: a folder where the file should be
        bool directory;
    } files[] = {
        {"empty", "", false},
        {"binary", "\0\xff[[=\n=\x01\n[Picker\nsnapToWebSafe"s, false},
        {"another word", "[Picker]\nsnapToWebSafe=no\n", false},
        {"a number", "[Picker]\nsnapToWebSafe=0\n", false},
        {"another group", "[General]\nsnapToWebSafe=false\n", false},
        {"a folder", "", true},
    };
    for (const auto& file : files) {
        // Clears what the previous row left, which matters since a file and a folder need the same
        // path.
        std::filesystem::remove_all(config);
        if (file.directory) {
            std::filesystem::create_directories(confFile());
        } else {
            writeFile(confFile(), file.text);
        }
        startWith(config);
        openMenu();
        // Only true and false count as values: no and 0 would mean off elsewhere, but here they
        // leave the option on.
        EXPECT_TRUE(ui().MnuWebSafe->isChecked()) << file.what;
    }
    // A file that cannot be written leaves the user's choice for this run.
    ui().MnuWebSafe->trigger();
    EXPECT_FALSE(ui().MnuWebSafe->isChecked());
    EXPECT_TRUE(std::filesystem::is_directory(confFile()));
}

TEST_F(SnapOption, KeepsToAFolderWhoseNameIsNotUtf8) {
    // The bytes FF and FE cannot occur in UTF-8, so turning this name into text and back would
    // lose it.
    const std::filesystem::path raw = folder.path() / "c\xff\xfeg";
    startWith(raw);
    openMenu();
    ui().MnuWebSafe->trigger();
    EXPECT_EQ(fileText(raw / "tintwell" / "tintwell.conf"), "[Picker]\nsnapToWebSafe=false\n");
    startWith(raw);
    openMenu();
    EXPECT_FALSE(ui().MnuWebSafe->isChecked());
    // Nothing went to a folder of the name with the bytes replaced.
    std::set<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(raw.parent_path())) {
        names.insert(entry.path().filename());
    }
    // The config entry comes from the program that SetUp started; a third name would be a damaged
    // copy of the raw one.
    EXPECT_EQ(names, (std::set<std::filesystem::path>{"config", raw.filename()}));
}

TEST_F(SnapOption, StaysOutOfColorIni) {
    ProgramOptions options = testProgramOptions();
    options.userConfigDirectory = config;
    // Places the other settings file in the same folder as the option's own file, where mixing the
    // two up would be easiest.
    options.settingsFile = config / "tintwell" / "color.ini";
    program.reset();
    // Started directly because startWith builds its own options and would leave out the settings
    // file.
    program = Program::start(platform, options);
    window = &program->main();
    openMenu();
    ui().MnuWebSafe->trigger();
    ui().MnuEnd->trigger();
    // Ending the program writes color.ini. Ten bytes are too few even for the option's name, so
    // the option cannot have gone in there.
    EXPECT_EQ(std::filesystem::file_size(options.settingsFile), 10u);
    EXPECT_EQ(fileText(confFile()), "[Picker]\nsnapToWebSafe=false\n");
}

} // namespace
