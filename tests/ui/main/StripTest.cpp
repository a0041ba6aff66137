#include "WindowFixture.h"

#include "colour/Palette.h"
#include "ui/common/MaskedBlit.h"

#include <utility>

namespace {

uint32_t rgb(int32_t colour) {
    return pixelFromColour(colour);
}

// What the strip surface must hold over a background: swatches in their colours,
// the five left columns, margins and gaps in the background.
void expectStripOver(const Surface& strip, int32_t background) {
    // A fatal check leaves only this helper, so the calling test still runs its later checks.
    ASSERT_EQ(strip.width, 28);
    ASSERT_EQ(strip.height, 2809);
    for (int y = 0; y < strip.height; ++y) {
        const int band = (y - 2) / 13;
        // Each swatch takes ten rows and a gap of three: rows 2 to 11 are swatch 0, 12 to 14 the
        // gap, 15 starts swatch 1. The test for y >= 2 is needed because the remainder is negative
        // above it and would pass as a swatch.
        const bool swatch = y >= 2 && y <= 2806 && (y - 2) % 13 < 10;
        const uint32_t expected = swatch ? rgb(paletteColourValue(int16_t(band))) : rgb(background);
        for (int x = 0; x < strip.width; ++x) {
            const uint32_t want = x < 5 ? rgb(background) : expected;
            if (strip.at(x, y) != want) {
                FAIL() << "pixel " << x << "," << y << std::hex << " is " << strip.at(x, y)
                       << " not " << want;
            }
        }
    }
}

TEST_F(WindowTest, FirstDrawShowsTheSwatchesOnWhite) {
    expectStripOver(ui().picmain[1]->image(), 0xFFFFFF);
    EXPECT_EQ(ui().VSr01->maximum(), 2508);
    EXPECT_EQ(ui().VSr01->singleStep(), 13);
    EXPECT_EQ(ui().VSr01->pageStep(), 26);
}

class RepaintTest : public WindowTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RepaintTest, BackgroundShowsEverywhereButOnTheSwatches) {
    access().RepaintBackground(GetParam(), PictureStep::Keep);
    expectStripOver(ui().picmain[1]->image(), GetParam());
    EXPECT_EQ(ui().picmain[0]->backColor(), GetParam());
    const QImage shown = preview()->grab().toImage();
    EXPECT_EQ(shown.pixel(80, 140), rgb(GetParam()));
    EXPECT_EQ(shown.pixel(2, 100), rgb(GetParam()));
}

// Black merges with swatch 0; white keeps the white swatch 215 invisible but painted.
INSTANTIATE_TEST_SUITE_P(Backgrounds, RepaintTest, ::testing::Values(0x000000, 0xFFFFFF, 0x336699));

// What the screen shows of the strip, scrolled to top: every row of the preview's inner area
// against the strip surface's rows top .. top + 300 over the background.
void expectShownStrip(const QImage& shown, int top, int32_t background) {
    ASSERT_FALSE(shown.isNull());
    for (int row = 0; row < 301; ++row) {
        const int y = top + row;
        const bool swatch = y >= 2 && y <= 2806 && (y - 2) % 13 < 10;
        const uint32_t inStrip =
            swatch ? rgb(paletteColourValue(int16_t((y - 2) / 13))) : rgb(background);
        // The preview's inner area starts at 2, 34; the strip's columns 0..27 lie across it.
        for (int x = 0; x < 28; ++x) {
            const uint32_t want = x < 5 ? rgb(background) : inStrip;
            if (shown.pixel(2 + x, 34 + row) != want) {
                FAIL() << "strip pixel " << x << "," << y << " shows " << std::hex
                       << shown.pixel(2 + x, 34 + row) << " not " << want;
            }
        }
    }
}

