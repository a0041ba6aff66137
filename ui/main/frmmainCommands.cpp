#include "colour/CopyText.h"
#include "platform/Platform.h"
#include "ui/main/Module.h"
#include "ui/main/frmmain.h"

#include <QMouseEvent>

void frmmain::popupOnRightButton(int button) {
    if (button == 2) {
        showPopup();
    }
}

void frmmain::showPopup() {
    MnuPopup()->popup(QCursor::pos());
}

int frmmain::tagStyle() const {
    if (MnuTOption[0]->isChecked()) {
        return 0;
    }
    return MnuTOption[1]->isChecked() ? 1 : 2;
}

// The copy's letter case stays on the labels and in the role codes until the next pick.
void frmmain::settleCodeCase() {
    const bool lower = MnuChild->isChecked();
    auto settle = [lower](const QString& code) {
        return lower ? code.toLower() : code.toUpper();
    };
    for (std::string& code : MojiColor) {
        code = settle(QString::fromStdString(code)).toStdString();
    }
    for (Label* label : lblcolor) {
        label->setCaption(settle(label->caption()));
    }
}

void frmmain::lblcolor_MouseDown(int index, int) {
    lblcolor[index]->setCursor(imgmouse[1]);
    copyCode(index);
}

void frmmain::copyCode(int index) {
    const bool clipboardTaken = platform_.clipboardClear();
    settleCodeCase();

    const std::string text = MakeCopyText(index, lblcolor[0]->caption().toStdString(),
                                          lblcolor[1]->caption().toStdString(), MojiColor,
                                          MnuTag->isChecked(), tagStyle());
    // A clipboard held by another program is skipped silently; the settled codes stay.
    if (clipboardTaken) {
        platform_.clipboardSetText(QString::fromStdString(text));
    }
}

void frmmain::MnuCss_Click() {
    const bool clipboardTaken = platform_.clipboardClear();
    settleCodeCase();
    if (clipboardTaken) {
        platform_.clipboardSetText(
            QString::fromStdString(MakeCssText(lblcolor[0]->caption().toStdString(), MojiColor)));
    }
}

void frmmain::lblcolor_MouseUp(int index) {
    lblcolor[index]->setCursor(imgmouse[0]);
}

void frmmain::MnuTOption_Click(int index) {
    for (int i = 0; i < 3; ++i) {
        MnuTOption[i]->setChecked(i == index);
    }
}

// The toggles' marks are flipped by the menu itself before their handlers run.
void frmmain::MnuFront_Click() {
    platform_.setTopmost(this, MnuFront->isChecked());
}

void frmmain::MnuHelp_Click() {
    platform_.openHelp(QString::fromStdString(module_.AppDir) + helpFileName(module_.language),
                       this);
}

// The main window gives up its place above others while the About box is open.
void frmmain::MnuAbout_Click() {
    if (MnuFront->isChecked()) {
        platform_.setTopmost(this, false);
    }
    Q_EMIT aboutRequested();
    if (MnuFront->isChecked()) {
        platform_.setTopmost(this, true);
    }
}

void frmmain::MnuEnd_Click() {
    close();
}
