/*
 * Turns input on the bars, strip, samples and history into controller calls.
 */
#include "colour/Palette.h"
#include "ui/main/PageController.h"
#include "ui/main/frmmain.h"

void frmmain::HSrhsv_Scroll(int index) {
    controller_.moveBar(index, HSrhsv[index]->value());
    // Raised after moveBar, so the bar's next change notification is dropped and the move is not
    // handed over twice.
    ChangeSkip = 1;
}

void frmmain::HSrhsv_Change(int index) {
    if (ChangeSkip == 1) {
        ChangeSkip = 0;
        return;
    }
    controller_.moveBar(index, HSrhsv[index]->value());
}

void frmmain::picmain_MouseDown(int index, int button, int x, int y) {
    if (index == 0) {
        popupOnRightButton(button);
        return;
    }
    const int stripWidth = piccolor[0]->image().width;
    // Both edges are excluded: an 18-pixel strip accepts offsets 1 to 17 from kStripLeft.
    if (x <= PaletteStrip::kStripLeft || x >= PaletteStrip::kStripLeft + stripWidth) {
        return;
    }
    const Target target = button == 1 ? Target::Background : controller_.page().selectedTarget();
    controller_.pickSwatch(target, paletteIndexAtRow(y));
}

void frmmain::lblmoji_Click(int index) {
    controller_.selectRole(index);
}

void frmmain::Lstcolor_DblClick() {
    controller_.restore(Lstcolor->listIndex());
}
