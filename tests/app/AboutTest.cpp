/*
 * Tests the about box both as the start-up splash and as the modal box opened from the menu, along
 * with its version text, random draws and sprite images. The fixture starts a whole Program on a
 * FakePlatform, which supplies the screen and records what the program asked of the desktop.
 * Splash tests call the timer handlers directly instead of waiting for them. Menu tests queue
 * their checks with a single-shot timer before triggering the menu item, because the trigger
 * returns only when the box has closed.
 */
#include "WindowFixture.h"

#include "settings/IniRecord.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <set>

namespace {

enum class Road { Splash, NoSplash };

// The program brought up through its start-up on the splash road or the road without it.
class About : public ::testing::Test {
protected:
    void build(double twipsPerPixel, Road road, const std::filesystem::path& settings = {}) {
        // The old program goes before the platform's metrics change and the new one starts, so two
        // are never alive together. Pointers and widgets taken from the earlier build are invalid
        // after this.
        program.reset();
        platform.metrics = {1024, 768, twipsPerPixel, twipsPerPixel};
        ProgramOptions options = testProgramOptions();
        options.skipSplash = road == Road::NoSplash;
        options.settingsFile = settings;
        program = Program::start(platform, options);
        main = &program->main();
        about = &program->about();
    }

    // The deep copy lets a test keep a picture while the box draws on or build replaces the whole
    // program.
    QImage picture() const { return about->picabout[0]->imageView().copy(); }

    // Declared before program and so destroyed after it, since the program was started on this
    // platform.
    FakePlatform platform;
    std::unique_ptr<Program> program;
    frmmain* main = nullptr;
    frmabout* about = nullptr;
};

TEST_F(About, SplashIsCentredAndCopiesTheDesktopBeneathIt) {
    platform.desktopFill = 0xFF885522u;
    build(15, Road::Splash);
    // Centred on 1024 by 768: (1024 - 280) / 2 = 372 and (768 - 200) / 2 = 284.
    EXPECT_EQ(about->pos(), QPoint(372, 284));
    EXPECT_EQ(about->size(), QSize(280, 200));
    // Shown, and only then, the desktop is asked to centre it where it places windows itself.
    const std::vector<std::pair<QWidget*, bool>> asked{{about, true}};
    EXPECT_EQ(platform.askedCentred, asked);
    ASSERT_EQ(platform.desktopCopies.size(), 1u);
    EXPECT_EQ(platform.desktopCopies[0], QRect(372, 284, 280, 200));
    // This pixel lies outside the picture box at 37,50, so it shows the copied desktop.
    EXPECT_EQ(picture().pixel(5, 5), 0xFF885522u);
    EXPECT_EQ(about->picabout[1]->geometry(), QRect(37, 50, 205, 99));
    EXPECT_TRUE(about->picabout[1]->isVisible());
    EXPECT_TRUE(about->tim01->isActive());
    EXPECT_FALSE(main->isVisible());
    about->hide();
}

TEST_F(About, LabelsScaleWithTheTwipsPerPixel) {
    // 15 twips a pixel is 96 dpi and 12 is 120 dpi. The smaller point sizes keep the text about as
    // large in pixels: 12 points at 96 dpi are 16 pixels, 9 points at 120 dpi are 15.
    for (double tpp : {15.0, 12.0}) {
        build(tpp, Road::NoSplash);
        EXPECT_EQ(about->lbl01[0]->font().pointSize(), tpp == 15 ? 12 : 9);
        EXPECT_EQ(about->lbl01[1]->font().pointSize(), tpp == 15 ? 9 : 7);
        EXPECT_EQ(about->lbl01[0]->caption(), QStringLiteral("Ver 0.81"));
        EXPECT_EQ(about->lbl01[0]->pos(), QPoint(220, 110));
        EXPECT_EQ(about->lbl01[1]->geometry(), QRect(110, 173, 165, 27));
    }
}

TEST(VersionText, MinorWithoutLeadingZero) {
    EXPECT_EQ(versionText(0, 81), "Ver 0.81");
    // The minor number is printed as a plain integer, so 5 gives 0.5 and is not padded to 0.05.
    EXPECT_EQ(versionText(0, 5), "Ver 0.5");
    EXPECT_EQ(versionText(2, 10), "Ver 2.10");
}

TEST(RandomDraws, StayBelowTheirBoundAndVary) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = randomBelow(80);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 80);
        seen.insert(value);
    }
    // With even draws, 2000 of them would miss a given value with a chance of about e to the -25,
    // so 40 leaves ample room for luck.
    EXPECT_GT(seen.size(), 40u);
}

