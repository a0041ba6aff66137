#pragma once

#include "ui/controls/PictureBox.h"
#include "ui/controls/ScrollBar.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <optional>

class Platform;

// What a repaint does to the strip surface's picture (the palette carrier).
enum class PictureStep { Keep, Reset, Drop };

// The two image holders, the strip surface over the preview and its scrolling. Built once the
// window's controls exist; it draws on them but the window owns them.
class PaletteStrip {
public:
    struct Controls {
        std::array<PictureBox*, 2> piccolor; // strip image, mask image
        std::array<PictureBox*, 2> picmain;  // preview, strip surface
        ScrollBar* VSr01;
    };

    PaletteStrip(Platform& platform, const Controls& controls);

    void LoadStrip();
    // paletteDisplay: a 256-colour display, where the strip's colours need the palette carrier.
    void ShowStrip(bool paletteDisplay);
    void RepaintBackground(int32_t colour, PictureStep step);
    // Both notifications of the strip's scroll bar land here.
    void followScrollBar();

    static constexpr int kStripLeft = 5;
    static constexpr int kScrollMaximum = 2508;

private:
    // The palette carrier: our picture on the clipboard and read back; nothing when refused.
    std::optional<QImage> makeCarrier();

    Platform& platform_;
    Controls controls_;
    bool paletteDisplay_ = false;
};
