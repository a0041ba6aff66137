#include "WindowFixture.h"

#include "colour/Outputs.h"
#include "settings/KeptHistory.h"
#include "ui/main/HistoryKeeper.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class CopyAs : public WindowTest {
protected:
    // The popup opened by a right click on a frame, as a user opens it.
    QMenu* openPopup() {
        QTest::mousePress(ui().frmback[0], Qt::RightButton, {}, QPoint(60, 40));
        QMenu* popup = window->MnuPopup();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
        return popup;
    }
    // Down to the submenu and Right into it, as the keyboard goes.
    QMenu* openCopyAsByKeys() {
        QMenu* popup = openPopup();
        for (int i = 0; i < 10 && popup->activeAction() != window->MnuCopyAs()->menuAction(); ++i) {
            QTest::keyClick(popup, Qt::Key_Down);
        }
        EXPECT_EQ(popup->activeAction(), window->MnuCopyAs()->menuAction());
        QTest::keyClick(popup, Qt::Key_Right);
        QMenu* copyAs = window->MnuCopyAs();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(copyAs));
        return copyAs;
    }
    static QStringList texts(QMenu* menu) {
        QStringList shown;
        for (QAction* item : menu->actions()) {
            shown << (item->isSeparator() ? "[" + item->text() + "]" : item->text());
        }
        return shown;
    }
    static QAction* item(QMenu* menu, int section, const char* id) {
        int seen = -1;
        for (QAction* action : menu->actions()) {
            seen += action->isSeparator() ? 1 : 0;
            if (seen == section && action->objectName() == QLatin1String(id)) {
                return action;
            }
        }
        return nullptr;
    }
    QString copied() const { return platform.clipboardText; }
};

// Directly under CSSをコピー: the selected role's colour, then the background's, each in every
// format of the table, each item the very text it copies.
TEST_F(CopyAs, TheSelectedRoleAndTheBackgroundInEveryFormat) {
    pressStrip(12, swatchRow(51)); // 336699 background
    QMenu* copyAs = openCopyAsByKeys();
    EXPECT_EQ(window->MnuCopyAs()->title(), QStringLiteral("形式を選んでコピー"));
    EXPECT_EQ(texts(copyAs),
              (QStringList{"[Text]", "#000000", "000000", "rgb(0 0 0)", "hsl(none 0% 0%)",
                           "oklch(0% 0 none)", "color: #000000; color: oklch(0% 0 none);",
                           "[背景色]", "#336699", "336699", "rgb(51 102 153)", "hsl(210 50% 40%)",
                           "oklch(49.9% 0.099 250.4)",
                           "background-color: #336699; background-color: oklch(49.9% 0.099 "
                           "250.4);"}));
    EXPECT_EQ(item(copyAs, 1, "oklch")->toolTip(), QStringLiteral("oklch()"));
    // Down to the background's hsl() and Return, as the keyboard chooses.
    while (copyAs->activeAction() != item(copyAs, 1, "hsl")) {
        QTest::keyClick(copyAs, Qt::Key_Down);
    }
    QTest::keyClick(copyAs, Qt::Key_Return);
    EXPECT_EQ(copied(), QStringLiteral("hsl(210 50% 40%)"));
}

// A click on Link's sample makes Link the role; the case follows 小文字でコピー; the code labels
// copy what they always copied.
TEST_F(CopyAs, FollowsTheSelectedRoleAndTheLetterCaseAndLeavesTheCodeLabelsAlone) {
    QTest::mouseClick(ui().lblmoji[1], Qt::LeftButton, {}, QPoint(5, 5));
    window->controller().setLowerOn(true);
    QMenu* copyAs = openCopyAsByKeys();
    EXPECT_EQ(texts(copyAs).first(), QStringLiteral("[Link]"));
    QAction* hex = item(copyAs, 0, "hex");
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->text(), QStringLiteral("#0000ff"));
    QTest::mouseClick(copyAs, Qt::LeftButton, {}, copyAs->actionGeometry(hex).center());
    EXPECT_EQ(copied(), QStringLiteral("#0000ff"));
    // The copy settled the codes' case, as every copy of the page does.
    EXPECT_EQ(code(0), QStringLiteral("ffffff"));

    window->controller().setTagOn(true);
    QTest::mousePress(ui().lblcolor[0], Qt::LeftButton, {}, QPoint(10, 8));
    QTest::mouseRelease(ui().lblcolor[0], Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(copied(), QStringLiteral("<Body Bgcolor=\"#ffffff\" Text=\"#000000\" "
                                       "Link=\"#0000ff\" Vlink=\"#cc0000\" Alink=\"#00cc00\">"));
}