TEST_F(About, SpritesLandWithinTheirBoundsInDrawingOrder) {
    build(15, Road::Splash);
    std::set<std::pair<int, int>> firstPlaces;
    QObject::connect(about, &frmabout::spritesDrawn, [&](const QList<QPoint>& places) {
        // An ASSERT in a lambda leaves only the lambda, which is enough to keep the indexing below
        // within the list.
        ASSERT_EQ(places.size(), 4);
        EXPECT_GE(places[0].x(), 65);
        EXPECT_LE(places[0].x(), 74);
        EXPECT_GE(places[1].x(), 5);
        EXPECT_LE(places[1].x(), 24);
        EXPECT_GE(places[2].x(), 125);
        EXPECT_LE(places[2].x(), 144);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(places[i].y(), 5);
            EXPECT_LE(places[i].y(), 84);
        }
        EXPECT_EQ(places[3], QPoint(10, 140));
        firstPlaces.insert({places[0].x(), places[0].y()});
    });
    for (int run = 0; run < 60; ++run) {
        about->tim01_Timer();
    }
    // The first sprite has 10 by 80 possible places, so 60 runs give many different ones. The
    // check also fails if the signal never came, as the set would be empty.
    EXPECT_GT(firstPlaces.size(), 5u);
    EXPECT_FALSE(about->tim01->isActive());
    EXPECT_TRUE(about->tim02->isActive());
    EXPECT_FALSE(about->picabout[1]->isVisible());
    about->hide();
}

// The sprite pictures: upper half the sprite on white, lower half its black-and-white mask.
struct Sprite {
    int number;
    const char* path;
    int width;
    // The height of the sprite alone; with the mask below it the image is twice as high.
    int height;
};
const Sprite kSprites[] = {{4, ":/images/sprite4.png", 80, 80},
                           {5, ":/images/sprite5.png", 80, 80},
                           {6, ":/images/sprite6.png", 96, 96},
                           {7, ":/images/sprite7.png", 256, 32}};

TEST(SpriteImages, AreWhiteWhereverTheirMaskIsWhite) {
    for (const Sprite& sprite : kSprites) {
        const QImage image = QImage(QString::fromLatin1(sprite.path));
        ASSERT_EQ(image.size(), QSize(sprite.width, 2 * sprite.height)) << sprite.path;
        EXPECT_EQ(image.format(), QImage::Format_Indexed8) << sprite.path;
        int opaque = 0;
        for (int y = 0; y < sprite.height; ++y) {
            for (int x = 0; x < sprite.width; ++x) {
                const QRgb mask = image.pixel(x, y + sprite.height) & 0xFFFFFF;
                ASSERT_TRUE(mask == 0 || mask == 0xFFFFFF) << sprite.path << " " << x << "," << y;
                // White in the mask marks a transparent pixel and black an opaque one. Colour left
                // under a transparent pixel fails the test.
                if (mask == 0xFFFFFF) {
                    ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << sprite.path;
                } else {
                    ++opaque;
                }
            }
        }
        // Guards against an empty mask: an 80 by 80 sprite needs more than 1600 opaque pixels.
        EXPECT_GT(opaque, sprite.width * sprite.height / 4) << sprite.path;
    }
    const QImage logo(QStringLiteral(":/images/logo.png"));
    EXPECT_EQ(logo.size(), QSize(205, 99));
    EXPECT_LE(logo.colorCount(), 47);
}

