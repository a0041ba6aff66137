/*
 * Runs the scheme, dark twin, export and saved-schemes windows through mouse and key events and
 * compares the results with the fake clipboard, the page's samples and files on disk. The fixture
 * points the configuration and data directories into a temporary folder before the main window
 * starts. Tests then go from the popup menu to a window, find its parts by object name and act on
 * them. Colour values reach the page through its controller, so a change made in one window is
 * read back from the main one. Menus and dialogs have to be exposed before anything is clicked in
 * them.
 */
#include "WindowFixture.h"

#include "colour/DarkTwin.h"
#include "colour/Exports.h"
#include "colour/GimpPalette.h"
#include "colour/Outputs.h"
#include "settings/SchemeStore.h"
#include "ui/main/PageController.h"
#include "ui/scheme/DarkTwinWindow.h"
#include "ui/scheme/ExportDialog.h"
#include "ui/scheme/SchemeTableModel.h"
#include "ui/scheme/SchemeWindow.h"
#include "ui/scheme/SchemesDialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Rows of the pair tables follow the order of the roles, Text 0, Link 1, Vlink 2, Alink 3, so the
// same number also indexes SchemeColours::roles.
constexpr int kLinkRow = 1;

// Gives an empty string for a file that cannot be opened, so a missing file fails a comparison
// with expected text instead of stopping the test.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Binary mode keeps "\r\n" and NUL bytes exactly as given. The stream is a temporary, closed at
// the end of the statement, so the file is complete on return.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Keeps settings and saved schemes inside a temporary home and gives the tests the helpers that
// reach the windows as a user does.
class FormatsWindows : public WindowTest {
protected:
    // The directories must be set before the base SetUp runs, so that the program it prepares
    // already sees them. An invalid temporary folder ends the set-up, and Google Test then skips
    // the test body.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        userConfigDirectory = fs::path(home.path().toStdString()) / "config";
        userDataDirectory = fs::path(home.path().toStdString()) / "data";
        WindowTest::SetUp();
    }
    // A press without a release is enough to open the menu. Waiting for its exposure matters
    // because callers click at positions taken from its layout.
    QMenu* openPopup() {
        QTest::mousePress(ui().frmback[0], Qt::RightButton, {}, QPoint(60, 40));
        QMenu* popup = window->MnuPopup();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
        return popup;
    }
    // actionGeometry is in the popup's own coordinates, the ones mouseClick expects, so the centre
    // hits the item wherever the popup stands on the screen.
    void choose(QAction* item) {
        QMenu* popup = openPopup();
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
    }
    // The window is asked for after the menu choice that opens it. ASSERT macros cannot be used in
    // a function that returns a value, so the checks here record a failure and go on.
    SchemeWindow* openScheme() {
        choose(ui().MnuScheme);
        EXPECT_NE(program->scheme(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(program->scheme()));
        return program->scheme();
    }
    // The search goes through the whole tree below the window and matches both type and object
    // name; a part of another type under the same name counts as not found. The failure is
    // recorded and null is still returned.
    template <typename T> static T* part(QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(QWidget* window, const char* button) {
        QTest::mouseClick(part<QPushButton>(window, button), Qt::LeftButton);
    }
    // A button's menu opened by a click, and the item of a section's format chosen in it.
    static void chooseFromButtonMenu(QWidget* window, const char* button, const char* menuName,
                                     int section, const char* id) {
        // The menu must be on the screen before its items have a usable geometry, so the click,
        // the wait for exposure and the look-up keep this order.
        QTest::mouseClick(part<QPushButton>(window, button), Qt::LeftButton);
        auto* menu = window->findChild<QMenu*>(QString::fromLatin1(menuName));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* chosen = itemOf(menu, section, id);
        ASSERT_NE(chosen, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        EXPECT_FALSE(menu->isVisible());
    }
    // Each separator opens a section, and counting starts at -1, so section 0 begins at the first
    // separator. With separator, hex, separator, hex, a search for hex in section 1 passes the
    // first hex at 0 and returns the second. The section is needed because the same id can occur
    // under several colours.
    static QAction* itemOf(QMenu* menu, int section, const char* id) {
        int seen = -1;
        for (QAction* action : menu->actions()) {
            seen += action->isSeparator() ? 1 : 0;
            if (seen == section && action->objectName() == QLatin1String(id)) {
                return action;
            }
        }
        return nullptr;
    }
    // A section's title is the text of its separator; the order is the menu's, so a position in
    // this list is the section number itemOf takes.
    static QStringList sections(QMenu* menu) {
        QStringList titles;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                titles << action->text();
            }
        }
        return titles;
    }
    // The file's whole path typed into the dialog's name field, and Return, as a user would.
    static void typeFileName(QFileDialog* dialog, const QString& path) {
        // This is the object name Qt gives the name field in its own file dialog; a native dialog
        // would have no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        // A save dialog may suggest a name, so the field is emptied before typing; otherwise the
        // path would be added to that text.
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
        // The dialog closes once it has accepted the path, and a path it turns down leaves it open
        // and fails here after the timeout.
        QTRY_VERIFY(!dialog->isVisible());
    }
    // Reads the fake platform's clipboard, so the desktop's own clipboard plays no part.
    QString copied() const { return platform.clipboardText; }
    // The value is in BGR order: a Link of 153 204 255 comes back as 0xFFCC99.
    int32_t sample(int role) const { return ui().lblmoji[role]->foreColor(); }
    // Takes the role colours from the sample labels, not from the model, so a comparison with it
    // also proves that the window shows the change.
    SchemeColours shownPage() const {
        SchemeColours colours{page().background(), {}};
        for (int role = 0; role < kRoleCount; ++role) {
            colours.roles[size_t(role)] = Colour::fromValue(sample(role));
        }
        return colours;
    }
    // Removed with its contents when the fixture is destroyed. Google Test makes a new fixture for
    // each test, so no saved scheme passes from one test to another.
    QTemporaryDir home;
};