TEST_F(CopyAs, AnyFormatOfAColourThatIsNotThePages) {
    EXPECT_TRUE(window->controller().copyColour("rgb", Colour{1, 2, 3}, Target::Link));
    EXPECT_EQ(copied(), QStringLiteral("rgb(1 2 3)"));
    EXPECT_TRUE(
        window->controller().copyColour("hex-oklch-declarations", kWhite, Target::Background));
    EXPECT_EQ(copied(), QStringLiteral("background-color: #FFFFFF; background-color: oklch(100% 0 "
                                       "none);"));
    // Rows of the whole page have no text of one colour.
    EXPECT_FALSE(window->controller().copyColour("body-tag", kWhite, Target::Background));
    platform.clipboardAvailable = false;
    EXPECT_FALSE(window->controller().copyColour("hex", kWhite, Target::Background));
}

class KeptHistoryOption : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        userConfigDirectory = config.path().toStdString();
        WindowTest::SetUp();
    }
    std::filesystem::path file() const { return KeptHistory::fileIn(userConfigDirectory); }
    QString fileText() const {
        QFile kept(QString::fromStdString(file().string()));
        return kept.open(QIODevice::ReadOnly) ? QString::fromUtf8(kept.readAll()) : QString();
    }
    void toggleByMenu() {
        window->MnuPopup()->popup(window->mapToGlobal(QPoint(60, 340)));
        window->MnuPopup()->hide();
        ui().MnuKeepHistory->trigger();
    }
    QTemporaryDir config;
};

// Off as the original is: nothing is kept, and every start begins with an empty list.
TEST_F(KeptHistoryOption, OffByDefaultTheLastOptionOfTheSettings) {
    // Only the colour-vision submenu follows it, after a separator.
    const QList<QAction*> settings = window->MnuSetting()->actions();
    ASSERT_GE(settings.size(), 3);
    EXPECT_EQ(settings[settings.size() - 3], ui().MnuKeepHistory);
    EXPECT_EQ(settings.back(), window->MnuVisionMenu()->menuAction());
    EXPECT_EQ(ui().MnuKeepHistory->text(), QStringLiteral("履歴を保存する"));
    EXPECT_TRUE(ui().MnuKeepHistory->isCheckable());
    window->MnuPopup()->popup(window->mapToGlobal(QPoint(60, 340)));
    window->MnuPopup()->hide();
    EXPECT_FALSE(ui().MnuKeepHistory->isChecked());
    pressStrip(12, swatchRow(51));
    EXPECT_FALSE(std::filesystem::exists(file()));
    start();
    EXPECT_TRUE(history().isEmpty());
}

// On, every pick is written as it happens and the next start shows the list again once its
// first frame is drawn; off again, the file goes.
TEST_F(KeptHistoryOption, KeptAsPicksHappenAndBackAtTheNextStart) {
    pressStrip(12, swatchRow(51));
    toggleByMenu();
    EXPECT_TRUE(ui().MnuKeepHistory->isChecked());
    EXPECT_EQ(fileText(), QStringLiteral("336699  B  51\n"));
    pressStrip(12, swatchRow(0), Qt::RightButton);
    EXPECT_EQ(fileText(), QStringLiteral("336699  B  51\n000000  T  0\n"));

    start();
    QTRY_VERIFY(program->historyKeeper().loaded());
    EXPECT_EQ(history(), (QStringList{"336699  B  51", "000000  T  0"}));
    // The list is the list: a double click restores its entry through the bars, as ever.
    doubleClickHistory(0);
    EXPECT_EQ(code(0), QStringLiteral("326699"));

    toggleByMenu();
    EXPECT_FALSE(ui().MnuKeepHistory->isChecked());
    EXPECT_FALSE(std::filesystem::exists(file()));
    start();
    QTRY_VERIFY(program->historyKeeper().loaded());
    EXPECT_TRUE(history().isEmpty());
}

// Start-up reads the file only after the first frame; a pick made before that is kept after
// the entries of the run before, never in place of them.
TEST_F(KeptHistoryOption, ReadAfterTheFirstFramePicksBeforeItJoinTheList) {
    ASSERT_TRUE(window->controller().setKeepHistory(true));
    pressStrip(12, swatchRow(51));
    program.reset();
    window = nullptr;
    ProgramOptions options = testProgramOptions();
    options.userConfigDirectory = userConfigDirectory;
    program = Program::start(platform, options);
    EXPECT_FALSE(program->historyKeeper().loaded());
    program->controller().pickSwatch(Target::Text, 0);
    EXPECT_EQ(fileText(), QStringLiteral("336699  B  51\n"));
    window = &program->main();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(program->historyKeeper().loaded());
    EXPECT_EQ(history(), (QStringList{"336699  B  51", "000000  T  0"}));
    pressStrip(12, swatchRow(215));
    EXPECT_EQ(fileText(), QStringLiteral("336699  B  51\n000000  T  0\nFFFFFF  B  215\n"));
}

} // namespace
