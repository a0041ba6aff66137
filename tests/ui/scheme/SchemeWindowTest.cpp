#include "WindowFixture.h"

#include "ui/main/PageController.h"
#include "ui/scheme/SchemePreview.h"
#include "ui/scheme/SchemeTableModel.h"
#include "ui/scheme/SchemeWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

namespace {

using Model = SchemeTableModel;

// Rows of the table.
constexpr int kTextRow = 0;
constexpr int kLinkRow = 1;
constexpr int kAlinkRow = 3;
constexpr int kLinkAgainstTextRow = 4;

class SchemeTest : public WindowTest {
protected:
    // The item chosen as a user chooses it: a right click on a frame opens the popup menu,
    // and a click on the item.
    SchemeWindow* open() {
        QTest::mousePress(ui().frmback[0], Qt::RightButton, {}, QPoint(60, 40));
        QMenu* menu = window->MnuPopup();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ui().MnuScheme).center());
        SchemeWindow* scheme = program->scheme();
        EXPECT_NE(scheme, nullptr);
        if (scheme) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(scheme));
        }
        return scheme;
    }

    template <typename T> T* part(const char* name) const {
        return program->scheme()->findChild<T*>(QString::fromLatin1(name));
    }
    QTableView* table() const { return part<QTableView>("pairTable"); }
    QString cell(int row, int column) const {
        return table()->model()->index(row, column).data().toString();
    }
    QString header(int column) const {
        return table()->model()->headerData(column, Qt::Horizontal).toString();
    }
    void clickRow(int row) {
        const QRect place = table()->visualRect(table()->model()->index(row, Model::RatioColumn));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, place.center());
    }
    void click(const char* button) { QTest::mouseClick(part<QPushButton>(button), Qt::LeftButton); }
    // Gives the colour check the keyboard, as a click on its title would.
    void activate(QWidget* scheme) {
        scheme->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(scheme));
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    int32_t sample(int role) const { return ui().lblmoji[role]->foreColor(); }
};

int countSchemeWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        count += qobject_cast<SchemeWindow*>(widget) ? 1 : 0;
    }
    return count;
}

// Nothing of the window exists before its item is chosen; choosing it again raises the same
// window, and it closes with the main window.
TEST_F(SchemeTest, MadeWhenFirstChosenRaisedWhenChosenAgainClosedWithTheMainWindow) {
    EXPECT_EQ(program->scheme(), nullptr);
    EXPECT_EQ(countSchemeWindows(), 0);
    SchemeWindow* scheme = open();
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(scheme->windowTitle(), QStringLiteral("配色の検査"));
    EXPECT_EQ(ui().MnuScheme->text(), QStringLiteral("配色を検査…"));
    QTest::mouseClick(part<QPushButton>("closeButton"), Qt::LeftButton);
    EXPECT_FALSE(scheme->isVisible());
    EXPECT_EQ(open(), scheme);
    EXPECT_TRUE(scheme->isVisible());
    EXPECT_EQ(countSchemeWindows(), 1);
    window->close();
    EXPECT_FALSE(scheme->isVisible());
}

// The start page: black text (the desktop's), a blue link, red visited and green active links
// on white; web-safe rounding on.
TEST_F(SchemeTest, TheTableOfTheStartPage) {
    open();
    const QStringList rows{"Text / 背景",  "Link / 背景", "Vlink / 背景",
                           "Alink / 背景", "Link / Text", "Vlink / Text"};
    for (int row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(table()->model()->headerData(row, Qt::Vertical).toString(), rows[row]);
    }
    EXPECT_EQ(header(Model::ColourColumn), QStringLiteral("色"));
    EXPECT_EQ(header(Model::TargetColumn), QStringLiteral("目標 AA"));
    const QStringList text{"#000000",    "#FFFFFF", "21.0:1", "AAA",  "AAA", "106",
                           "本文に最適", "14.5 px", "12 px",  "合格", "—",   "—"};
    const QStringList alink{
        "#00C000", "#FFFFFF", "2.4:1",  "不合格", "不合格", "47", "見出し・大きな文字",
        "42 px",   "24 px",   "不合格", "—",      "#666600"};
    // Told from the text by hue alone: less than 3:1 apart with normal vision already, and with
    // three of the simulated visions too.
    const QStringList link{"#0000FF", "#000000", "2.4:1",  "3:1 不合格",  "",       "—", "—",
                           "—",       "—",       "不合格", "D弱 T弱 1色", "#3333FF"};
    for (int column = 0; column < Model::ColumnCount; ++column) {
        EXPECT_EQ(cell(kTextRow, column), text[column]) << column;
        EXPECT_EQ(cell(kAlinkRow, column), alink[column]) << column;
        EXPECT_EQ(cell(kLinkAgainstTextRow, column), link[column]) << column;
    }
    // The verdicts against the text span both level columns.
    EXPECT_EQ(table()->columnSpan(kLinkAgainstTextRow, Model::NormalTextColumn), 2);
    // The ratios' tooltips show them unrounded.
    EXPECT_EQ(table()->model()->index(kAlinkRow, Model::RatioColumn).data(Qt::ToolTipRole),
              QStringLiteral("丸める前は 2.459:1"));
    EXPECT_FALSE(part<QLabel>("helpText")->text().isEmpty());
}

