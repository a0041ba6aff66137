#include "platform/Platform.h"
#include "platform/ScreenPicker.h"
#include "ui/main/Announcer.h"
#include "ui/main/PageController.h"
#include "ui/main/SpokenText.h"
#include "ui/main/frmmain.h"

#include <QMessageBox>

// Neither the picker nor the option file is touched before the menu is first wanted, so start-up
// never waits on the bus or the disk for them.
void frmmain::prepareScreenPick() {
    MnuWebSafe->setChecked(controller_.snapToWebSafe());
    MnuKeepHistory->setChecked(controller_.keepHistory());
    if (screenPicker_) {
        return;
    }
    screenPicker_ = platform_.createScreenPicker(this);
    connect(screenPicker_.get(), &ScreenPicker::picked, this, &frmmain::screenPicked);
    // A pick by the keyboard is heard as the pointer comes to rest on each colour.
    connect(screenPicker_.get(), &ScreenPicker::pointed, this,
            [this](int, int32_t colour) { announcer_->announce(screenColourSpoken(colour)); });
    connect(screenPicker_.get(), &ScreenPicker::failed, this, &frmmain::screenPickFailed);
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

// A pick already running refuses the start, and nothing else happens. The target travels in
// the pick's tag: selecting another sample while the pick runs does not redirect it.
void frmmain::startScreenPick(Target target) {
    prepareScreenPick();
    if (screenPicker_->isAvailable()) {
        screenPicker_->start(int(target));
    }
}

void frmmain::MnuPickBack_Click() {
    startScreenPick(Target::Background);
}

void frmmain::MnuPickMoji_Click() {
    startScreenPick(controller_.page().selectedTarget());
}

void frmmain::MnuWebSafe_Click() {
    controller_.setSnapToWebSafe(MnuWebSafe->isChecked());
}

// Exactly what a strip pick does for the same target; snapped, the colour is that swatch's and
// so is its history entry.
void frmmain::screenPicked(int tag, int32_t colour) {
    if (tag < int(Target::Background) || tag > int(Target::Alink)) {
        return;
    }
    controller_.pickColour(Target(tag), Colour::fromValue(colour));
}

QString frmmain::pickFailureText(const PickFailure& failure) {
    switch (failure.cause) {
    case PickFailure::Cause::NoPortal:
        return tr("デスクトップのポータルに色を取る機能がありません。");
    case PickFailure::Cause::NoAnswer:
        return tr("デスクトップのポータルが答えませんでした。");
    case PickFailure::Cause::Error:
        return tr("デスクトップのポータルのエラー: %1").arg(failure.detail);
    case PickFailure::Cause::Refused:
        return tr("デスクトップのポータルが失敗を返しました。");
    case PickFailure::Cause::BadAnswer:
        return tr("デスクトップのポータルの答えに色がありませんでした。");
    case PickFailure::Cause::PortalLeft:
        return tr("デスクトップのポータルが途中で終わりました。");
    case PickFailure::Cause::Other:
        break;
    }
    return failure.detail;
}

// A cancel says nothing; a failure says why, in a box that leaves the window usable (not modal),
// and a later failure replaces the reason shown.
void frmmain::screenPickFailed(int, const PickFailure& failure) {
    if (!pickFailureBox_) {
        pickFailureBox_ =
            new QMessageBox(QMessageBox::Warning, QStringLiteral("Tintwell"),
                            tr("画面から色を取れませんでした。"), QMessageBox::Ok, this);
        pickFailureBox_->setObjectName(QStringLiteral("screenPickFailure"));
        pickFailureBox_->setAttribute(Qt::WA_DeleteOnClose);
        pickFailureBox_->setWindowModality(Qt::NonModal);
    }
    pickFailureBox_->setInformativeText(pickFailureText(failure));
    pickFailureBox_->show();
}