// The rows that show are drawn for the frame, the others once scrolled into view, and every
// one as a whole repaint draws it, however many repaints came before it was wanted.
TEST_F(WindowTest, RowsScrolledIntoViewShowTheLatestRepaint) {
    for (int32_t colour : {0x123456, 0x000000, 0xFFFFFF, 0x336699}) {
        access().RepaintBackground(colour, PictureStep::Keep);
    }
    ASSERT_TRUE(nextFrame());
    expectShownStrip(shownWindow(), 0, 0x336699);
    for (int top : {13, 650, 1404, 2508}) {
        ui().VSr01->setValue(top);
        ASSERT_TRUE(nextFrame());
        expectShownStrip(shownWindow(), top, 0x336699);
    }
    access().RepaintBackground(0x000000, PictureStep::Keep);
    ASSERT_TRUE(nextFrame());
    ui().VSr01->setValue(300);
    ASSERT_TRUE(nextFrame());
    expectShownStrip(shownWindow(), 300, 0x000000);
    expectStripOver(ui().picmain[1]->image(), 0x000000);
}

// Band by band, the masked blit leaves every row as the blit of the whole image does, the
// rows outside the band untouched; also where the mask starts lower in its source and the
// image sits at a row of its own, as a sprite is drawn.
TEST(MaskedBlitRows, BandsGiveTheWholeBlitsPixels) {
    Surface image = makeSurface(5, 12, 0);
    Surface mask = makeSurface(5, 30, 0);
    Surface start = makeSurface(9, 20, 0);
    uint32_t seed = 12345;
    auto next = [&seed] {
        return seed = seed * 1664525u + 1013904223u;
    };
    for (Surface* surface : {&image, &mask, &start}) {
        for (uint32_t& pixel : surface->bits) {
            pixel = next() | kOpaque;
        }
    }
    struct Place {
        int x, y, maskTop, maskHeight, imageHeight;
    };
    for (const Place place : {Place{2, 0, 0, 12, 12}, Place{4, 3, 12, 12, 12},
                              Place{-2, -4, 5, 10, 12}, Place{6, 14, 0, 30, 12}}) {
        Surface whole = start;
        MaskedBlit(whole, place.x, place.y, 5, mask, place.maskTop, place.maskHeight, image,
                   place.imageHeight);
        for (const auto& [first, end] : {std::pair{0, 20}, std::pair{0, 1}, std::pair{3, 9},
                                         std::pair{7, 8}, std::pair{15, 40}, std::pair{-5, 4}}) {
            Surface banded = start;
            MaskedBlitRows(banded, place.x, place.y, 5, mask, place.maskTop, place.maskHeight,
                           image, place.imageHeight, first, end);
            for (int y = 0; y < banded.height; ++y) {
                const bool inBand = y >= first && y < end;
                for (int x = 0; x < banded.width; ++x) {
                    ASSERT_EQ(banded.at(x, y), inBand ? whole.at(x, y) : start.at(x, y))
                        << "blit at " << place.x << "," << place.y << ", rows " << first << ".."
                        << end << ", pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(WindowTest, ScrolledToTheEndTheLastSwatchSitsAtTheBottom) {
    access().RepaintBackground(0x000000, PictureStep::Keep);
    ui().VSr01->setValue(ui().VSr01->maximum());
    EXPECT_EQ(ui().picmain[1]->y(), -2508);
    const QImage shown = preview()->grab().toImage();
    ASSERT_EQ(shown.height(), 301);
    // Rows 2807..2808 (margin) black, 2797..2806 the white swatch 215, 2796 the gap above.
    EXPECT_EQ(shown.pixel(10, 300), rgb(0));
    EXPECT_EQ(shown.pixel(10, 299), rgb(0));
    EXPECT_EQ(shown.pixel(10, 298), rgb(0xFFFFFF));
    EXPECT_EQ(shown.pixel(10, 289), rgb(0xFFFFFF));
    EXPECT_EQ(shown.pixel(10, 288), rgb(0));
    EXPECT_EQ(shown.pixel(2, 295), rgb(0));
}

TEST_F(WindowTest, ArrowAndTrackClicksScrollOneAndTwoSwatches) {
    ScrollBar* bar = ui().VSr01;
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ui().picmain[1]->y(), -13);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(ui().picmain[1]->y(), -39);
    // A real click on the lower arrow.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(7, bar->height() - 5));
    EXPECT_EQ(ui().picmain[1]->y(), -52);
}

TEST_F(WindowTest, DraggingTheThumbMovesTheStripLive) {
    ScrollBar* bar = ui().VSr01;
    bar->setSliderDown(true);
    bar->setSliderPosition(100);
    EXPECT_EQ(ui().picmain[1]->y(), -100);
    bar->setSliderPosition(640);
    EXPECT_EQ(ui().picmain[1]->y(), -640);
    bar->setSliderDown(false);
    EXPECT_EQ(ui().picmain[1]->y(), -640);
}

TEST_F(WindowTest, OnTrueColourScreensTheClipboardIsNeverTouched) {
    access().picmain_MouseDown(1, 1, 10, 50);
    EXPECT_EQ(platform.palettePuts, 0);
    EXPECT_EQ(ui().picmain[1]->pictureState(), PictureBox::PictureState::Empty);
    EXPECT_EQ(ui().picmain[0]->pictureState(), PictureBox::PictureState::None);
}

class PaletteCarrierTest : public WindowTest {
protected:
    void SetUp() override {
        // The depth has to be set before start(), which builds the window and loads the strip.
        platform.depth = {8, 1};
        start(15, 8);
    }
};

TEST_F(PaletteCarrierTest, CarrierHoldsTheStripColourTable) {
    EXPECT_EQ(platform.palettePuts, 1);
    for (PictureBox* surface : ui().picmain) {
        ASSERT_EQ(surface->pictureState(), PictureBox::PictureState::Picture);
        const QList<QRgb> table = surface->picture().colorTable();
        ASSERT_EQ(table.size(), 216);
        EXPECT_EQ(table[0] & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(table[215] & 0xFFFFFF, 0x000000u);
    }
}

TEST_F(PaletteCarrierTest, PicturesFollowTheRepaintSteps) {
    access().picmain_MouseDown(1, 1, 10, 50); // reset: the carrier again
    EXPECT_EQ(platform.palettePuts, 2);
    EXPECT_EQ(ui().picmain[1]->pictureState(), PictureBox::PictureState::Picture);
    access().RepaintBackground(0x123456, PictureStep::Drop);
    EXPECT_EQ(ui().picmain[1]->pictureState(), PictureBox::PictureState::None);
    access().RepaintBackground(0x654321, PictureStep::Keep);
    EXPECT_EQ(ui().picmain[1]->pictureState(), PictureBox::PictureState::None);
    EXPECT_EQ(platform.palettePuts, 2);
    // The preview's own picture is set once, at start, and never again.
    EXPECT_EQ(ui().picmain[0]->pictureState(), PictureBox::PictureState::Picture);
}

TEST_F(PaletteCarrierTest, RefusedClipboardStillDrawsTheStrip) {
    platform.clipboardAvailable = false;
    access().RepaintBackground(0x000000, PictureStep::Reset);
    EXPECT_EQ(ui().picmain[1]->pictureState(), PictureBox::PictureState::Empty);
    expectStripOver(ui().picmain[1]->image(), 0x000000);
}

TEST(StartWithoutClipboard, ShowStripDrawsWhenTheCarrierIsRefused) {
    FakePlatform platform;
    platform.clipboardAvailable = false;
    platform.depth.bitsPerPixel = 8;
    const std::unique_ptr<Program> program = Program::start(platform, testProgramOptions());
    frmmain& window = program->main();
    EXPECT_EQ(program->environment().ColorDepth, "256");
    EXPECT_EQ(controlsOf(window).picmain[1]->pictureState(), PictureBox::PictureState::None);
    expectStripOver(controlsOf(window).picmain[1]->image(), 0xFFFFFF);
}

} // namespace
