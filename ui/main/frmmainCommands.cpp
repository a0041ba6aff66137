#include "colour/Outputs.h"
#include "platform/Platform.h"
#include "ui/main/ColourFormatMenu.h"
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

// Made afresh each time it opens: its items show the texts they copy of the colours as they are.
void frmmain::fillCopyAs() {
    copyAs_->clear();
    const Page& page = controller_.page();
    const Target selected = page.selectedTarget();
    for (const Target subject : {selected, Target::Background}) {
        const QString title = subject == Target::Background
                                  ? tr("背景色", "full name")
                                  : QString::fromLatin1(kRoleNames[size_t(roleOf(subject))]);
        addColourFormats(copyAs_, title, subjectColour(page, subject),
                         controller_.copyOptions(subject),
                         [this, subject](std::string_view id) { controller_.copy(id, subject); });
    }
}

void frmmain::MnuKeepHistory_Click() {
    controller_.setKeepHistory(MnuKeepHistory->isChecked());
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
