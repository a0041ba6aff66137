#include "WindowFixture.h"

#include "colour/Palette.h"
#include "colour/Vision.h"

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <map>

namespace {

uint32_t rgb(int32_t colour) {
    return pixelFromColour(colour);
}

uint32_t seen(Vision vision, int32_t colour) {
    return rgb(seenWith(vision, Colour::fromValue(colour)).value());
}

class VisionTest : public WindowTest {
protected:
    // As a user chooses it from the keyboard: the Menu key, 設定, Up to its last item, the
    // simulation's submenu, and Down to the choice.
    void choose(Vision vision) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* focused = window->focusWidget();
        QTest::keyClick(focused ? focused : window, Qt::Key_Menu);
        QTRY_VERIFY_WITH_TIMEOUT(window->MnuPopup()->activeAction(), 2000);
        QTest::keyClick(window->MnuPopup(), Qt::Key_Return);
        ASSERT_TRUE(window->MnuSetting()->isVisible());
        QTest::keyClick(window->MnuSetting(), Qt::Key_Up);
        ASSERT_EQ(window->MnuSetting()->activeAction(), window->MnuVisionMenu()->menuAction());
        QTest::keyClick(window->MnuSetting(), Qt::Key_Return);
        ASSERT_TRUE(window->MnuVisionMenu()->isVisible());
        const auto index = std::find(kVisions.begin(), kVisions.end(), vision) - kVisions.begin();
        for (int i = 0; i < index; ++i) {
            QTest::keyClick(window->MnuVisionMenu(), Qt::Key_Down);
        }
        ASSERT_EQ(window->MnuVisionMenu()->activeAction(), ui().MnuVision[size_t(index)]);
        QTest::keyClick(window->MnuVisionMenu(), Qt::Key_Return);
        EXPECT_FALSE(window->MnuPopup()->isVisible());
        EXPECT_EQ(window->vision(), vision);
    }

    // The places of every control but the mark, by name.
    std::map<QString, QRect> places() const {
        std::map<QString, QRect> all;
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            if (control->window() == window &&
                !control->objectName().startsWith(QLatin1String("lblvision")) &&
                !control->objectName().isEmpty()) {
                all[control->objectName()] = control->geometry();
            }
        }
        return all;
    }

    // What a press on each code label copies.
    QStringList copies() {
        QStringList texts;
        for (Label* code : ui().lblcolor) {
            QTest::mousePress(code, Qt::LeftButton, {}, QPoint(10, 8));
            QTest::mouseRelease(code, Qt::LeftButton, {}, QPoint(10, 8));
            texts << platform.clipboardText;
        }
        return texts;
    }

    // A sample as the screen shows it: how many of its pixels are exactly this colour.
    int samplePixels(const QImage& shown, int role, uint32_t colour) const {
        const Label* sample = ui().lblmoji[size_t(role)];
        const QRect place(sample->mapTo(window, QPoint()), sample->size());
        int count = 0;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                count += shown.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(VisionTest, NormalVisionUntilChosenWithNoMark) {
    EXPECT_EQ(window->vision(), Vision::Normal);
    EXPECT_TRUE(ui().MnuVision[0]->isChecked());
    for (const Label* mark : ui().lblvision) {
        EXPECT_FALSE(mark->isVisible());
    }
    EXPECT_EQ(ui().picmain[1]->paintFilter(), nullptr);
}

// The strip, the preview and the samples show the page as a deuteranope sees it; everything
// read from the page stays true: the surfaces' images, the samples' colours and tooltips, the
// codes, the copies and a pick from the strip. The mark takes free columns and moves nothing.
TEST_F(VisionTest, TheStripPreviewAndSamplesAreDrawnAsSeenAndNothingElseChanges) {
    pressStrip(12, swatchRow(51)); // a 336699 background
    ui().VSr01->setValue(0);
    ASSERT_TRUE(nextFrame());
    const Surface stripBefore = ui().picmain[1]->image();
    const std::map<QString, QRect> placesBefore = places();
    const QStringList copiesBefore = copies();
    std::array<int32_t, 4> colours{};
    std::array<QString, 4> tips;
    for (int i = 0; i < 4; ++i) {
        colours[size_t(i)] = ui().lblmoji[size_t(i)]->foreColor();
        tips[size_t(i)] = ui().lblmoji[size_t(i)]->toolTip();
    }

    choose(Vision::Deuteranopia);
    ASSERT_TRUE(nextFrame());
    const QImage shown = shownWindow();
    // The strip surface starts at the preview's inner corner, 2, 34.
    for (int k = 0; k < 23; ++k) {
        const uint32_t want = seen(Vision::Deuteranopia, paletteColourValue(int16_t(k)));
        for (int x = 5; x < 28; ++x) {
            ASSERT_EQ(shown.pixel(2 + x, 34 + 13 * k + 6), want) << "swatch " << k << " x " << x;
        }
        ASSERT_EQ(shown.pixel(2 + 2, 34 + 13 * k + 6), seen(Vision::Deuteranopia, 0x996633))
            << "the strip's margin beside swatch " << k;
    }
    EXPECT_NE(seen(Vision::Deuteranopia, 0x996633), rgb(0x996633));
    // The preview's own ground, beside the samples.
    EXPECT_EQ(shown.pixel(2 + 100, 34 + 100), seen(Vision::Deuteranopia, 0x996633));
    for (int role = 0; role < 4; ++role) {
        const uint32_t truth = rgb(colours[size_t(role)]);
        const uint32_t simulated = seen(Vision::Deuteranopia, colours[size_t(role)]);
        EXPECT_GT(samplePixels(shown, role, simulated), 0) << role;
        if (simulated != truth) {
            EXPECT_EQ(samplePixels(shown, role, truth), 0) << role;
        }
    }

    const Surface& stripAfter = ui().picmain[1]->image();
    EXPECT_EQ(stripAfter.bits, stripBefore.bits);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ui().lblmoji[size_t(i)]->foreColor(), colours[size_t(i)]) << i;
        EXPECT_EQ(ui().lblmoji[size_t(i)]->toolTip(), tips[size_t(i)]) << i;
    }
    EXPECT_EQ(copies(), copiesBefore);
    EXPECT_EQ(places(), placesBefore);

    // The mark: the caption and the vision's letters, in columns no other control takes.
    EXPECT_TRUE(ui().lblvision[0]->isVisible());
    EXPECT_TRUE(ui().lblvision[1]->isVisible());
    EXPECT_EQ(ui().lblvision[0]->caption(), QStringLiteral("色覚"));
    EXPECT_EQ(ui().lblvision[1]->caption(), QStringLiteral("D"));
    EXPECT_TRUE(ui().lblvision[1]->toolTip().contains(QStringLiteral("2型2色覚 (D型)")));
    for (const Label* mark : ui().lblvision) {
        EXPECT_TRUE(window->rect().contains(mark->geometry()));
        for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control != ui().lblvision[0] && control != ui().lblvision[1] &&
                control->isVisible() && !control->isWindow()) {
                EXPECT_FALSE(control->geometry().intersects(mark->geometry()))
                    << control->objectName().toStdString();
            }
        }
    }

    // A right press on the mark opens the popup menu, as around it.
    QTest::mousePress(ui().lblvision[1], Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_TRUE(window->MnuPopup()->isVisible());
    window->MnuPopup()->hide();

    // A pick from the strip takes the swatch's true colour.
    pressStrip(12, swatchRow(5));
    EXPECT_EQ(code(0), QStringLiteral("0000FF"));
    EXPECT_EQ(ui().picmain[1]->backColor(), 0xFF0000); // BGR
}

