#include "colour/History.h"
#include "colour/WebSafe.h"
#include "platform/Platform.h"
#include "platform/ScreenPicker.h"
#include "ui/main/Module.h"
#include "ui/main/frmmain.h"

// Neither the picker nor the option file is touched before the menu is first wanted, so start-up
// never waits on the bus or the disk for them.
void frmmain::prepareScreenPick() {
    if (!snapOptionRead_) {
        snapOptionRead_ = true;
        MnuWebSafe->setChecked(module_.userSettings.snapToWebSafe());
    }
    if (screenPicker_) {
        return;
    }
    screenPicker_ = platform_.createScreenPicker(this);
    connect(screenPicker_.get(), &ScreenPicker::picked, this, &frmmain::screenPicked);
    connect(screenPicker_.get(), &ScreenPicker::availabilityChanged, this,
            &frmmain::followPickerAvailability);
    followPickerAvailability(screenPicker_->isAvailable());
}

void frmmain::followPickerAvailability(bool available) {
    const QString reason =
        available ? QString() : tr("画面から色を取るにはデスクトップのポータルが必要です");
    for (QAction* item : {MnuPickBack, MnuPickMoji}) {
        item->setEnabled(available);
        item->setToolTip(reason);
    }
}

// A pick already running refuses the start, and nothing else happens.
void frmmain::startScreenPick(int tag) {
    prepareScreenPick();
    if (screenPicker_->isAvailable()) {
        screenPicker_->start(tag);
    }
}

void frmmain::MnuPickBack_Click() {
    startScreenPick(kScreenPickBackground);
}

// The role travels in the tag: selecting another sample while the pick runs does not redirect it.
void frmmain::MnuPickMoji_Click() {
    startScreenPick(MojiIndex);
}

void frmmain::MnuWebSafe_Click() {
    // The user's choice stands over whatever the file would have said.
    snapOptionRead_ = true;
    module_.userSettings.setSnapToWebSafe(MnuWebSafe->isChecked());
}

// Exactly what a strip pick does for the same target; snapped, the colour is that swatch's and
// so is its history entry. A role pick selects its role again, so the labels and bars agree.
void frmmain::screenPicked(int tag, int32_t colour) {
    const bool snap = MnuWebSafe->isChecked();
    const int16_t k = snap ? webSafeIndex(colour) : int16_t(-1);
    const PaletteFields fields = snap ? paletteFields(PaletteRecord(k)) : colourFields(colour);
    const bool background = tag == kScreenPickBackground;
    const std::string letter = background ? "B" : kTextRoles[tag].letter;
    if (background) {
        applyToBackground(fields, PictureStep::Reset, BarAssignment::Armed);
    } else {
        applyToRole(tag, fields, BarAssignment::Armed);
    }
    if (snap) {
        AddHistory(*history_, fields.code, letter, k);
    } else {
        AddHistory(*history_, fields.code, letter);
    }
    if (!background) {
        MojiColor[tag] = fields.code;
    }
}