// Picks from the strip, bars, restores and screen picks: the table shows each at once.
TEST_F(SchemeTest, FollowsEveryChangeOfThePageAtOnce) {
    open();
    pressStrip(12, swatchRow(0)); // a black background
    EXPECT_EQ(cell(kTextRow, Model::GroundColumn), QStringLiteral("#000000"));
    EXPECT_EQ(cell(kTextRow, Model::RatioColumn), QStringLiteral("1.0:1"));
    ui().HSrhsv[2]->setValue(100); // the background's value bar: black to white
    EXPECT_EQ(cell(kTextRow, Model::GroundColumn), QStringLiteral("#FFFFFF"));
    doubleClickHistory(0);
    EXPECT_EQ(cell(kTextRow, Model::GroundColumn), QStringLiteral("#000000"));

    window->MnuPopup()->popup(window->mapToGlobal(QPoint(60, 340)));
    window->MnuPopup()->hide();
    ui().MnuPickBack->trigger();
    ASSERT_TRUE(platform.screenPicker->pick(0x336699)); // BGR: 996633
    EXPECT_EQ(cell(kTextRow, Model::GroundColumn), QStringLiteral("#996633"));

    // Text picked from the strip: its sample and its row.
    pressStrip(12, swatchRow(215), Qt::RightButton);
    EXPECT_EQ(cell(kTextRow, Model::ColourColumn), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(cell(kLinkAgainstTextRow, Model::GroundColumn), QStringLiteral("#FFFFFF"));
}

// A fix is a pick for the row's role: the sample, the code label and the history show it,
// web-safe or exact as the option says, and the background stays.
TEST_F(SchemeTest, FixPicksTheProposalForTheRole) {
    SchemeWindow* scheme = open();
    clickRow(kLinkAgainstTextRow);
    EXPECT_EQ(part<QLabel>("proposalText")->text(),
              QStringLiteral("#3333FF  Textに対して 3.0:1、背景に対して 6.8:1、Lc 82"));
    EXPECT_EQ(part<QFrame>("proposalSwatch")->palette().color(QPalette::Window),
              QColor(0x33, 0x33, 0xFF));
    click("fixButton");
    EXPECT_EQ(sample(1), 0xFF3333);
    EXPECT_EQ(code(1), QStringLiteral("3333FF"));
    EXPECT_EQ(history().last(), QStringLiteral("3333FF  L  47"));
    EXPECT_EQ(code(0), QStringLiteral("FFFFFF"));
    EXPECT_EQ(cell(kLinkAgainstTextRow, Model::TargetColumn), QStringLiteral("合格"));
    EXPECT_EQ(part<QLabel>("statusText")->text(), QStringLiteral("Link を #3333FF にしました。"));

    // Exact colours, without the rounding: Alink's nearest green that reaches AA.
    QTest::mouseClick(part<QCheckBox>("webSafeBox"), Qt::LeftButton);
    EXPECT_FALSE(window->controller().snapToWebSafe());
    EXPECT_EQ(cell(kAlinkRow, Model::ProposalColumn), QStringLiteral("#008A00"));
    clickRow(kAlinkRow);
    click("fixButton");
    EXPECT_EQ(sample(3), 0x008A00);
    EXPECT_EQ(history().last(), QStringLiteral("008A00  A"));
    EXPECT_EQ(code(0), QStringLiteral("FFFFFF"));
    EXPECT_FALSE(scheme->findChild<QPushButton*>(QStringLiteral("fixButton"))->isEnabled());
}

// Every failing row at once, as one change of the page.
TEST_F(SchemeTest, FixAllAppliesEveryProposalAsOneChange) {
    open();
    QSignalSpy changes(&window->controller(), &PageController::changed);
    click("fixAllButton");
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(history(), (QStringList{"3333FF  L  47", "666600  A  84"}));
    for (int row = 0; row < table()->model()->rowCount(); ++row) {
        EXPECT_EQ(cell(row, Model::TargetColumn), QStringLiteral("合格")) << row;
    }
    EXPECT_EQ(code(0), QStringLiteral("FFFFFF"));
    EXPECT_EQ(part<QLabel>("statusText")->text(),
              QStringLiteral("Link を #3333FF、Alink を #666600 にしました。"));
    EXPECT_FALSE(part<QPushButton>("fixAllButton")->isEnabled());
}

// On mid grey nothing reaches AAA: the window says so, and nothing changes.
TEST_F(SchemeTest, ATargetNoColourMeetsChangesNothing) {
    SchemeWindow* scheme = open();
    QTest::mouseClick(part<QCheckBox>("webSafeBox"), Qt::LeftButton);
    window->controller().pickColour(Target::Background, Colour{0x80, 0x80, 0x80});
    part<QComboBox>("targetBox")->setCurrentIndex(int(CheckTarget::AAA));
    EXPECT_EQ(header(Model::TargetColumn), QStringLiteral("目標 AAA"));
    const QStringList before = history();
    const int32_t text = sample(0);
    clickRow(kTextRow);
    EXPECT_EQ(cell(kTextRow, Model::ProposalColumn), QStringLiteral("届く色なし"));
    EXPECT_EQ(part<QLabel>("proposalTitle")->text(),
              QStringLiteral("Text / 背景: この目標に届く色はありません"));
    EXPECT_FALSE(part<QPushButton>("fixButton")->isEnabled());
    scheme->fixRow(kTextRow);
    EXPECT_EQ(part<QLabel>("statusText")->text(),
              QStringLiteral("Text / 背景: この目標に届く色はありません。何も変えていません。"));
    click("fixAllButton");
    EXPECT_EQ(
        part<QLabel>("statusText")->text(),
        QStringLiteral("Text、Link、Vlink、Alink はこの目標に届く色がないので変えていません。"));
    EXPECT_EQ(history(), before);
    EXPECT_EQ(sample(0), text);
    EXPECT_EQ(code(0), QStringLiteral("808080"));
}

// Tab reaches the target, the option, the table and the buttons; arrows move in the table,
// Return fixes its row, and the buttons' letters work with Alt.
TEST_F(SchemeTest, EverythingFromTheKeyboard) {
    SchemeWindow* scheme = open();
    activate(scheme);
    QTest::keyClick(focus(), Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(focus(), part<QComboBox>("targetBox"));
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_EQ(scheme->target(), CheckTarget::AAA);
    QTest::keyClick(focus(), Qt::Key_Up);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), part<QCheckBox>("webSafeBox"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), table());
    for (int i = 0; i < kAlinkRow; ++i) {
        QTest::keyClick(focus(), Qt::Key_Down);
    }
    EXPECT_EQ(table()->currentIndex().row(), kAlinkRow);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(sample(3), 0x006666);
    EXPECT_EQ(focus(), table());
    // Link against the text still fails: after the preview's vision, its Fix button is next.
    QTest::keyClick(focus(), Qt::Key_Down);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), part<QComboBox>("visionBox"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), part<QPushButton>("fixButton"));
    // A button's letter clicks it as the mouse would, a moment later.
    QTest::keyClick(focus(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(sample(1), 0xFF3333);
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_FALSE(scheme->isVisible());
}

// The heading at 24 px and the paragraph at 16 px, on the page's background in its colours.
TEST_F(SchemeTest, PreviewInThePagesColours) {
    open();
    auto* preview = part<SchemePreview>("preview");
    auto* heading = part<QLabel>("previewHeading");
    auto* paragraph = part<QLabel>("previewParagraph");
    EXPECT_EQ(heading->font().pixelSize(), 24);
    EXPECT_EQ(paragraph->font().pixelSize(), 16);
    EXPECT_EQ(heading->text(), QStringLiteral("見出しの例"));
    EXPECT_TRUE(paragraph->text().contains(QStringLiteral("color:#0000FF")));
    EXPECT_TRUE(paragraph->text().contains(QStringLiteral("訪問済みのリンク")));
    pressStrip(12, swatchRow(7)); // 003333
    const QImage picture = preview->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 4), QColor(0, 0x33, 0x33));
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    pressStrip(12, swatchRow(215), Qt::RightButton);
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
}

