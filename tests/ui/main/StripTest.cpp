#include "WindowFixture.h"

#include "colour/Palette.h"

namespace {

uint32_t rgb(int32_t colour) {
    return pixelFromColour(colour);
}

// What the strip surface must hold over a background: swatches in their colours,
// the five left columns, margins and gaps in the background.
void expectStripOver(const Surface& strip, int32_t background) {
    ASSERT_EQ(strip.width, 28);
    ASSERT_EQ(strip.height, 2809);
    for (int y = 0; y < strip.height; ++y) {
        const int band = (y - 2) / 13;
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