TEST_F(About, FinalPictureLayersTheSpritesInOrder) {
    build(15, Road::NoSplash);
    const QImage shown = picture();
    const QImage four =
        QImage(QString::fromLatin1(kSprites[0].path)).convertToFormat(QImage::Format_RGB32);
    const QImage five =
        QImage(QString::fromLatin1(kSprites[1].path)).convertToFormat(QImage::Format_RGB32);
    // Image 5 lies at 60,60 and image 4 at 10,10: where both are opaque, 4 is on top.
    int checked = 0;
    // Image 4 covers 10 to 89 and image 5 covers 60 to 139 on both axes, so this square is exactly
    // their overlap.
    for (int y = 60; y < 90; ++y) {
        for (int x = 60; x < 90; ++x) {
            // The mask starts 80 rows below the sprite, so the card's pixel 60,60 is looked up at
            // 50,130 in image 4.
            const bool fourOpaque = (four.pixel(x - 10, y - 10 + 80) & 0xFFFFFF) == 0;
            const bool fiveOpaque = (five.pixel(x - 60, y - 60 + 80) & 0xFFFFFF) == 0;
            if (fourOpaque) {
                EXPECT_EQ(shown.pixel(x, y), four.pixel(x - 10, y - 10)) << x << "," << y;
                // Only pixels where both are opaque can prove the order, so these are counted and
                // at least one is required.
                checked += fiveOpaque;
            } else if (fiveOpaque) {
                EXPECT_EQ(shown.pixel(x, y), five.pixel(x - 60, y - 60)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(shown.pixel(275, 5), 0xFFFFFFFFu); // the white card
    // The box itself is hidden on this road, which would make isVisible false; isVisibleTo asks
    // about the button's own state.
    EXPECT_TRUE(about->CmdOk->isVisibleTo(about));
    EXPECT_EQ(about->CmdOk->geometry(), QRect(205, 134, 67, 25));
}

TEST_F(About, PasRoadShowsTheMainWindowAtOnceWithoutTheDesktop) {
    build(15, Road::NoSplash);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(platform.desktopCopies.empty());
    EXPECT_FALSE(about->tim01->isActive());
    EXPECT_FALSE(about->tim02->isActive());
}

TEST_F(About, SplashEndsInTheSameFinalPictureAsThePasRoad) {
    build(15, Road::Splash);
    EXPECT_FALSE(main->isVisible());
    // The handlers have to run in this order: the first tick draws the sprites and starts tim02,
    // whose tick ends the splash.
    about->tim01_Timer();
    about->tim02_Timer();
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(main->isVisible());
    const QImage afterSplash = picture();
    build(15, Road::NoSplash);
    // Equality also shows that nothing of the random sprite places is left in the final picture.
    EXPECT_EQ(picture(), afterSplash);
}

TEST_F(About, AlwaysOnTopIsTakenBackWhileTheBoxIsOpen) {
    // A saved record with FrontOn set: defaults otherwise.
    QTemporaryDir folder;
    const std::filesystem::path ini = folder.filePath(QStringLiteral("color.ini")).toStdString();
    // One mark has to be nonzero, or the default rule would take the record as absent and clear
    // FrontOn.
    const IniRecord saved{0, 8, 0, 0, 255, 0, 0, 255};
    const auto bytes = bytesFromRecord(saved);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // build reads it.
    std::ofstream(ini, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    build(15, Road::NoSplash, ini);
    ASSERT_TRUE(controlsOf(*main).MnuFront->isChecked());
    ASSERT_EQ(platform.topmostCalls.size(), 1u);
    EXPECT_TRUE(platform.topmostCalls[0].second);
    const QImage before = picture();
    for (int opening = 0; opening < 2; ++opening) {
        // Starts as true so that the check below fails if the timer's lambda never runs.
        bool topmostWhileOpen = true;
        QTimer::singleShot(50, [&] {
            topmostWhileOpen = platform.topmostCalls.back().second;
            EXPECT_TRUE(about->isVisible());
            EXPECT_TRUE(about->isModal());
            QTest::mouseClick(about->CmdOk, Qt::LeftButton);
        });
        controlsOf(*main).MnuAbout->trigger();
        EXPECT_FALSE(topmostWhileOpen);
        EXPECT_TRUE(platform.topmostCalls.back().second);
        EXPECT_FALSE(about->isVisible());
        EXPECT_EQ(picture(), before);
    }
    // One call at start-up, then two for each opening, off and on again: 1 + 2 * 2 = 5.
    EXPECT_EQ(platform.topmostCalls.size(), 5u);
}

TEST_F(About, WithoutAlwaysOnTopNoPlacementCalls) {
    build(15, Road::NoSplash);
    QTimer::singleShot(50, [&] { QTest::mouseClick(about->CmdOk, Qt::LeftButton); });
    controlsOf(*main).MnuAbout->trigger();
    EXPECT_TRUE(platform.topmostCalls.empty());
}

TEST_F(About, EscapeDoesNotCloseTheBox) {
    build(15, Road::NoSplash);
    bool stillOpen = false;
    QTimer::singleShot(50, [&] {
        QTest::keyClick(about, Qt::Key_Escape);
        // Noted before the click, which closes the box in any case.
        stillOpen = about->isVisible();
        QTest::mouseClick(about->CmdOk, Qt::LeftButton);
    });
    controlsOf(*main).MnuAbout->trigger();
    EXPECT_TRUE(stillOpen);
}

// Closing the box, by the window manager or when the application closes all its windows, is
// refused until the program ends; then it is accepted and ends the modal loop.
TEST_F(About, AcceptsACloseOnlyOnceTheProgramEnds) {
    build(15, Road::NoSplash);
    bool refused = false;
    bool refusedByCloseAll = false;
    bool accepted = false;
    QTimer::singleShot(50, [&] {
        // Both refusals have to be tried before allowClose, which lets the next close through.
        refused = !about->close() && about->isVisible();
        QApplication::closeAllWindows();
        refusedByCloseAll = about->isVisible();
        about->allowClose();
        accepted = about->close() && !about->isVisible();
    });
    // A fallback that ends the modal loop if the box refuses to close, so the test fails instead
    // of hanging. With CmdOk as receiver the timer does nothing once the button is destroyed.
    QTimer::singleShot(5000, about->CmdOk, &QPushButton::click);
    controlsOf(*main).MnuAbout->trigger();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(refusedByCloseAll);
    EXPECT_TRUE(accepted);
}

TEST_F(About, TheSplashClosesOnlyOnceTheProgramEnds) {
    build(15, Road::Splash);
    EXPECT_FALSE(about->close());
    EXPECT_TRUE(about->isVisible());
    about->allowClose();
    EXPECT_TRUE(about->close());
    EXPECT_FALSE(about->isVisible());
    // An accepted close also stops the splash timer, which was still running after the refused
    // one.
    EXPECT_FALSE(about->tim01->isActive());
}

} // namespace