// The colour check's copy button offers the current row's colours, and the proposal where
// there is one; its table's context menu the same for the row clicked.
TEST_F(FormatsWindows, TheColourCheckCopiesEveryColourInAnyFormat) {
    SchemeWindow* scheme = openScheme();
    auto* table = part<QTableView>(scheme, "pairTable");
    // The copy button works on the current row, so the row is set before the menu opens.
    table->setCurrentIndex(table->model()->index(kLinkRow, 0));
    chooseFromButtonMenu(scheme, "copyButton", "copyMenu", 0, "oklch");
    EXPECT_EQ(copied(), QStringLiteral("oklch(45.2% 0.313 264.1)"));
    auto* menu = scheme->findChild<QMenu*>(QStringLiteral("copyMenu"));
    EXPECT_EQ(sections(menu), (QStringList{"Link", "背景色"}));
    chooseFromButtonMenu(scheme, "copyButton", "copyMenu", 1, "rgb");
    EXPECT_EQ(copied(), QStringLiteral("rgb(255 255 255)"));

    // Alink on white fails AA: its proposal is there to copy too.
    const QRect alink = table->visualRect(table->model()->index(3, SchemeTableModel::RatioColumn));
    auto* tableMenu = scheme->findChild<QMenu*>(QStringLiteral("tableCopyMenu"));
    // Queued before the event is sent, because showing a menu may run an event loop of its own and
    // hold up the code below. The lambda captures locals by reference; the retry at the end keeps
    // them alive until it has run.
    QTimer::singleShot(0, tableMenu, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tableMenu));
        EXPECT_EQ(sections(tableMenu), (QStringList{"Alink", "背景色", "提案の色"}));
        QAction* hex = itemOf(tableMenu, 2, "hex");
        QTest::mouseClick(tableMenu, Qt::LeftButton, {}, tableMenu->actionGeometry(hex).center());
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, alink.center(),
                            table->viewport()->mapToGlobal(alink.center()));
    // The first position belongs to the viewport, as visualRect does, so the event must go to the
    // viewport and not to the table, whose coordinates include the headers.
    QApplication::sendEvent(table->viewport(), &event);
    // Retrying runs the event loop, which lets the queued click happen if it has not yet.
    QTRY_COMPARE(copied(), QStringLiteral("#666600"));
    // Copying chose nothing for the page.
    EXPECT_EQ(sample(3), 0x00C000);
}

