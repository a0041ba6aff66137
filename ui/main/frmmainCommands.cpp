#include "platform/Platform.h"
#include "ui/main/PageController.h"
#include "ui/main/RunEnvironment.h"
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

void frmmain::lblcolor_MouseDown(int index, int) {
    lblcolor[index]->setCursor(imgmouse[1]);
    controller_.copyCodeLabel(index);
}

void frmmain::lblcolor_MouseUp(int index) {
    lblcolor[index]->setCursor(imgmouse[0]);
}

void frmmain::MnuCss_Click() {
    controller_.copy("page-css");
}

// The toggles' marks are flipped by the menu itself before their handlers run.
void frmmain::MnuTag_Click() {
    controller_.setTagOn(MnuTag->isChecked());
}

void frmmain::MnuTOption_Click(int index) {
    controller_.setTagStyle(index);
    // Choosing the checked item again would otherwise clear its mark.
    renderOptions();
}

void frmmain::MnuChild_Click() {
    controller_.setLowerOn(MnuChild->isChecked());
}

void frmmain::MnuFront_Click() {
    controller_.setFrontOn(MnuFront->isChecked());
    platform_.setTopmost(this, controller_.options().frontOn);
}

void frmmain::MnuHelp_Click() {
    platform_.openHelp(
        QString::fromStdString(environment_.AppDir) + helpFileName(environment_.language), this);
}

// The main window gives up its place above others while the About box is open.
void frmmain::MnuAbout_Click() {
    if (controller_.options().frontOn) {
        platform_.setTopmost(this, false);
    }
    Q_EMIT aboutRequested();
    if (controller_.options().frontOn) {
        platform_.setTopmost(this, true);
    }
}

void frmmain::MnuScheme_Click() {
    Q_EMIT schemeRequested();
}

void frmmain::MnuEnd_Click() {
    close();
}