// Red text and a green link on white, as a deuteranope sees them: the preview shows them so,
// the table keeps the true colours and marks the rows that stop working with each vision.
TEST_F(SchemeTest, ColourVisionWarningsAndThePreviewAsSeen) {
    open();
    window->controller().pickSwatch(Target::Text, 144); // CC0000
    window->controller().pickSwatch(Target::Link, 24);  // 00CC00
    EXPECT_EQ(cell(kTextRow, Model::ColourColumn), QStringLiteral("#CC0000"));
    EXPECT_EQ(cell(kTextRow, Model::VisionColumn), QStringLiteral("—"));
    // 2.7:1 apart, 2.1:1 for a deuteranope; a protanope sees the red dark, 4.4:1 from the green.
    EXPECT_EQ(cell(kLinkAgainstTextRow, Model::VisionColumn), QStringLiteral("D D弱 T T弱 1色"));
    const QModelIndex warned = table()->model()->index(kLinkAgainstTextRow, Model::VisionColumn);
    EXPECT_FALSE(warned.data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(warned.data(Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("2型2色覚 (D型): 本文との差 2.0:1\n")));
    EXPECT_EQ(
        warned.data(Qt::AccessibleTextRole).toString(),
        QStringLiteral("2型2色覚 (D型)、2型3色覚 (D型・弱)、3型2色覚 (T型)、3型3色覚 (T型・弱)、"
                       "1色覚 (全色盲)"));
    EXPECT_TRUE(
        table()->model()->index(kTextRow, Model::VisionColumn).data(Qt::DecorationRole).isNull());

    // Pure red on black meets AA, but not for protans.
    window->controller().pickSwatch(Target::Background, 0);
    window->controller().pickSwatch(Target::Text, 180); // FF0000
    EXPECT_EQ(cell(kTextRow, Model::TargetColumn), QStringLiteral("合格"));
    EXPECT_EQ(cell(kTextRow, Model::VisionColumn), QStringLiteral("P P弱"));
    // Printed as UTF-8 where they differ.
    const auto said = [this](int row, int column, int role) {
        return table()->model()->index(row, column).data(role).toString().toStdString();
    };
    EXPECT_EQ(said(kTextRow, Model::RatioColumn, Qt::AccessibleDescriptionRole),
              "Text / 背景: 目標 AA 合格、通常の文字 AA、大きな文字 AAA、APCA 補助的な文字。"
              "色覚の警告: 1型2色覚 (P型)、1型3色覚 (P型・弱) では目標に届きません");
    EXPECT_EQ(said(kTextRow, Model::VisionColumn, Qt::ToolTipRole),
              "1型2色覚 (P型): 3.2:1\n1型3色覚 (P型・弱): 4.0:1");

    // The preview as a protanope sees the page; the table's colours stay true.
    auto* visionBox = part<QComboBox>("visionBox");
    EXPECT_EQ(visionBox->currentText(), QStringLiteral("一般色覚"));
    visionBox->setCurrentIndex(int(Vision::Protanopia));
    EXPECT_EQ(program->scheme()->previewVision(), Vision::Protanopia);
    const QColor seenRed = QColor(0x6D, 0x5F, 0x00);
    EXPECT_EQ(part<QLabel>("previewHeading")->palette().color(QPalette::WindowText), seenRed);
    EXPECT_TRUE(part<QLabel>("previewParagraph")->text().contains(QStringLiteral("color:#D1B700")));
    EXPECT_EQ(cell(kTextRow, Model::ColourColumn), QStringLiteral("#FF0000"));
    const QImage picture = part<SchemePreview>("preview")->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 4), QColor(0, 0, 0));
    // A new page is shown as seen at once.
    window->controller().pickSwatch(Target::Background, 215);
    EXPECT_EQ(part<SchemePreview>("preview")->palette().color(QPalette::Window),
              QColor(0xFF, 0xFF, 0xFF));
    window->controller().pickSwatch(Target::Background, 30); // 00FF00 for a protanope: FFE500
    EXPECT_EQ(part<SchemePreview>("preview")->palette().color(QPalette::Window),
              QColor(0xFF, 0xE5, 0x00));
    visionBox->setCurrentIndex(int(Vision::Normal));
    EXPECT_EQ(part<SchemePreview>("preview")->palette().color(QPalette::Window),
              QColor(0, 0xFF, 0));
}