// The dark twin beside its page, each with its verdicts; either applied as one change.
TEST_F(FormatsWindows, TheDarkTwinShownBesideThePageAndAppliedEitherWay) {
    SchemeWindow* scheme = openScheme();
    EXPECT_EQ(part<QPushButton>(scheme, "darkButton")->text(),
              QStringLiteral("ダーク版を作る(&D)"));
    click(scheme, "darkButton");
    DarkTwinWindow* twin = scheme->darkTwin();
    ASSERT_NE(twin, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(twin));
    EXPECT_EQ(twin->windowTitle(), QStringLiteral("ダーク版"));
    // Read before anything is applied, as the later steps need the original page to compare with
    // and to return to.
    const SchemeColours light = scheme->model().colours();
    EXPECT_EQ(twin->scheme(DarkTwinWindow::Light), light);
    const SchemeColours dark = darkTwinOf(light);
    EXPECT_EQ(twin->scheme(DarkTwinWindow::Dark), dark);
    EXPECT_EQ(twin->model(DarkTwinWindow::Dark).colours(), dark);
    auto* darkTable = part<QTableView>(twin, "darkTable");
    // Most expectations here come from darkTwinOf itself, so this literal ties its result for a
    // white page to a known value.
    EXPECT_EQ(darkTable->model()->index(0, SchemeTableModel::GroundColumn).data().toString(),
              QStringLiteral("#161616"));
    EXPECT_FALSE(darkTable->isColumnHidden(SchemeTableModel::TargetColumn));
    EXPECT_TRUE(darkTable->isColumnHidden(SchemeTableModel::ProposalColumn));

    // Created just before the click, so it counts the application alone: one signal for five
    // colours.
    QSignalSpy changes(&window->controller(), &PageController::changed);
    click(twin, "applyDarkButton");
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(page().background(), dark.background);
    EXPECT_EQ(shownPage(), dark);
    EXPECT_EQ(code(0), QString::fromStdString(dark.background.code()));
    // Text stays selected; the history has the five picks.
    EXPECT_EQ(ui().lbl02[1]->caption(), QStringLiteral("Text"));
    // One entry for the background and one for each of the four roles. The background comes first,
    // marked B.
    EXPECT_EQ(history().size(), 5);
    EXPECT_EQ(history().first(), QString::fromStdString(dark.background.code()) + "  B");

    // The page changed, the twin did not: the light version brings the page back.
    QTest::keyClick(twin, Qt::Key_L, Qt::AltModifier);
    // A button's mnemonic acts after a short animation, not within the key event, so the
    // background is polled before the rest is compared.
    QTRY_COMPARE(page().background(), light.background);
    EXPECT_EQ(shownPage(), light);

    // Copy any of its colours: the dark Link on the dark background.
    auto* twinTable = part<QTableView>(twin, "darkTable");
    twinTable->setCurrentIndex(twinTable->model()->index(kLinkRow, 0));
    chooseFromButtonMenu(twin, "darkCopyButton", "darkCopyMenu", 0, "hex");
    EXPECT_EQ(copied(), QStringLiteral("#") + QString::fromStdString(dark.roles[1].code()));
}

