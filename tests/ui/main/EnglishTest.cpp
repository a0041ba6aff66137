/*
 * Checks the wording of the interface in English: captions, tooltips, accessible names, menus,
 * contrast readout, About box and help file. The fixture picks the language and then starts the
 * program, so the texts are compared as a user would first see them. Role names, the window title
 * and the measured numbers do not change with the language. The last test needs no main window: it
 * installs a translator itself and opens the help viewer once for each language.
 */
#include "WindowFixture.h"

#include "platform/HelpViewer.h"
#include "ui/main/ContrastText.h"

#include <QApplication>
#include <QTextBrowser>

namespace {

// The program started with the English interface, as a locale of any language but Japanese
// (or C) starts it.
class English : public WindowTest {
protected:
    // The language has to be set before start(), because the program is built there with its
    // texts.
    void SetUp() override {
        language = Language::English;
        start();
    }
};

// Separators become a dash, so one comparison of lists checks the wording, the order and the
// grouping. A submenu appears by its title, since its entry is an action too.
QStringList itemTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

TEST_F(English, CaptionsUseTheShortFormsWithTheFullWordsBeside) {
    EXPECT_EQ(ui().lbl02[0]->caption(), QStringLiteral("Back"));
    EXPECT_EQ(ui().lbl02[0]->toolTip(), QStringLiteral("Background colour"));
    EXPECT_EQ(ui().lbl02[0]->accessibleName(), QStringLiteral("Background colour"));
    // Role names are the words of the copied tags and stay.
    EXPECT_EQ(ui().lbl02[1]->caption(), QStringLiteral("Text"));
    // Selecting the third sample changes the role caption to that role's name, which is the same
    // word in both languages.
    QTest::mouseClick(ui().lblmoji[2], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ui().lbl02[1]->caption(), QStringLiteral("Vlink"));

    EXPECT_EQ(ui().frmback[0]->title(), QStringLiteral("Background"));
    EXPECT_EQ(ui().frmback[1]->title(), QStringLiteral("Text colour"));

    // The tooltip is empty where the caption is already the full word, as with Hue; a shortened
    // caption such as Sat carries the full word in both its tooltip and its accessible name.
    struct Bar {
        const char* caption;
        const char* fullName;
        const char* toolTip;
    };
    // lbl01(3..5) run bottom-up in the text frame.
    const Bar bars[] = {
        {"Hue", "Hue", ""},        {"Sat", "Saturation", "Saturation"}, {"Val", "Value", "Value"},
        {"Val", "Value", "Value"}, {"Sat", "Saturation", "Saturation"}, {"Hue", "Hue", ""},
    };
    // The loop index is the label's own index, so entries 3 to 5 of the table are in the order
    // value, saturation, hue.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ui().lbl01[i]->caption(), QString::fromLatin1(bars[i].caption)) << i;
        EXPECT_EQ(ui().lbl01[i]->accessibleName(), QString::fromLatin1(bars[i].fullName)) << i;
        EXPECT_EQ(ui().lbl01[i]->toolTip(), QString::fromLatin1(bars[i].toolTip)) << i;
    }
    // The bars are named by their frame and their caption's full words.
    const char* barNames[] = {"Background Hue",  "Background Saturation",  "Background Value",
                              "Text colour Hue", "Text colour Saturation", "Text colour Value"};
    // The bars are numbered hue, saturation, value in both frames, unlike the captions: bar 3 is
    // the text hue, while its caption is lbl01[5].
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ui().HSrhsv[i]->accessibleName(), QString::fromLatin1(barNames[i])) << i;
    }
    // The window's title is how a second launch finds the first; it stays.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tintwell"));
}