// Until a colour is picked for it, Text's sample shows the desktop's text colour.
TEST_F(SchemeTest, TextShowsTheDesktopsColourUntilPicked) {
    const QPalette original = QApplication::palette();
    QPalette desktop = original;
    desktop.setColor(QPalette::WindowText, QColor(0x11, 0x22, 0x33));
    QApplication::setPalette(desktop);
    open();
    EXPECT_EQ(cell(kTextRow, Model::ColourColumn), QStringLiteral("#112233"));
    // The desktop's colours change while the window is open. Qt tells the windows only once
    // QApplication::exec() runs, which these tests do not call, so the test tells it.
    desktop.setColor(QPalette::WindowText, QColor(0x44, 0x55, 0x66));
    QApplication::setPalette(desktop);
    QEvent changed(QEvent::ApplicationPaletteChange);
    QApplication::sendEvent(program->scheme(), &changed);
    EXPECT_EQ(cell(kTextRow, Model::ColourColumn), QStringLiteral("#445566"));
    QApplication::setPalette(original);
    window->controller().pickSwatch(Target::Text, 5);
    EXPECT_EQ(cell(kTextRow, Model::ColourColumn), QStringLiteral("#0000FF"));
}

// A screen reader meets a table with its headers, and hears the focused row's verdicts change.
TEST_F(SchemeTest, ATableForScreenReadersThatTellsVerdictChanges) {
    SchemeWindow* scheme = open();
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(scheme);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->role(), QAccessible::Window);
    EXPECT_EQ(own->text(QAccessible::Name), QStringLiteral("配色の検査"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = iface->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 6);
    EXPECT_EQ(cells->columnCount(), Model::ColumnCount);
    QAccessibleInterface* ratio = cells->cellAt(kLinkAgainstTextRow, Model::RatioColumn);
    ASSERT_NE(ratio, nullptr);
    // Header cells come unowned; the AT-SPI bridge names each one it hands on, which gives it
    // to Qt's cache, and so does this test.
    const auto named = [](const QList<QAccessibleInterface*>& cells) {
        for (QAccessibleInterface* cell : cells) {
            QAccessible::uniqueId(cell);
        }
        return cells;
    };
    const QList<QAccessibleInterface*> columnHeaders =
        named(ratio->tableCellInterface()->columnHeaderCells());
    ASSERT_EQ(columnHeaders.size(), 1);
    EXPECT_EQ(columnHeaders.first()->text(QAccessible::Name), QStringLiteral("コントラスト比"));
    const QList<QAccessibleInterface*> rowHeaders =
        named(ratio->tableCellInterface()->rowHeaderCells());
    ASSERT_EQ(rowHeaders.size(), 1);
    EXPECT_EQ(rowHeaders.first()->text(QAccessible::Name), QStringLiteral("Link / Text"));
    EXPECT_EQ(ratio->text(QAccessible::Name), QStringLiteral("2.4:1"));
    EXPECT_EQ(ratio->text(QAccessible::Description),
              QStringLiteral("Link / Text: 本文との差 3:1 不合格。色覚の警告: 2型3色覚 (D型・弱)、"
                             "3型3色覚 (T型・弱)、1色覚 (全色盲) では本文との差が3:1未満"));

    static std::vector<std::pair<QAccessible::Event, QString>> told;
    told.clear();
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        QAccessibleInterface* source = event->accessibleInterface();
        if (source && source->role() == QAccessible::Cell) {
            told.emplace_back(event->type(), source->text(QAccessible::Description));
        }
    });
    // As a screen reader turns the bridge on.
    QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(bridge, nullptr);
    bridge->setActive(true);
    activate(scheme);
    table()->setFocus();
    clickRow(kLinkAgainstTextRow);
    auto descriptionChanges = [] {
        int count = 0;
        for (const auto& [type, description] : told) {
            count += type == QAccessible::DescriptionChanged ? 1 : 0;
        }
        return count;
    };
    ASSERT_TRUE(table()->hasFocus());
    told.clear();
    // Changes from elsewhere while the row has the focus, as a screen reader makes them on
    // the main window's controls. A darker text: other numbers, the same verdicts and warnings,
    // nothing told.
    window->controller().moveBar(5, 2);
    EXPECT_EQ(descriptionChanges(), 0);
    // Darker still: now a deuteranope too sees the link less than 3:1 from the text.
    window->controller().moveBar(5, 10);
    // White text: the link is now 8.6:1 against it, for every vision.
    window->controller().pickSwatch(Target::Text, 215);
    QAccessible::installUpdateHandler(nullptr);
    bridge->setActive(false);
    QStringList descriptions;
    for (const auto& [type, description] : told) {
        if (type == QAccessible::DescriptionChanged) {
            descriptions << description;
        }
    }
    EXPECT_EQ(descriptions,
              (QStringList{
                  "Link / Text: 本文との差 3:1 不合格。色覚の警告: 2型2色覚 (D型)、"
                  "2型3色覚 (D型・弱)、3型3色覚 (T型・弱)、1色覚 (全色盲) では本文との差が3:1未満",
                  "Link / Text: 本文との差 3:1 合格"}));
}