// The dialog's text is compared with what the export functions give for the same two schemes: the
// media query form without any choice, light-dark() as choice 1.
TEST_F(FormatsWindows, ThePairExportedWithMediaAndWithLightDark) {
    SchemeWindow* scheme = openScheme();
    click(scheme, "darkButton");
    DarkTwinWindow* twin = scheme->darkTwin();
    click(twin, "exportPairButton");
    ExportDialog* pair = twin->exportDialog();
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pair));
    const SchemeColours light = twin->scheme(DarkTwinWindow::Light);
    const SchemeColours dark = twin->scheme(DarkTwinWindow::Dark);
    EXPECT_EQ(pair->shownText(),
              QString::fromStdString(cssPreferredSchemes(light, dark, LetterCase::Upper)));
    pair->choose(1);
    EXPECT_EQ(pair->shownText(),
              QString::fromStdString(cssLightDark(light, dark, LetterCase::Upper)));
    click(pair, "copyButton");
    EXPECT_EQ(copied(), pair->shownText());
    // Fixes the order inside light-dark(), the light colour first, and the upper-case digits. The
    // dark value is left open, as it depends on the derived scheme.
    EXPECT_TRUE(copied().contains(QStringLiteral("--link: light-dark(#0000FF, #")));
}

// The page's exports follow the page; saving goes through the save dialog to a whole file.
TEST_F(FormatsWindows, ThePageExportedToTheClipboardAndToAFile) {
    choose(ui().MnuExport);
    ExportDialog* dialog = program->exportDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* list = part<QListWidget>(dialog, "formatList");
    QStringList labels;
    for (int row = 0; row < list->count(); ++row) {
        labels << list->item(row)->text();
    }
    EXPECT_EQ(labels, (QStringList{"CSSカスタムプロパティ", "SCSS変数", "デザイントークン (JSON)",
                                   "GIMPパレット"}));
    EXPECT_TRUE(dialog->shownText().startsWith(":root {\n  --background: #FFFFFF;"));
    // The dialog stays open while the strip is pressed, so this shows that its text is made again
    // when the page changes. Swatch 51 is 336699.
    pressStrip(12, swatchRow(51));
    EXPECT_TRUE(dialog->shownText().startsWith(":root {\n  --background: #336699;"));
    list->setCurrentRow(1);
    // Changing the row changes what the button copies, so the row is set first.
    click(dialog, "copyButton");
    EXPECT_EQ(copied(), QStringLiteral("$background: #336699;\n$text: #000000;\n$link: #0000FF;\n"
                                       "$visited: #C00000;\n$active: #00C000;\n"));

    list->setCurrentRow(3);
    const QString path = home.path() + QStringLiteral("/evening.gpl");
    click(dialog, "saveButton");
    QFileDialog* save = dialog->fileDialog();
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(save));
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    // The file is read straight afterwards without a retry, so saving has to be finished by the
    // time the dialog has closed.
    typeFileName(save, path);
    // The palette is named after its file.
    EXPECT_EQ(fileText(path), QStringLiteral("GIMP Palette\nName: evening\n 51 102 153\t背景色\n"
                                             "  0   0   0\tText\n  0   0 255\tLink\n"
                                             "192   0   0\tVlink\n  0 192   0\tAlink\n"));
    EXPECT_EQ(part<QLabel>(dialog, "exportStatus")->text(),
              QStringLiteral("%1 に保存しました。").arg(path));

    // A folder in the file's place: nothing written, and a message says why.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("taken.gpl")));
    // Called directly, without the file dialog, so that the returned result is checked along with
    // the message.
    EXPECT_FALSE(dialog->saveTo(home.path() + QStringLiteral("/taken.gpl")));
    ASSERT_NE(dialog->messageBox(), nullptr);
    EXPECT_TRUE(dialog->messageBox()->isVisible());
    EXPECT_EQ(dialog->messageBox()->informativeText(),
              QStringLiteral("その名前のフォルダーがあります。"));
}

