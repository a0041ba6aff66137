#include "colour/History.h"
#include "colour/Palette.h"
#include "ui/main/Module.h"
#include "ui/main/frmmain.h"

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

clshsv& frmmain::hsv() {
    if (!HSVconv) {
        HSVconv = std::make_unique<clshsv>();
    }
    return *HSVconv;
}

// The flag is cleared after the assignment too: a value that did not change raises no
// notification, and a flag left armed would swallow the user's next change.
void frmmain::assignArmed(ScrollBar* bar, int value) {
    ChangeSkip = 1;
    bar->setValue(value);
    ChangeSkip = 0;
}

void frmmain::colourUpdate(int index) {
    const int first = index >= 3 ? 3 : 0;
    int32_t H = HSrhsv[first]->value();
    int32_t S = HSrhsv[first + 1]->value();
    int32_t V = HSrhsv[first + 2]->value();
    std::string Rh, Gh, Bh;
    const int32_t colour = hsv().colorRGB_set(H, S, V, Rh, Gh, Bh);
    Label* target;
    if (index >= 3) {
        lblmoji[MojiIndex]->setForeColor(colour);
        target = lblcolor[1];
    } else {
        RepaintBackground(colour, PictureStep::Keep);
        target = lblcolor[0];
    }
    target->setCaption(qs(codeFromHexParts(Rh, Gh, Bh)));
}

void frmmain::HSrhsv_Scroll(int index) {
    colourUpdate(index);
    ChangeSkip = 1;
}

void frmmain::HSrhsv_Change(int index) {
    if (ChangeSkip == 1) {
        ChangeSkip = 0;
        return;
    }
    colourUpdate(index);
}

void frmmain::picmain_MouseDown(int index, int button, int x, int y) {
    if (index == 0) {
        popupOnRightButton(button);
        return;
    }
    const int stripWidth = piccolor[0]->image().width;
    if (x <= PaletteStrip::kStripLeft || x >= PaletteStrip::kStripLeft + stripWidth) {
        return;
    }
    const int16_t k = paletteIndexAtRow(y);
    PaletteFields fields = paletteFields(PaletteRecord(k));
    int16_t H = 0, S = 0, V = 0;
    if (button == 1) {
        RepaintBackground(fields.value, PictureStep::Reset);
        lblcolor[0]->setCaption(qs(fields.code));
        AddHistory(history_, fields.code, "B", k);
        hsv().colorHSV_set(fields.red, fields.green, fields.blue, H, S, V);
        assignArmed(HSrhsv[0], H);
        assignArmed(HSrhsv[1], S);
        assignArmed(HSrhsv[2], V);
        return;
    }
    const int r = MojiIndex;
    lblmoji[r]->setForeColor(fields.value);
    lblcolor[1]->setCaption(qs(fields.code));
    AddHistory(history_, fields.code, kTextRoles[r].letter, k);
    MojiColor[r] = lblcolor[1]->caption().toStdString();
    hsv().colorHSV_set(fields.red, fields.green, fields.blue, H, S, V);
    assignArmed(HSrhsv[3], H);
    assignArmed(HSrhsv[4], S);
    assignArmed(HSrhsv[5], V);
}

void frmmain::selectSample(int index) {
    for (int i = 0; i < 4; ++i) {
        if (i != index) {
            lblmoji[i]->setBorderStyle(0);
        }
    }
}

void frmmain::lblmoji_Click(int index) {
    selectSample(index);
    lbl02[1]->setCaption(QString::fromLatin1(kTextRoles[index].name));
    lblcolor[1]->setCaption(qs(MojiColor[index]));
    lblmoji[index]->setBorderStyle(1);
    MojiIndex = index;
    updateContrast();
}

void frmmain::Lstcolor_DblClick() {
    const int selected = Lstcolor->listIndex();
    if (selected < 0 || selected >= Lstcolor->listCount()) {
        return;
    }
    const std::optional<HistoryEntry> entry =
        readHistoryEntry(Lstcolor->list(selected).toStdString());
    if (!entry) {
        return;
    }
    PaletteFields fields = paletteFields(PaletteRecord(entry->index));
    int16_t H = 0, S = 0, V = 0;
    if (entry->letter == 'B') {
        RepaintBackground(fields.value, PictureStep::Drop);
        lblcolor[0]->setCaption(qs(fields.code));
        hsv().colorHSV_set(fields.red, fields.green, fields.blue, H, S, V);
        HSrhsv[0]->setValue(H);
        HSrhsv[1]->setValue(S);
        HSrhsv[2]->setValue(V);
        return;
    }
    int r = -1;
    for (int i = 0; i < 4; ++i) {
        if (kTextRoles[i].letter[0] == entry->letter) {
            r = i;
        }
    }
    if (r < 0) {
        return;
    }
    lblmoji[r]->setForeColor(fields.value);
    lblmoji[r]->setBorderStyle(1);
    selectSample(r);
    lbl02[1]->setCaption(QString::fromLatin1(kTextRoles[r].name));
    MojiIndex = r;
    lblcolor[1]->setCaption(qs(fields.code));
    hsv().colorHSV_set(fields.red, fields.green, fields.blue, H, S, V);
    HSrhsv[3]->setValue(H);
    HSrhsv[4]->setValue(S);
    HSrhsv[5]->setValue(V);
    updateContrast();
}
