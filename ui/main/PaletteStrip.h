#pragma once

#include "ui/controls/PictureBox.h"
#include "ui/controls/ScrollBar.h"

#include <QImage>

#include <array>
#include <cstdint>

class Platform;

// What a repaint does to the strip surface's picture (the palette carrier).
enum class PictureStep { Keep, Reset, Drop };

// The two image holders, the strip surface over the preview and its scrolling.
class PaletteStrip {
public:
    PaletteStrip(Platform& platform, const std::array<PictureBox*, 2>& piccolor,
                 const std::array<PictureBox*, 2>& picmain, ScrollBar* const& VSr01);

    void LoadStrip();
    void ShowStrip();
    void RepaintBackground(int32_t colour, PictureStep step);
    // Both notifications of the strip's scroll bar land here.
    void followScrollBar();

    static constexpr int kStripLeft = 5;
    static constexpr int kScrollMaximum = 2508;

private:
    // The palette carrier: our picture on the clipboard and read back; nothing when refused.
    std::optional<QImage> makeCarrier();

    Platform& platform_;
    // References to the window's controls, which exist once the window has built them.
    const std::array<PictureBox*, 2>& piccolor_;
    const std::array<PictureBox*, 2>& picmain_;
    ScrollBar* const& VSr01_;
};