// Adds the window of saved schemes, with the name prompt and the question box it opens, which must
// be answered before the test goes on.
class Schemes : public FormatsWindows {
protected:
    SchemesDialog* openSchemes() {
        choose(ui().MnuSchemes);
        SchemesDialog* dialog = program->schemes();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }
    // The name typed into the dialog that asks for one, and OK.
    static void answerName(SchemesDialog* dialog, const QString& name) {
        QInputDialog* ask = dialog->nameDialog();
        ASSERT_NE(ask, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ask));
        ask->setTextValue(name);
        ask->accept();
    }
    // Clicks the first button whose role agrees with the answer: for true the one with AcceptRole,
    // for false the first with another role. It goes by role and not by caption, so it works in
    // either language.
    static void answer(SchemesDialog* dialog, bool yes) {
        QMessageBox* box = dialog->messageBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        for (QAbstractButton* button : box->buttons()) {
            if ((box->buttonRole(button) == QMessageBox::AcceptRole) == yes) {
                button->click();
                return;
            }
        }
    }
    // Asks the store for its folder instead of spelling the path here, so the tests look where the
    // program saves.
    fs::path folder() const { return SchemeStore::folderIn(userDataDirectory); }
};

TEST_F(Schemes, SavedListedOpenedRenamedAndDeleted) {
    pressStrip(12, swatchRow(51));
    pressStrip(12, swatchRow(0), Qt::RightButton);
    const SchemeColours evening = shownPage();
    SchemesDialog* dialog = openSchemes();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("配色の保存と管理"));
    EXPECT_TRUE(dialog->names().isEmpty());
    click(dialog, "saveButton");
    // The spaces around the name are trimmed, which the list and the file name below both show.
    answerName(dialog, QStringLiteral("  夕方  "));
    EXPECT_EQ(dialog->names(), QStringList{"夕方"});
    const std::string saved =
        fileText(QString::fromStdString((folder() / "夕方.gpl").string())).toStdString();
    // Reads the file back with the palette reader and not through the dialog, so the bytes on disk
    // are what is tested.
    EXPECT_EQ(readSchemePalette(saved).colours, evening);

    // Another page, then the saved one opened again as one change, Text still selected.
    pressStrip(12, swatchRow(215));
    pressStrip(12, swatchRow(100), Qt::RightButton);
    // Made after the strip presses that set up the other page, so those changes are not counted.
    QSignalSpy changes(&window->controller(), &PageController::changed);
    auto* list = part<QListWidget>(dialog, "schemeList");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(shownPage(), evening);
    EXPECT_EQ(code(0), QStringLiteral("336699"));
    EXPECT_EQ(history().last(), QStringLiteral("00C000  A"));

    // A name taken asks before it is replaced.
    click(dialog, "saveButton");
    answerName(dialog, QStringLiteral("夕方"));
    answer(dialog, false);
    EXPECT_EQ(readSchemePalette(
                  fileText(QString::fromStdString((folder() / "夕方.gpl").string())).toStdString())
                  .colours,
              evening);

    click(dialog, "renameButton");
    answerName(dialog, QStringLiteral("Evening"));
    EXPECT_EQ(dialog->names(), QStringList{"Evening"});
    // Renaming has to change two things, the file's name and the Name line inside it, and leave no
    // file under the old name.
    EXPECT_TRUE(fileText(QString::fromStdString((folder() / "Evening.gpl").string()))
                    .contains(QStringLiteral("\nName: Evening\n")));
    EXPECT_FALSE(fs::exists(folder() / "夕方.gpl"));

    // The Delete key, once the window has the keyboard.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    answer(dialog, true);
    EXPECT_TRUE(dialog->names().isEmpty());
    // Empty means that no temporary or old file is left behind either. is_empty throws on a
    // missing path, so the folder itself has to remain.
    EXPECT_TRUE(fs::is_empty(folder()));
}

