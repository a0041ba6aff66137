#include "colour/History.h"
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

// An armed flag is cleared after the assignment too: a value that did not change raises no
// notification, and a flag left armed would swallow the user's next change.
void frmmain::assignBar(ScrollBar* bar, int value, BarAssignment assignment) {
    if (assignment == BarAssignment::Unarmed) {
        bar->setValue(value);
        return;
    }
    ChangeSkip = 1;
    bar->setValue(value);
    ChangeSkip = 0;
}

void frmmain::assignBars(int first, const PaletteFields& fields, BarAssignment assignment) {
    int16_t R = fields.red, G = fields.green, B = fields.blue;
    int16_t H = 0, S = 0, V = 0;
    hsv().colorHSV_set(R, G, B, H, S, V);
    assignBar(HSrhsv[first], H, assignment);
    assignBar(HSrhsv[first + 1], S, assignment);
    assignBar(HSrhsv[first + 2], V, assignment);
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

void frmmain::applyToBackground(const PaletteFields& fields, PictureStep step,
                                BarAssignment assignment) {
    RepaintBackground(fields.value, step);
    lblcolor[0]->setCaption(qs(fields.code));
    assignBars(0, fields, assignment);
}

void frmmain::applyToRole(int role, const PaletteFields& fields, BarAssignment assignment) {
    lblmoji[role]->setForeColor(fields.value);
    // Nothing changes for a pick, which goes to the selected role; a restore selects its own.
    selectRole(role);
    lblcolor[1]->setCaption(qs(fields.code));
    assignBars(3, fields, assignment);
    updateContrast();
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
    const PaletteFields fields = paletteFields(PaletteRecord(k));
    if (button == 1) {
        applyToBackground(fields, PictureStep::Reset, BarAssignment::Armed);
        AddHistory(*history_, fields.code, "B", k);
        return;
    }
    const int r = MojiIndex;
    applyToRole(r, fields, BarAssignment::Armed);
    AddHistory(*history_, fields.code, kTextRoles[r].letter, k);
    MojiColor[r] = fields.code;
}

void frmmain::selectRole(int index) {
    for (int i = 0; i < 4; ++i) {
        if (i != index) {
            lblmoji[i]->setBorderStyle(0);
        }
    }
    lblmoji[index]->setBorderStyle(1);
    lbl02[1]->setCaption(QString::fromLatin1(kTextRoles[index].name));
    MojiIndex = index;
}

void frmmain::lblmoji_Click(int index) {
    selectRole(index);
    lblcolor[1]->setCaption(qs(MojiColor[index]));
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
    const PaletteFields fields = historyEntryFields(*entry);
    // Unarmed, the bars replay a palette entry: the colour ends as the bars give it back, so
    // bars, preview or sample and code agree even where whole-number HSV cannot hold the colour.
    // An exact entry gives back its very colour, as a pick does: most colours would not survive.
    const BarAssignment assignment =
        entry->exactColour ? BarAssignment::Armed : BarAssignment::Unarmed;
    if (entry->letter == 'B') {
        applyToBackground(fields, PictureStep::Drop, assignment);
        return;
    }
    for (int r = 0; r < 4; ++r) {
        if (kTextRoles[r].letter[0] == entry->letter) {
            applyToRole(r, fields, assignment);
            return;
        }
    }
}