// The choice is kept in tintwell.conf and comes back; normal vision again shows every pixel as
// before any simulation; a word the program does not know reads as normal vision.
TEST_F(VisionTest, KeptInTheProgramsOwnFileAndUndoneToThePixel) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    userConfigDirectory = config.path().toStdString();
    start();
    // Chosen as it is at the end, so the keyboard has left its marks on the window alike.
    choose(Vision::Normal);
    ASSERT_TRUE(nextFrame());
    const QImage before = shownWindow();
    choose(Vision::Achromatopsia);
    ASSERT_TRUE(nextFrame());
    // Swatch 5, pure blue, in its grey.
    EXPECT_EQ(shownWindow().pixel(2 + 10, 34 + 13 * 5 + 6), rgb(0x4C4C4C));
    window->close();
    QFile file(config.filePath(QStringLiteral("tintwell/tintwell.conf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    EXPECT_TRUE(kept.contains("[MainWindow]\nvision=achromatopsia")) << kept.constData();
    file.close();

    start();
    EXPECT_EQ(window->vision(), Vision::Achromatopsia);
    EXPECT_TRUE(ui().MnuVision[7]->isChecked());
    EXPECT_TRUE(ui().lblvision[1]->isVisible());
    ASSERT_TRUE(nextFrame());
    EXPECT_EQ(shownWindow().pixel(2 + 10, 34 + 13 * 5 + 6), rgb(0x4C4C4C));
    choose(Vision::Normal);
    ASSERT_TRUE(nextFrame());
    EXPECT_FALSE(ui().lblvision[0]->isVisible());
    EXPECT_EQ(shownWindow(), before);
    window->close();

    std::ofstream(config.filePath(QStringLiteral("tintwell/tintwell.conf")).toStdString())
        << "[MainWindow]\nvision=purple\n";
    start();
    EXPECT_EQ(window->vision(), Vision::Normal);
    EXPECT_TRUE(ui().MnuVision[0]->isChecked());
}

class VisionEnglish : public VisionTest {
protected:
    void SetUp() override {
        language = Language::English;
        start();
    }
};

TEST_F(VisionEnglish, TheMarkInEnglish) {
    choose(Vision::Protanomaly);
    EXPECT_EQ(ui().lblvision[0]->caption(), QStringLiteral("Vision"));
    EXPECT_EQ(ui().lblvision[1]->caption(), QStringLiteral("PA"));
    EXPECT_TRUE(ui().lblvision[1]->toolTip().startsWith(
        QStringLiteral("Colour vision simulation: Protanomaly")));
}

} // namespace