// No name leaves the folder: the name is refused with the reason, and nothing is written.
TEST_F(Schemes, ANameThatWouldLeaveTheFolderIsRefused) {
    SchemesDialog* dialog = openSchemes();
    // Two names with a path separator, one with a leading dot and one with a control character.
    for (const char* bad : {"../escape", "a/b", ".hidden", "tab\there"}) {
        click(dialog, "saveButton");
        answerName(dialog, QString::fromUtf8(bad));
        ASSERT_NE(dialog->messageBox(), nullptr);
        EXPECT_EQ(dialog->messageBox()->text(),
                  QStringLiteral("「%1」は配色の名前に使えません。").arg(QString::fromUtf8(bad)));
        // Closes the message so that the next name meets a new one instead of the last refusal.
        dialog->messageBox()->accept();
    }
    // The folder may not have been created at all, which is fine too. Testing exists first keeps
    // is_empty from throwing on a missing path.
    EXPECT_FALSE(fs::exists(folder()) && !fs::is_empty(folder()));
    // Places outside the scheme folder where "../escape" could end up if the name were joined to a
    // path unchecked.
    EXPECT_FALSE(fs::exists(userDataDirectory / "escape.gpl"));
    EXPECT_FALSE(fs::exists(userDataDirectory / "tintwell" / "escape.gpl"));
}

// A palette named by role, in either language, opens as the page; anything else is refused
// with its reason and changes nothing.
TEST_F(Schemes, ImportedPalettesOpenOrAreRefusedWithTheReason) {
    SchemesDialog* dialog = openSchemes();
    const fs::path good = fs::path(home.path().toStdString()) / "good.gpl";
    // Written as by hand: a comment line, a space instead of a tab before the names, and English
    // names although the interface is Japanese.
    writeFile(good, "GIMP Palette\nName: by hand\n# made in GIMP\n  0   0  51 Background\n"
                    "255 255 255 Text\n153 204 255 Link\n204 153 255 Vlink\n255 255 0 Alink\n");
    click(dialog, "importButton");
    QFileDialog* open = dialog->fileDialog();
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(open));
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    typeFileName(open, QString::fromStdString(good.string()));
    EXPECT_EQ(code(0), QStringLiteral("000033"));
    EXPECT_EQ(sample(1), 0xFFCC99);

    const struct {
        const char* name;
        // A std::string can hold NUL bytes. The binary case passes its length, 10, because
        // construction from a bare literal would stop at the first NUL and lose the byte the
        // reason speaks of.
        std::string bytes;
        QString reason;
    } bad[] = {
        {"binary.gpl", std::string("\x89PNG\r\n\x1a\n\0\0", 10),
         QStringLiteral("テキストのファイルではありません (NULバイトがあります)。")},
        {"huge.gpl", "GIMP Palette\n" + std::string(70000, '#'),
         QStringLiteral(
             "ファイルが大きすぎます (64 KBまで)。ページの配色のパレットは数百バイトです。")},
        {"plain.txt", "just some text\n",
         QStringLiteral("GIMPパレットではありません。1行目が「GIMP Palette」ではありません。")},
        {"range.gpl", "GIMP Palette\n0 0 256 Background\n",
         QStringLiteral("2行目: 色の値が0から255の範囲にありません。")},
        {"names.gpl", "GIMP Palette\n0 0 0 caf\xe9\n",
         QStringLiteral("2行目: 名前がUTF-8のテキストではありません。")},
        {"gold.gpl", "GIMP Palette\n0 0 0 Gold\n",
         QStringLiteral("2行目: 色の名前が、背景色 (Background)、Text、Link、Vlink、Alink "
                        "のどれでもありません。")},
        {"partial.gpl", "GIMP Palette\n0 0 0 背景色\n1 1 1 Text\n",
         QStringLiteral("Link という名前の色がありません。")},
    };
    // 3000 lines of 8 bytes and the header make 24013 bytes, well under 64 KB, so the count of
    // colours is what refuses the file. The reason expected is the count, although "c" is no role
    // name either.
    std::string many = "GIMP Palette\n";
    for (int i = 0; i < 3000; ++i) {
        many += "1 2 3 c\n";
    }
    // Taken after the good import, so the comparison at the end covers the refused files alone.
    const QStringList before = history();
    for (const auto& c : bad) {
        const fs::path file = fs::path(home.path().toStdString()) / c.name;
        writeFile(file, c.bytes);
        EXPECT_FALSE(dialog->importFrom(QString::fromStdString(file.string()))) << c.name;
        ASSERT_NE(dialog->messageBox(), nullptr);
        EXPECT_EQ(dialog->messageBox()->informativeText(), c.reason) << c.name;
        dialog->messageBox()->accept();
    }
    writeFile(fs::path(home.path().toStdString()) / "many.gpl", many);
    EXPECT_FALSE(dialog->importFrom(home.path() + QStringLiteral("/many.gpl")));
    EXPECT_EQ(dialog->messageBox()->informativeText(),
              QStringLiteral("色が多すぎます (256色まで)。ページの配色は5色です。"));
    EXPECT_EQ(history(), before);
    EXPECT_EQ(code(0), QStringLiteral("000033"));
}

