/*
 * Reads the main window as a screen reader would, through Qt's accessible interfaces, and compares
 * roles, names, descriptions and states with what the page holds. Actions and values are also
 * driven through those interfaces, and the tests then check the same codes, bars, history and
 * clipboard text that mouse use would change. Each test gets a new window from the fixture, so
 * expectations start from the default colours and an empty history.
 */
#include "WindowFixture.h"

#include "colour/Palette.h"
#include "colour/clshsv.h"
#include "ui/main/KeyboardAccess.h"
#include "ui/main/StripAccessible.h"

#include <QAccessible>
#include <QApplication>

namespace {

class Accessible : public WindowTest {
protected:
    // A widget holds the keyboard focus only while its window is active, so the focus checks
    // depend on this wait.
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Qt keeps the interface in its own cache and deletes it, so callers must not. The result is
    // used unchecked in name() and swatch(), which therefore need an object that has an interface.
    static QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    static QString name(QObject* object) { return of(object)->text(QAccessible::Name); }
    QAccessibleInterface* swatch(int k) const { return of(ui().picmain[1])->child(k); }
};

TEST_F(Accessible, TheWindowIsAWindowNamedTintwell) {
    QAccessibleInterface* main = of(window);
    EXPECT_EQ(main->role(), QAccessible::Window);
    EXPECT_EQ(main->text(QAccessible::Name), QStringLiteral("Tintwell"));
}

// The 216 swatches are six levels each of red, green and blue in steps of 33 hex, with blue
// changing fastest. Swatch 51 is 1 * 36 + 2 * 6 + 3, so its levels 1, 2, 3 give 336699. The index
// counts from 0, but the spoken place counts from 1.
TEST_F(Accessible, TheStripIsAListOfTheSwatchesNamedByCode) {
    QAccessibleInterface* strip = of(ui().picmain[1]);
    EXPECT_EQ(strip->role(), QAccessible::List);
    EXPECT_EQ(strip->text(QAccessible::Name), QStringLiteral("パレット"));
    ASSERT_EQ(strip->childCount(), 216);
    const struct {
        int k;
        const char* name;
        const char* place;
    } swatches[] = {{0, "#000000", "216色中1番目"},
                    {1, "#000033", "216色中2番目"},
                    {51, "#336699", "216色中52番目"},
                    {215, "#FFFFFF", "216色中216番目"}};
    for (const auto& expected : swatches) {
        QAccessibleInterface* item = strip->child(expected.k);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(expected.name));
        EXPECT_EQ(item->text(QAccessible::Description), QString::fromUtf8(expected.place));
        EXPECT_EQ(item->parent(), strip);
        EXPECT_EQ(strip->indexOfChild(item), expected.k);
        EXPECT_EQ(strip->child(expected.k), item) << "made once";
        // Accessible rectangles and childAt() both use screen coordinates, so the centre can be
        // passed back without mapping.
        const QRect place = item->rect();
        EXPECT_EQ(place.size(), QSize(22, 10));
        EXPECT_EQ(strip->childAt(place.center().x(), place.center().y()), item);
    }
    EXPECT_EQ(strip->child(216), nullptr);
    // This point has to be mapped to the screen by hand. Its y of 20 equals swatchRow(1), so the x
    // of 3 is what keeps it off a swatch.
    const QPoint leftColumns = ui().picmain[1]->mapToGlobal(QPoint(3, 20));
    EXPECT_EQ(strip->childAt(leftColumns.x(), leftColumns.y()), nullptr);
}

// Takes three actions in turn: press picks the background, the role action picks the colour of the
// current text role, and focus only moves the cursor.
TEST_F(Accessible, ASwatchsActionsPickAsTheMouseDoes) {
    QAccessibleActionInterface* actions = swatch(51)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(swatch(51)->state().selected);
    EXPECT_TRUE(swatch(51)->state().offscreen) << "scrolled out of the preview";

    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(code(0), QStringLiteral("336699"));
    // The colour value has blue in its high byte, so 336699 reads as 0x996633.
    EXPECT_EQ(ui().picmain[0]->backColor(), 0x996633);
    // From 33, 66, 99 hex, which is 51, 102, 153: value 153 / 255 is 60%, saturation 102 / 153 is
    // 67%, and hue is 240 - 60 * 51 / 102 = 210.
    EXPECT_EQ(bars(0), (std::array<int, 3>{210, 67, 60}));
    EXPECT_EQ(history(), QStringList{"336699  B  51"});
    EXPECT_EQ(access().ChangeSkip(), 0);
    EXPECT_TRUE(swatch(51)->state().selected);
    EXPECT_TRUE(swatch(51)->state().focused);
    EXPECT_FALSE(swatch(51)->state().offscreen) << "the pick scrolled to it";

    // Swatch 148 is 4 * 36 + 0 * 6 + 4, hence CC00CC. Role 0 is still chosen, so the pick lands in
    // MojiColor()[0] and the background code stays.
    swatch(148)->actionInterface()->doAction(SwatchAccessible::pickForRoleAction());
    EXPECT_EQ(code(1), QStringLiteral("CC00CC"));
    EXPECT_EQ(page().MojiColor()[0], "CC00CC");
    EXPECT_EQ(history(), (QStringList{"336699  B  51", "CC00CC  T  148"}));
    EXPECT_EQ(code(0), QStringLiteral("336699"));

    // Puts the focus elsewhere first, so that the action has to bring it back to the strip.
    ui().lblmoji[0]->setFocus();
    swatch(7)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(window->focusWidget(), ui().picmain[1]);
    EXPECT_EQ(window->keyboard().swatchCursor(), 7);
    // The strip widget holds the real focus; the swatch under its cursor is reported as the
    // focused child.
    EXPECT_EQ(of(ui().picmain[1])->focusChild(), swatch(7));
}