// The place, the size, the target and the preview's vision are kept in tintwell.conf and come
// back.
TEST_F(SchemeTest, PlaceAndTargetAreKeptInTheProgramsOwnFile) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    userConfigDirectory = config.path().toStdString();
    start();
    SchemeWindow* scheme = open();
    scheme->resize(640, 520);
    part<QComboBox>("targetBox")->setCurrentIndex(int(CheckTarget::Lc75));
    part<QComboBox>("visionBox")->setCurrentIndex(int(Vision::Tritanomaly));
    window->close();
    QFile file(config.filePath(QStringLiteral("tintwell/tintwell.conf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    EXPECT_TRUE(kept.contains("[SchemeWindow]")) << kept.constData();
    EXPECT_TRUE(kept.contains("target=Lc75")) << kept.constData();
    EXPECT_TRUE(kept.contains("vision=tritanomaly")) << kept.constData();
    EXPECT_TRUE(kept.contains("geometry=")) << kept.constData();

    start();
    SchemeWindow* again = open();
    EXPECT_EQ(again->size(), QSize(640, 520));
    EXPECT_EQ(again->target(), CheckTarget::Lc75);
    EXPECT_EQ(again->previewVision(), Vision::Tritanomaly);
    EXPECT_EQ(header(Model::TargetColumn), QStringLiteral("目標 Lc 75"));
}

class SchemeEnglish : public SchemeTest {
protected:
    void SetUp() override {
        language = Language::English;
        start();
    }
};

TEST_F(SchemeEnglish, TheWindowInEnglish) {
    SchemeWindow* scheme = open();
    EXPECT_EQ(ui().MnuScheme->text(), QStringLiteral("Check colours…"));
    EXPECT_EQ(scheme->windowTitle(), QStringLiteral("Colour check"));
    EXPECT_EQ(header(Model::RatioColumn), QStringLiteral("Contrast ratio"));
    EXPECT_EQ(table()->model()->headerData(kAlinkRow, Qt::Vertical).toString(),
              QStringLiteral("Alink / background"));
    EXPECT_EQ(cell(kAlinkRow, Model::NormalTextColumn), QStringLiteral("Fail"));
    EXPECT_EQ(cell(kAlinkRow, Model::ApcaUseColumn), QStringLiteral("Headlines, large text"));
    EXPECT_EQ(cell(kLinkAgainstTextRow, Model::NormalTextColumn), QStringLiteral("3:1 Fail"));
    EXPECT_EQ(part<QPushButton>("fixAllButton")->text(), QStringLiteral("Fix &all"));
    EXPECT_EQ(part<QLabel>("previewHeading")->text(), QStringLiteral("A sample heading"));
    click("fixAllButton");
    EXPECT_EQ(part<QLabel>("statusText")->text(),
              QStringLiteral("Set Link to #3333FF, Alink to #666600."));
}

} // namespace