// Where the program keeps nothing, saving says so before the user types a name.
TEST_F(Schemes, WithoutADataFolderNothingCanBeSaved) {
    // The window from SetUp already has a data folder, so the program is started again with the
    // path cleared.
    userDataDirectory.clear();
    start();
    SchemesDialog* dialog = openSchemes();
    EXPECT_FALSE(part<QPushButton>(dialog, "saveButton")->isEnabled());
    // Saving by a direct call fails as well, so the refusal does not rest on the disabled button
    // alone.
    EXPECT_FALSE(dialog->saveAs(QStringLiteral("x"), false));
}

// The English interface: its own words in every new window, and palettes named in English.
TEST_F(Schemes, InEnglish) {
    // The language is set before the new start, since the window made in SetUp already has its
    // Japanese texts.
    language = Language::English;
    start();
    SchemeWindow* scheme = openScheme();
    EXPECT_EQ(part<QPushButton>(scheme, "darkButton")->text(),
              QStringLiteral("Make a &dark version"));
    click(scheme, "darkButton");
    EXPECT_EQ(scheme->darkTwin()->windowTitle(), QStringLiteral("Dark version"));
    EXPECT_EQ(part<QPushButton>(scheme->darkTwin(), "applyDarkButton")->text(),
              QStringLiteral("Apply dar&k version"));
    EXPECT_EQ(window->MnuCopyAs()->title(), QStringLiteral("Copy as"));

    choose(ui().MnuExport);
    ExportDialog* dialog = program->exportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export the page"));
    auto* list = part<QListWidget>(dialog, "formatList");
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Design tokens (JSON)"));
    list->setCurrentRow(3);
    // Role names in a palette follow the interface language, here in the preview and below in the
    // saved file; the reader takes either.
    EXPECT_TRUE(dialog->shownText().contains(QStringLiteral("255 255 255\tBackground\n")));

    SchemesDialog* schemes = openSchemes();
    EXPECT_EQ(schemes->windowTitle(), QStringLiteral("Schemes"));
    EXPECT_TRUE(schemes->saveAs(QStringLiteral("Evening"), false));
    EXPECT_TRUE(fileText(QString::fromStdString((folder() / "Evening.gpl").string()))
                    .contains(QStringLiteral("\tBackground\n")));
    // This file was never made, so the message has to name the path and give the reason in
    // English.
    EXPECT_FALSE(schemes->importFrom(home.path() + QStringLiteral("/none.gpl")));
    EXPECT_EQ(schemes->messageBox()->text(),
              QStringLiteral("Cannot open %1 as a scheme.").arg(home.path() + "/none.gpl"));
    EXPECT_EQ(schemes->messageBox()->informativeText(), QStringLiteral("No such file."));
}

} // namespace