TEST_F(Accessible, SamplesAreRadioButtonsOfTheirRoles) {
    const char* names[] = {"Textの見本", "Linkの見本", "Vlinkの見本", "Alinkの見本"};
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* sample = of(ui().lblmoji[i]);
        EXPECT_EQ(sample->role(), QAccessible::RadioButton);
        EXPECT_EQ(sample->text(QAccessible::Name), QString::fromUtf8(names[i]));
        EXPECT_TRUE(sample->state().checkable);
        // Text, role 0, is the one chosen at the start.
        EXPECT_EQ(sample->state().checked, i == 0);
    }
    // The Link sample is 0000FF too, so text and background are equal and the contrast ratio comes
    // to its lowest, 1.0:1.
    pressStrip(12, swatchRow(5)); // 0000FF background
    const QString link = of(ui().lblmoji[1])->text(QAccessible::Description);
    EXPECT_EQ(link, QStringLiteral("#0000FF ") + ui().lblmoji[1]->toolTip());
    EXPECT_TRUE(link.contains(QStringLiteral("コントラスト比 1.0:1"))) << link.toStdString();
    // The APCA readout comes with it: blue on blue has no contrast.
    EXPECT_TRUE(link.endsWith(QStringLiteral(" / APCA Lc 0"))) << link.toStdString();

    // One group, which labels each of them.
    QAccessibleInterface* group = of(ui().lblmoji[0])->parent();
    // The group is reached as the samples' accessible parent, and the links must agree both ways:
    // child(), indexOfChild() and parent().
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("文字の役割"));
    ASSERT_EQ(group->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(group->child(i), of(ui().lblmoji[i]));
        EXPECT_EQ(group->indexOfChild(of(ui().lblmoji[i])), i);
        EXPECT_EQ(of(ui().lblmoji[i])->parent(), group);
        // Each relation pairs an interface with its kind; the one label expected here is the group
        // itself.
        const auto labels = of(ui().lblmoji[i])->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first, group);
    }

    // Pressing a sample chooses its role, so the caption and the code beside it change to those of
    // Vlink.
    of(ui().lblmoji[2])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(page().MojiIndex(), 2);
    EXPECT_EQ(ui().lbl02[1]->caption(), QStringLiteral("Vlink"));
    EXPECT_EQ(code(1), QStringLiteral("CC0000"));
    // All four are read again, since choosing one must also uncheck the one before.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(of(ui().lblmoji[i])->state().checked, i == 2);
    }
}

