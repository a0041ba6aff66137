#include "ui/common/Fonts.h"
#include "ui/main/PageController.h"
#include "ui/main/VisionFilter.h"
#include "ui/main/VisionText.h"
#include "ui/main/frmmain.h"

#include <QActionGroup>

#include <cmath>

namespace {

// Beside the text code, in the columns the original layout leaves free: the caption in the
// row of the code captions, the vision's letters in the row of the codes.
constexpr QRect kMarkCaption{105, 2, 24, 12};
constexpr QRect kMarkLetters{105, 16, 24, 14};

} // namespace

void frmmain::createVisionControls() {
    for (int i = 0; i < 2; ++i) {
        auto* mark = new Label(this);
        mark->setObjectName(QStringLiteral("lblvision_%1").arg(i));
        mark->setTransparent(true);
        mark->setFitWidth(kMarkCaption.width());
        mark->hide();
        // The mark lies where a right press opens the popup menu, as on the window around it.
        connect(mark, &Label::mousePressed, this,
                [this](int button, int, int) { popupOnRightButton(button); });
        lblvision[i] = mark;
    }
    //: Caption of the mark that a colour-vision simulation is on, 24 x 12 pixels at 9 points
    lblvision[0]->setCaption(tr("色覚", "caption"));
    lblvision[0]->setFont(makeFont(kDefaultFace, 9));
    QFont letters = makeFont(kGothic, 10);
    letters.setBold(true);
    lblvision[1]->setFont(letters);
}

void frmmain::createVisionMenu() {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (size_t i = 0; i < kVisions.size(); ++i) {
        auto* action = new QAction(VisionText::name(kVisions[i]), group);
        action->setObjectName(QStringLiteral("MnuVision_%1").arg(i));
        action->setCheckable(true);
        MnuVision[i] = action;
        connect(action, &QAction::triggered, this, [this, i] { MnuVision_Click(int(i)); });
    }
    MnuVision[0]->setChecked(true);
}

void frmmain::addVisionMenu(QMenu* setting) {
    setting->addSeparator()->setObjectName(QStringLiteral("bar09"));
    visionMenu_ = setting->addMenu(tr("色覚シミュレーション"));
    visionMenu_->setObjectName(QStringLiteral("MnuVisionMenu"));
    visionMenu_->menuAction()->setObjectName(QStringLiteral("MnuVisionMenu"));
    visionMenu_->addAction(MnuVision[0]);
    visionMenu_->addSeparator();
    for (size_t i = 1; i < MnuVision.size(); ++i) {
        visionMenu_->addAction(MnuVision[i]);
    }
}

QMenu* frmmain::MnuVisionMenu() {
    buildMenus();
    return visionMenu_;
}

void frmmain::layoutVision(double twipsPerPixelX) {
    // As the code captions and the codes beside the mark.
    lblvision[0]->setFontPointSize(int(std::floor(twipsPerPixelX / 15 * 9)));
    lblvision[1]->setFontPointSize(int(std::floor(twipsPerPixelX / 15 * 10)));
    lblvision[0]->place(kMarkCaption);
    lblvision[1]->place(kMarkLetters);
}

// Read as the window loads, so its first frame already shows the kept simulation.
void frmmain::restoreVision() {
    if (const std::optional<std::string> kept = controller_.userSetting(kVisionKey)) {
        if (const std::optional<Vision> vision = visionOfKey(*kept)) {
            setVision(*vision);
        }
    }
}

void frmmain::MnuVision_Click(int index) {
    const Vision chosen = kVisions[size_t(index)];
    setVision(chosen);
    controller_.setUserSetting(kVisionKey, std::string(visionKey(chosen)));
}

void frmmain::setVision(Vision vision) {
    if (vision == vision_) {
        return;
    }
    vision_ = vision;
    showVision();
}

void frmmain::showVision() {
    const bool simulated = vision_ != Vision::Normal;
    std::shared_ptr<const PaintFilter> filter;
    if (simulated) {
        filter = std::make_shared<VisionFilter>(vision_);
    }
    for (PictureBox* surface : picmain) {
        surface->setPaintFilter(filter);
    }
    for (Label* sample : lblmoji) {
        sample->setPaintFilter(filter);
    }
    for (size_t i = 0; i < kVisions.size(); ++i) {
        if (kVisions[i] == vision_) {
            MnuVision[i]->setChecked(true);
        }
    }
    lblvision[1]->setCaption(VisionText::shortName(vision_));
    //: The mark's tooltip: %1 the vision simulated
    const QString told = tr("色覚シミュレーション: %1\n帯、プレビュー、見本をこの色覚での見え方で"
                            "描いています。コード、コピー、取る色は本当の色のままです。")
                             .arg(VisionText::name(vision_));
    for (Label* mark : lblvision) {
        mark->setToolTip(simulated ? told : QString());
        mark->setVisible(simulated);
    }
}
