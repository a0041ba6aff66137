#pragma once

#include "ui/controls/FramePacer.h"
#include "ui/main/PageController.h"
#include "ui/main/frmmain.h"

// What a test reaches of the main window beyond what a user reaches: its controls by name,
// the re-entrancy flag and the handlers, called as their events would call them.
class frmmainTestAccess {
public:
    // Tests only read through a const window, and act through a mutable one.
    explicit frmmainTestAccess(const frmmain& window) : window_(const_cast<frmmain*>(&window)) {}

    const frmmainControls& controls() const { return *window_; }
    uint8_t ChangeSkip() const { return window_->ChangeSkip; }
    const Page& page() const { return window_->controller().page(); }

    void picmain_MouseDown(int index, int button, int x, int y) const {
        window_->picmain_MouseDown(index, button, x, y);
    }
    void lblmoji_Click(int index) const { window_->lblmoji_Click(index); }
    void Lstcolor_DblClick() const { window_->Lstcolor_DblClick(); }
    void MnuTOption_Click(int index) const { window_->MnuTOption_Click(index); }
    // The strip and preview drawn over any colour, whatever the page holds.
    void RepaintBackground(int32_t colour, PictureStep step) const {
        window_->RepaintBackground(colour, step);
    }

    // Paces the window's drawing to the display's frames.
    FramePacer& pacer() const { return *window_->pacer_; }

private:
    frmmain* window_;
};

inline const frmmainControls& controlsOf(const frmmain& window) {
    return frmmainTestAccess(window).controls();
}