TEST_F(English, MenuItemsInOrder) {
    EXPECT_EQ(itemTexts(window->MnuPopup()),
              (QStringList{"Settings", "Copy as CSS", "Copy as", "Export the page…",
                           "Take the background colour from the screen",
                           "Take the text colour from the screen", "Check colours…", "Schemes…",
                           "-", "Help", "-", "About", "-", "Exit"}));
    // The dashes set off the tag options, the letter case of the codes and each later option, so a
    // new item has to be added here in its own group.
    EXPECT_EQ(itemTexts(window->MnuSetting()),
              (QStringList{
                  "Copy with a tag", "Tags with initial capitals", "Copy tags in upper case",
                  "Copy tags in lower case", "-", "Copy codes in lower case", "-", "Always on top",
                  "-", "Round to web-safe colours", "-", "Keep history", "-", "Colour vision"}));
    EXPECT_EQ(itemTexts(window->MnuVisionMenu()),
              (QStringList{"Normal vision", "-", "Protanopia", "Protanomaly", "Deuteranopia",
                           "Deuteranomaly", "Tritanopia", "Tritanomaly", "Achromatopsia"}));
    EXPECT_EQ(window->MnuPopup()->title(), QStringLiteral("Popup"));
}

TEST_F(English, ContrastReadoutInEnglishWithTheSameNumbers) {
    EXPECT_EQ(ui().lblmoji[0]->toolTip(), QStringLiteral("Contrast 21.0:1 (AAA) / APCA Lc 106"));
    EXPECT_EQ(ui().lblmoji[3]->toolTip(), QStringLiteral("Contrast 2.4:1 (Fail) / APCA Lc 47"));
    // The code label repeats the readout of the selected role, which is Text at the start.
    EXPECT_EQ(ui().lblcolor[1]->toolTip(), ui().lblmoji[0]->toolTip());
    pressStrip(12, swatchRow(0));                    // black background
    pressStrip(12, swatchRow(215), Qt::RightButton); // white text
    // Bar 5 is the text colour's value: 40 per cent of 255 is 102, hex 66, so white becomes
    // 666666.
    ui().HSrhsv[5]->setValue(40);                    // 666666 on black
    EXPECT_EQ(ui().lblcolor[1]->toolTip(),
              QStringLiteral("Contrast 3.6:1 (AA (large text)) / APCA Lc -23"));
}

TEST_F(English, AboutBoxTexts) {
    const frmabout& about = program->about();
    EXPECT_EQ(about.lbl01[1]->caption(),
              QStringLiteral("Tintwell — web page colours\nHelp: “Help” in the menu"));
    EXPECT_EQ(about.lbl01[0]->caption(), QStringLiteral("Ver 0.81"));
    EXPECT_EQ(about.CmdOk->text(), QStringLiteral("Ok"));
}

TEST_F(English, HelpOpensTheEnglishFile) {
    ui().MnuHelp->trigger();
    // The English help has the same file name in an en folder beside the program; the Japanese one
    // lies directly in the program's folder.
    EXPECT_EQ(platform.helpOpened, QStringList{"/opt/tintwell/en/tintwell.hlp"});
}

// The viewer words its own title and its note on a missing file in the installed language.
TEST(HelpViewerText, FollowsTheInterfaceLanguage) {
    struct Case {
        Language language;
        const char* title;
        const char* missing;
    };
    const Case cases[] = {
        {Language::Japanese, "Tintwell ヘルプ", "ヘルプファイルが見つかりません"},
        {Language::English, "Tintwell Help", "The help file was not found"},
    };
    // Each pass makes its own translator, owner and viewer. They are destroyed at the end of the
    // pass, and a QTranslator removes itself from the application when it goes, so the next
    // language starts without the earlier texts.
    for (const Case& c : cases) {
        const std::unique_ptr<QTranslator> translator = loadTranslator(c.language);
        // A null translator is allowed and installs nothing, which leaves the texts as they are
        // written in the source.
        if (translator) {
            QApplication::installTranslator(translator.get());
        }
        QWidget owner;
        HelpViewer viewer;
        // The path does not exist, so the viewer shows its note in place of a page, and that note
        // is the text under test.
        viewer.open(QStringLiteral("/nonexistent/tintwell.hlp"), &owner);
        // The browser is looked up by object name among the owner's children; the assertion below
        // stops the test before a null pointer is used.
        auto* shown = owner.findChild<QTextBrowser*>(QStringLiteral("HelpViewer"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(shown->toPlainText().contains(QString::fromUtf8(c.missing)))
            << shown->toPlainText().toStdString();
        // The path stands in the note in either language, so a reader can see which file was
        // looked for.
        EXPECT_TRUE(shown->toPlainText().contains(QStringLiteral("/nonexistent/tintwell.hlp")));
    }
}

} // namespace