TEST_F(Accessible, CodeLabelsAreButtonsNamedByTheirCaptionAndCode) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(of(ui().lblcolor[i])->role(), QAccessible::PushButton);
    }
    EXPECT_EQ(name(ui().lblcolor[0]), QStringLiteral("背景色 FFFFFF"));
    EXPECT_EQ(name(ui().lblcolor[1]), QStringLiteral("Text 000000"));
    pressStrip(12, swatchRow(51));
    EXPECT_EQ(name(ui().lblcolor[0]), QStringLiteral("背景色 336699"));
    // Choosing another role changes both parts of the second label's name, the caption and the
    // code.
    QTest::mouseClick(ui().lblmoji[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(name(ui().lblcolor[1]), QStringLiteral("Link 0000FF"));

    // These options shape the copied text: the code 0000FF reaches the clipboard as #0000ff.
    window->controller().setTagOn(false);
    window->controller().setLowerOn(true);
    of(ui().lblcolor[1])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(platform.clipboardText, QStringLiteral("#0000ff"));
    EXPECT_EQ(name(ui().lblcolor[0]), QStringLiteral("背景色 336699"));
    // 336699 has no letters, so lower case leaves its digits as they are.
    of(ui().lblcolor[0])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(platform.clipboardText, QStringLiteral("#336699"));
}

TEST_F(Accessible, BarsAreNamedAndTheirValuesReadAndSet) {
    const char* names[] = {"背景 色相", "背景 彩度", "背景 明度",
                           "文字 色相", "文字 彩度", "文字 明度"};
    pressStrip(12, swatchRow(51)); // bars 210, 67, 60
    // A left press sets only the three background bars. The text bars still stand at 0, 50, 50,
    // which is not worked out from the text colour 000000.
    const int values[] = {210, 67, 60, 0, 50, 50};
    for (int i = 0; i < 6; ++i) {
        QAccessibleInterface* bar = of(ui().HSrhsv[i]);
        EXPECT_EQ(bar->role(), QAccessible::ScrollBar);
        EXPECT_EQ(bar->text(QAccessible::Name), QString::fromUtf8(names[i]));
        QAccessibleValueInterface* value = bar->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), values[i]) << names[i];
        EXPECT_EQ(value->minimumValue().toInt(), 0);
        // Bars come in threes, so indexes 0 and 3 are the hues in degrees and the others are
        // percentages.
        EXPECT_EQ(value->maximumValue().toInt(), i % 3 == 0 ? 360 : 100);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1) << "as an arrow key steps";
        EXPECT_EQ(bar->text(QAccessible::Description),
                  i % 3 == 0 ? QStringLiteral("0〜360度") : QStringLiteral("0〜100パーセント"));
    }
    // Setting the value through the interface must do more than move the bar: the background code
    // has to follow.
    of(ui().HSrhsv[2])->valueInterface()->setCurrentValue(100);
    EXPECT_EQ(ui().HSrhsv[2]->value(), 100);
    // Hue and saturation stay at 210 and 67 and only the third value changes. The expected code
    // comes from clshsv, so its rounding is the same as the program's.
    int32_t H = 210, S = 67, V = 100;
    std::string Rh, Gh, Bh;
    clshsv().colorRGB_set(H, S, V, Rh, Gh, Bh);
    EXPECT_EQ(code(0), QString::fromStdString(codeFromHexParts(Rh, Gh, Bh)));
}

TEST_F(Accessible, TheOtherControlsAreNamed) {
    // The name is asked of the inner list view, as that is the widget a screen reader meets.
    EXPECT_EQ(name(ui().Lstcolor->view()), QStringLiteral("履歴"));
    EXPECT_EQ(name(ui().VSr01), QStringLiteral("パレットのスクロール"));
    EXPECT_EQ(name(ui().picmain[0]), QStringLiteral("プレビュー"));
    EXPECT_EQ(name(ui().frmback[0]), QStringLiteral("背景"));
    EXPECT_EQ(name(ui().lbl01[5]), QStringLiteral("色相"));
    EXPECT_EQ(of(ui().lbl01[5])->role(), QAccessible::StaticText);
    EXPECT_EQ(name(ui().lbl02[0]), QStringLiteral("背景色"));
}

TEST_F(Accessible, TheHistoryListReadsItsEntries) {
    pressStrip(12, swatchRow(51));
    // The right button picks for the current text role, which makes the second entry a T one.
    pressStrip(12, swatchRow(148), Qt::RightButton);
    QAccessibleInterface* list = of(ui().Lstcolor->view());
    EXPECT_EQ(list->role(), QAccessible::List);
    QStringList read;
    for (int i = 0; i < list->childCount(); ++i) {
        read << list->child(i)->text(QAccessible::Name);
    }
    // The spoken entry counts swatches from 1 where the shown one has the index, so 51 is read as
    // 52番 and 148 as 149番.
    EXPECT_EQ(read, (QStringList{"背景 #336699、パレット 52番", "Text #CC00CC、パレット 149番"}));
    EXPECT_EQ(list->child(0)->text(QAccessible::Description), QStringLiteral("2件中1番目"));
    EXPECT_EQ(list->child(1)->text(QAccessible::Description), QStringLiteral("2件中2番目"));
    EXPECT_EQ(history(), (QStringList{"336699  B  51", "CC00CC  T  148"})) << "as shown";
}

// Walks the tree as a screen reader would, into everything shown but the swatches.
void expectNamed(QAccessibleInterface* node, const QString& path) {
    // Goes depth first and adds each name to the path, so a failure tells where in the tree it
    // happened.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        ASSERT_NE(child, nullptr) << path.toStdString() << " child " << i;
        // Skipping a node skips all below it too, so controls inside a hidden parent are not
        // checked.
        if (child->state().invisible || child->role() == QAccessible::ListItem) {
            continue;
        }
        const QString name = child->text(QAccessible::Name);
        const QString here = path + QStringLiteral("/") + name;
        // A filler only holds what it contains, as the preview's inner area does.
        if (child->role() != QAccessible::Client) {
            // An expectation and not an assertion, so the walk goes on and one run can report
            // several unnamed controls.
            EXPECT_FALSE(name.isEmpty())
                << here.toStdString() << " role " << int(child->role()) << " of "
                << (child->object() ? child->object()->objectName().toStdString() : "");
        }
        expectNamed(child, here);
    }
}

// Walks the window as it is at start-up, so controls that are hidden then are left out.
TEST_F(Accessible, EveryShownControlHasAName) {
    expectNamed(of(window), QStringLiteral("Tintwell"));
}

} // namespace
