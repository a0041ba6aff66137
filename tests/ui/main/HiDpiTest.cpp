#include "WindowFixture.h"

#include <set>

namespace {

using HiDpi = WindowTest;

TEST_F(HiDpi, WindowDoublesAndTheStripStaysSharp) {
    ASSERT_DOUBLE_EQ(window->devicePixelRatio(), 2.0);
    const QImage whole = window->grab().toImage();
    EXPECT_EQ(whole.size(), window->size() * 2);

    access().RepaintBackground(0xFFFFFF, PictureStep::Keep);
    const QImage strip = ui().picmain[0]->client()->grab().toImage();
    ASSERT_EQ(strip.size(), QSize(218, 602));
    // Swatch 0 covers rows 2..11 and columns 5..27: doubled, with no blended edge.
    EXPECT_EQ(strip.pixel(20, 23), 0xFF000000u);
    EXPECT_EQ(strip.pixel(20, 24), 0xFFFFFFFFu);
    EXPECT_EQ(strip.pixel(20, 3), 0xFFFFFFFFu);
    EXPECT_EQ(strip.pixel(20, 4), 0xFF000000u);
    EXPECT_EQ(strip.pixel(9, 10), 0xFFFFFFFFu);
    EXPECT_EQ(strip.pixel(10, 10), 0xFF000000u);
    // Only palette colours and the background appear in the swatch columns.
    std::set<QRgb> colours;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 10; x < 56; ++x) {
            colours.insert(strip.pixel(x, y));
        }
    }
    for (QRgb colour : colours) {
        for (int shift : {0, 8, 16}) {
            EXPECT_EQ(((colour >> shift) & 0xFF) % 51, 0u) << std::hex << colour;
        }
    }
}

// A simulation is as sharp: swatch 5, pure blue, doubled in a deuteranope's blue to its edge.
TEST_F(HiDpi, ASimulatedStripStaysSharp) {
    window->setVision(Vision::Deuteranopia);
    const QImage strip = ui().picmain[0]->client()->grab().toImage();
    const int top = 2 * (13 * 5 + 2);
    EXPECT_EQ(strip.pixel(10, top), 0xFF003DFBu);
    EXPECT_EQ(strip.pixel(55, top + 19), 0xFF003DFBu);
    EXPECT_EQ(strip.pixel(9, top), 0xFFFFFFFFu);
    EXPECT_EQ(strip.pixel(10, top - 1), 0xFFFFFFFFu);
    EXPECT_EQ(strip.pixel(10, top + 20), 0xFFFFFFFFu);
}

// The history box stands in for the empty list at this scale too, pixel for pixel.
TEST_F(HiDpi, TheHistoryBoxPaintsWhatTheEmptyListPaints) {
    ASSERT_EQ(ui().Lstcolor->madeView(), nullptr);
    const QImage before = window->grab().toImage();
    ASSERT_NE(ui().Lstcolor->view(), nullptr);
    EXPECT_EQ(window->grab().toImage(), before);
}

TEST_F(HiDpi, FontsKeepTheirPointSizes) {
    EXPECT_EQ(ui().lblmoji[0]->font().pointSize(), 11);
    EXPECT_EQ(ui().lblcolor[0]->geometry(), QRect(0, 14, 49, 16));
}

} // namespace
