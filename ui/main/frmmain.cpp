/*
 * Builds the main window, connects its controls and menu items to their handlers, and draws the
 * page that the controller holds. The controller's changed signal brings a PageChange, and
 * render() redraws the parts flagged in it, reading the values from the controller's page. The
 * constructor makes the controls before the helpers that are given pointers to them, and the menu
 * items before the connections; the menus themselves wait until one is asked for. Fonts and places
 * are set separately by layoutControls(), from the screen's twips per pixel. Background changes
 * are painted at once but announced at most once per drawn frame.
 */
#include "ui/main/frmmain.h"

#include "platform/Platform.h"
#include "platform/ScreenPicker.h"
#include "ui/common/Fonts.h"
#include "ui/controls/BuiltInPicture.h"
#include "ui/controls/FramePacer.h"
#include "ui/controls/MouseButton.h"
#include "ui/controls/TransientNote.h"
#include "ui/main/Accessibility.h"
#include "ui/main/Announcer.h"
#include "ui/main/ContrastText.h"
#include "ui/main/KeyboardAccess.h"
#include "ui/main/PageController.h"
#include "ui/main/RunEnvironment.h"
#include "ui/main/SpokenText.h"

#include <QCloseEvent>
#include <QMouseEvent>

#include <cmath>

namespace {

// A frame row of the design, in twips: caption label and bar.
struct FrameRow {
    int labelTop;
    int barTop;
};
// The rows are 360 twips apart, with each bar 180 below the top of its caption. At 15 twips per
// pixel the first caption is at pixel 14 and its bar at 26.
constexpr std::array<FrameRow, 3> kFrameRows{{{210, 390}, {570, 750}, {930, 1110}}};
// The text frame lists its captions bottom-up: lbl01(5) hue, (4) saturation, (3) value.
constexpr std::array<int, 6> kCaptionRow{0, 1, 2, 2, 1, 0};
// At 15 twips per pixel a caption is 330 / 15 = 22 by 165 / 15 = 11 pixels, the room the
// translators' notes below give, and a bar is 120 by 9.
constexpr int kFrameLabelLeft = 30;
constexpr int kFrameLabelWidth = 330;
constexpr int kFrameLabelHeight = 165;
constexpr int kFrameBarLeft = 60;
constexpr int kFrameBarWidth = 1800;
constexpr int kFrameBarHeight = 135;

// The bar captions by frame row: hue, saturation, value. The captions are 22 pixels wide.
QString barCaption(int row) {
    switch (row) {
    case 0:
        //: Hue bar caption, 22 x 11 pixels at 8 points
        return frmmain::tr("色相", "bar caption");
    case 1:
        //: Saturation bar caption, 22 x 11 pixels at 8 points
        return frmmain::tr("彩度", "bar caption");
    default:
        //: Value (HSV) bar caption, 22 x 11 pixels at 8 points
        return frmmain::tr("明度", "bar caption");
    }
}

// The full words of the bar captions, for the tooltip and the accessible name.
QString barName(int row) {
    // The source words are those of barCaption(), but the other disambiguation text makes them
    // separate entries for translators, so a language can shorten the caption and keep the whole
    // word here.
    switch (row) {
    case 0:
        return frmmain::tr("色相", "full name");
    case 1:
        return frmmain::tr("彩度", "full name");
    default:
        return frmmain::tr("明度", "full name");
    }
}

// A caption whose short form differs from its full words shows them as its tooltip.
void nameCaption(Label* caption, const QString& fullName) {
    caption->setAccessibleName(fullName);
    if (caption->caption() != fullName) {
        caption->setToolTip(fullName);
    }
}

// Point sizes shrink as the screen's density grows, so the text stays near the same size in pixels
// and fits its fixed place. At 15 twips per pixel 8 stays 8; at 12 it is 6.4, cut to 6.
int scaledFont(double twipsPerPixelX, int n) {
    return int(std::floor(twipsPerPixelX / 15 * n));
}

// Scales a design length so that dividing by the same twips per pixel gives the design's pixels
// again: 210 at 12 twips per pixel becomes 168, and 168 / 12 is 14, just as 210 / 15 is.
int scaledTwips(double twipsPerPixel, int v) {
    return int(std::floor(twipsPerPixel / 15 * v));
}

// Twips inside a frame to the frame's pixels; halves go to the even pixel.
int framePixels(double twips, double twipsPerPixel) {
    return int(std::nearbyint(twips / twipsPerPixel));
}

void placeInFrame(QWidget* control, double tppX, double tppY, int left, int top, int width,
                  int height) {
    const QRectF twips(left, scaledTwips(tppY, top), scaledTwips(tppX, width),
                       scaledTwips(tppY, height));
    // Keeps the twips on the control as a dynamic property, since the pixel rectangle below has
    // lost the fractions.
    control->setProperty("twips", twips);
    const QRect pixels(framePixels(twips.left(), tppX), framePixels(twips.top(), tppY),
                       framePixels(twips.width(), tppX), framePixels(twips.height(), tppY));
    if (auto* label = qobject_cast<Label*>(control)) {
        label->place(pixels);
    } else {
        control->setGeometry(pixels);
    }
}

// A picture that cannot be read gives the stock shape, so the caller gets a usable cursor either
// way. The hot spot, 4 across and 1 down, is in the picture's own pixels.
QCursor loadPointer(const char* path, Qt::CursorShape fallback) {
    const QPixmap picture = QPixmap::fromImage(readBuiltInPicture(path));
    if (picture.isNull()) {
        return QCursor(fallback);
    }
    return QCursor(picture, 4, 1);
}

} // namespace

frmmain::frmmain(Platform& platform, const RunEnvironment& environment, PageController& controller,
                 QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      platform_(platform), environment_(environment), controller_(controller) {
    installAccessibility();
    createControls();
    strip_ =
        std::make_unique<PaletteStrip>(platform_, PaletteStrip::Controls{piccolor, picmain, VSr01});
    // Without a window manager's frame the client area is the whole window.
    setFixedSize(kOuterWidth, kOuterHeight);
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(QStringLiteral("Tintwell"));
    QIcon icon;
    for (const char* path : {":/icons/tintwell-32.rgba", ":/icons/tintwell-16.rgba"}) {
        icon.addPixmap(QPixmap::fromImage(readBuiltInPicture(path)));
    }
    setWindowIcon(icon);
    createMenu();
    // Comes after the strip and the menu items exist: the scroll bar's handlers go through strip_,
    // and the items are the senders of many of these connections. The ranges set in
    // createControls() therefore reach no handler.
    connectHandlers();
    // A dragged bar can change the page a thousand times a second; the window is drawn at
    // the display's rate, the last change within a frame.
    pacer_ = new FramePacer(this);
    connect(pacer_, &FramePacer::frameDrawn, this, [this] {
        if (backgroundToShow_) {
            // The colour is taken out before the signal goes, so a repaint that a receiver starts
            // is kept for the next frame instead of being cleared here.
            const int32_t colour = *backgroundToShow_;
            backgroundToShow_.reset();
            Q_EMIT backgroundRepainted(colour);
        }
    });
    const frmmainControls& controls = *this;
    keyboard_ = std::make_unique<KeyboardAccess>(*this, controls);
    announcer_ = std::make_unique<Announcer>(*this, controls);
    describeForAccessibility(*this, controls);
    // Gives the samples and the text's code label their contrast tooltips before the first
    // PageChange arrives.
    updateContrast();
}

// Defined where KeyboardAccess and Announcer are complete types, as deleting them through their
// unique_ptrs requires.
frmmain::~frmmain() = default;

// Each control has a parent that owns it and an object name that ends in its index where it
// belongs to an array, such as lblmoji_2. The samples, the list and picmain[1] lie in the client
// area of picmain[0], so their places count from there. Bars and captions 0 to 2 belong to the
// background's frame, 3 to 5 to the text's.
void frmmain::createControls() {
    auto label = [this](QWidget* parent, const QString& name, const QString& caption) {
        auto* control = new Label(parent);
        control->setObjectName(name);
        control->setCaption(caption);
        return control;
    };
    for (int i = 0; i < 2; ++i) {
        // The role names are the words of the copied tags; they stay in every language.
        //: Caption above the background code, 36 x 12 pixels at 9 points
        lbl02[i] = label(this, QStringLiteral("lbl02_%1").arg(i),
                         i == 0 ? tr("背景色", "caption") : QString());
        lbl02[i]->setTransparent(true);
        lbl02[i]->setFont(makeFont(kDefaultFace, 9));
        lbl02[i]->setAutoSize(true);
    }
    // The second caption is still empty here; render() fills it with the name of the selected
    // role.
    nameCaption(lbl02[0], tr("背景色", "full name"));
    for (int i = 0; i < 2; ++i) {
        lblcolor[i] = label(this, QStringLiteral("lblcolor_%1").arg(i), QString());
        lblcolor[i]->setBorderStyle(1);
        lblcolor[i]->setFont(makeFont(kGothic, 9));
    }

    picmain[0] = new PictureBox(this, true);
    picmain[0]->setObjectName(QStringLiteral("picmain_0"));
    picmain[1] = new PictureBox(picmain[0]->client(), false);
    picmain[1]->setObjectName(QStringLiteral("picmain_1"));

    for (int i = 0; i < 4; ++i) {
        lblmoji[i] = label(picmain[0]->client(), QStringLiteral("lblmoji_%1").arg(i),
                           QStringLiteral("ABCDEFG"));
        lblmoji[i]->setTransparent(true);
        lblmoji[i]->setFont(makeFont(kPGothic, 11));
        lblmoji[i]->setAutoSize(true);
    }

    Lstcolor = new ListBox(picmain[0]->client());
    Lstcolor->setObjectName(QStringLiteral("Lstcolor"));
    Lstcolor->setFont(makeFont(kGothic, 10));

    VSr01 = new ScrollBar(Qt::Vertical, this);
    VSr01->setObjectName(QStringLiteral("VSr01"));
    VSr01->setUp(0, 0, 13, 26, 0);

    //: Caption of the frame of the background's bars, 129 pixels wide at 9 points
    frmback[0] = new Frame(tr("背景"), makeFont(kDefaultFace, 9), this);
    //: Caption of the frame of the selected text's bars, 129 pixels wide at 9 points
    frmback[1] = new Frame(tr("文字"), makeFont(kDefaultFace, 9), this);
    for (int i = 0; i < 2; ++i) {
        frmback[i]->setObjectName(QStringLiteral("frmback_%1").arg(i));
    }
    for (int i = 0; i < 6; ++i) {
        Frame* frame = frmback[i < 3 ? 0 : 1];
        // In the text frame a caption and a bar of the same index are not a pair: lbl01[3] is the
        // value caption in row 2, above HSrhsv[5], while HSrhsv[3] is the hue bar in row 0.
        lbl01[i] = label(frame, QStringLiteral("lbl01_%1").arg(i), barCaption(kCaptionRow[i]));
        lbl01[i]->setTransparent(true);
        lbl01[i]->setFont(makeFont(kPGothic, 8));
        lbl01[i]->setAutoSize(true);
        nameCaption(lbl01[i], barName(kCaptionRow[i]));
    }
    for (int i = 0; i < 6; ++i) {
        HSrhsv[i] = new ScrollBar(Qt::Horizontal, frmback[i < 3 ? 0 : 1]);
        HSrhsv[i]->setObjectName(QStringLiteral("HSrhsv_%1").arg(i));
        HSrhsv[i]->setIndex(i);
        // Bars 0 and 3 are the hues, set up with 360 and 0 where saturation and value get 100 and
        // 50.
        const bool hue = i % 3 == 0;
        HSrhsv[i]->setUp(0, hue ? 360 : 100, 1, 10, hue ? 0 : 50);
    }

    for (int i = 0; i < 2; ++i) {
        piccolor[i] = new PictureBox(this, false);
        piccolor[i]->setObjectName(QStringLiteral("piccolor_%1").arg(i));
        piccolor[i]->move(i == 0 ? 142 : 168, 0);
        // Holders only feed the blits; they are never on screen.
        piccolor[i]->hide();
    }
    imgmouse[0] = loadPointer(":/cursors/hand_normal.rgba", Qt::PointingHandCursor);
    imgmouse[1] = loadPointer(":/cursors/hand_pressed.rgba", Qt::PointingHandCursor);
    for (Label* code : lblcolor) {
        code->setCursor(imgmouse[0]);
    }
    createVisionControls();
}

// The items exist from the start: start-up applies the saved options to their marks and
// shutdown reads them back. The menus that hold them wait for buildMenus().
void frmmain::createMenu() {
    // The window owns the items, not a menu, so they can be connected, marked and read back even
    // when no menu is ever built.
    auto item = [this](const QString& name, const QString& caption, bool checkable) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setCheckable(checkable);
        return action;
    };
    MnuTag = item(QStringLiteral("MnuTag"), tr("タグを付けてコピー"), true);
    // The order is tied to the tagCase option: renderOptions() marks the item whose index equals
    // it, so moving a text here would put the mark on the wrong style.
    const std::array<QString, 3> styles{tr("タグは先頭のみ大文字"), tr("タグは大文字でコピー"),
                                        tr("タグは小文字でコピー")};
    for (int i = 0; i < 3; ++i) {
        MnuTOption[i] = item(QStringLiteral("MnuTOption_%1").arg(i), styles[i], true);
    }
    MnuChild = item(QStringLiteral("MnuChild"), tr("小文字でコピー"), true);
    MnuFront = item(QStringLiteral("MnuFront"), tr("常に手前"), true);
    // Offered only where the desktop keeps a window above others; elsewhere it says why not.
    if (!platform_.canKeepAbove()) {
        MnuFront->setEnabled(false);
        MnuFront->setToolTip(tr("このデスクトップでは使えません"));
    }
    MnuWebSafe = item(QStringLiteral("MnuWebSafe"), tr("Webセーフ色に丸める"), true);
    MnuWebSafe->setChecked(true);
    MnuCss = item(QStringLiteral("MnuCss"), tr("CSSをコピー"), false);
    MnuExport = item(QStringLiteral("MnuExport"), tr("ページを書き出す…"), false);
    MnuExport->setToolTip(
        tr("ページの色をCSSカスタムプロパティ、SCSS変数、デザイントークン、GIMPパレットにします"));
    MnuSchemes = item(QStringLiteral("MnuSchemes"), tr("配色の保存と管理…"), false);
    MnuSchemes->setToolTip(tr("ページの配色を名前を付けて保存し、保存した配色を開きます"));
    MnuKeepHistory = item(QStringLiteral("MnuKeepHistory"), tr("履歴を保存する"), true);
    MnuKeepHistory->setToolTip(tr("色の履歴を次に起動したときにも残します"));
    MnuPickBack = item(QStringLiteral("MnuPickBack"), tr("画面から背景色を取る"), false);
    MnuPickMoji = item(QStringLiteral("MnuPickMoji"), tr("画面から文字色を取る"), false);
    MnuScheme = item(QStringLiteral("MnuScheme"), tr("配色を検査…"), false);
    MnuHelp = item(QStringLiteral("MnuHelp"), tr("ヘルプ"), false);
    // Already English in the Japanese menu.
    MnuAbout = item(QStringLiteral("MnuAbout"), QStringLiteral("About"), false);
    MnuEnd = item(QStringLiteral("MnuEnd"), tr("終了"), false);
    createVisionMenu();
}

QMenu* frmmain::MnuPopup() {
    buildMenus();
    return popup_;
}

QMenu* frmmain::MnuSetting() {
    buildMenus();
    return setting_;
}

QMenu* frmmain::MnuCopyAs() {
    buildMenus();
    return copyAs_;
}

// The first frame never shows a menu, and making one before it would bring QMenu's code into
// memory at start.
void frmmain::buildMenus() {
    // All three menus are made in one go, so popup_ alone tells whether they exist, and whichever
    // accessor is called first builds them all. Later calls return the same menus, and the
    // connections below are made just once.
    if (popup_) {
        return;
    }
    popup_ = new QMenu(tr("ポップアップ"), this);
    popup_->setObjectName(QStringLiteral("MnuPopup"));
    setting_ = popup_->addMenu(tr("設定"));
    setting_->setObjectName(QStringLiteral("MnuSetting"));
    // A submenu's entry in its parent menu is a separate QAction, so it needs the name set on it
    // as well.
    setting_->menuAction()->setObjectName(QStringLiteral("MnuSetting"));
    auto separator = [](QMenu* menu, const QString& name) {
        menu->addSeparator()->setObjectName(name);
    };
    setting_->addAction(MnuTag);
    for (QAction* style : MnuTOption) {
        setting_->addAction(style);
    }
    separator(setting_, QStringLiteral("bar06"));
    setting_->addAction(MnuChild);
    separator(setting_, QStringLiteral("bar01"));
    setting_->addAction(MnuFront);
    // Only a keep-above item the desktop cannot honour has a reason to show.
    setting_->setToolTipsVisible(!MnuFront->isEnabled());
    separator(setting_, QStringLiteral("bar07"));
    setting_->addAction(MnuWebSafe);
    separator(setting_, QStringLiteral("bar08"));
    setting_->addAction(MnuKeepHistory);
    addVisionMenu(setting_);
    popup_->addAction(MnuCss);
    copyAs_ = popup_->addMenu(tr("形式を選んでコピー"));
    copyAs_->setObjectName(QStringLiteral("MnuCopyAs"));
    copyAs_->menuAction()->setObjectName(QStringLiteral("MnuCopyAs"));
    copyAs_->setToolTipsVisible(true);
    // The signal comes at each opening, so fillCopyAs() runs every time this submenu is about to
    // show, not just when it is built.
    connect(copyAs_, &QMenu::aboutToShow, this, &frmmain::fillCopyAs);
    popup_->addActions({MnuExport, MnuPickBack, MnuPickMoji, MnuScheme, MnuSchemes});
    // A disabled pick item says why.
    popup_->setToolTipsVisible(true);
    separator(popup_, QStringLiteral("bar02"));
    popup_->addAction(MnuHelp);
    separator(popup_, QStringLiteral("bar05"));
    popup_->addAction(MnuAbout);
    separator(popup_, QStringLiteral("bar03"));
    popup_->addAction(MnuEnd);
    // Runs before the popup appears, so what it changes in the pick items already holds for the
    // menu being opened.
    connect(popup_, &QMenu::aboutToShow, this, &frmmain::prepareScreenPick);
}

// The controls of an array share one handler and tell it their index through the lambda. Captions,
// frames and samples pass a press on just for the popup menu, while the pictures and code labels
// hand the button to handlers of their own. With the window as context object, the connections end
// when it is destroyed.
void frmmain::connectHandlers() {
    for (int i = 0; i < 2; ++i) {
        connect(picmain[i], &PictureBox::mousePressed, this,
                [this, i](int button, int x, int y) { picmain_MouseDown(i, button, x, y); });
        connect(lbl02[i], &Label::mousePressed, this,
                [this](int button, int, int) { popupOnRightButton(button); });
        connect(frmback[i], &Frame::mousePressed, this,
                [this](int button, int, int) { popupOnRightButton(button); });
        connect(lblcolor[i], &Label::mousePressed, this,
                [this, i](int button, int, int) { lblcolor_MouseDown(i, button); });
        connect(lblcolor[i], &Label::mouseReleased, this,
                [this, i](int, int, int) { lblcolor_MouseUp(i); });
    }
    for (int i = 0; i < 4; ++i) {
        connect(lblmoji[i], &Label::clicked, this, [this, i] { lblmoji_Click(i); });
        connect(lblmoji[i], &Label::mousePressed, this,
                [this](int button, int, int) { popupOnRightButton(button); });
    }
    for (ScrollBar* bar : HSrhsv) {
        connect(bar, &ScrollBar::scrolled, this, &frmmain::HSrhsv_Scroll);
        connect(bar, &ScrollBar::changed, this, &frmmain::HSrhsv_Change);
    }
    connect(VSr01, &ScrollBar::scrolled, this, [this] { strip_->followScrollBar(); });
    connect(VSr01, &ScrollBar::changed, this, [this] { strip_->followScrollBar(); });
    connect(Lstcolor, &ListBox::doubleClicked, this, &frmmain::Lstcolor_DblClick);
    connect(MnuTag, &QAction::triggered, this, &frmmain::MnuTag_Click);
    for (int i = 0; i < 3; ++i) {
        connect(MnuTOption[i], &QAction::triggered, this, [this, i] { MnuTOption_Click(i); });
    }
    connect(MnuChild, &QAction::triggered, this, &frmmain::MnuChild_Click);
    connect(MnuFront, &QAction::triggered, this, &frmmain::MnuFront_Click);
    connect(MnuCss, &QAction::triggered, this, &frmmain::MnuCss_Click);
    connect(MnuHelp, &QAction::triggered, this, &frmmain::MnuHelp_Click);
    connect(MnuAbout, &QAction::triggered, this, &frmmain::MnuAbout_Click);
    connect(MnuEnd, &QAction::triggered, this, &frmmain::MnuEnd_Click);
    connect(MnuPickBack, &QAction::triggered, this, &frmmain::MnuPickBack_Click);
    connect(MnuPickMoji, &QAction::triggered, this, &frmmain::MnuPickMoji_Click);
    connect(MnuWebSafe, &QAction::triggered, this, &frmmain::MnuWebSafe_Click);
    connect(MnuScheme, &QAction::triggered, this, &frmmain::MnuScheme_Click);
    connect(MnuExport, &QAction::triggered, this, &frmmain::exportRequested);
    connect(MnuSchemes, &QAction::triggered, this, &frmmain::schemesRequested);
    connect(MnuKeepHistory, &QAction::triggered, this, &frmmain::MnuKeepHistory_Click);
    // The mark follows the controller's state, whoever changed it. setChecked() does not emit
    // triggered, so this cannot run MnuKeepHistory_Click() again.
    connect(&controller_, &PageController::keepHistoryChanged, MnuKeepHistory,
            &QAction::setChecked);
    connect(&controller_, &PageController::changed, this, &frmmain::render);
    connect(&controller_, &PageController::optionsChanged, this, &frmmain::renderOptions);
    connect(&controller_, &PageController::copied, this, &frmmain::showCopyNote);
}

// The load: the samples and the selected role as the page starts; the codes come later.
void frmmain::Form_Load() {
    // The first drawing takes the same path as every later change, so the border, the role's name
    // and the contrast tooltips come from render() here too.
    PageChange start;
    start.sample.fill(true);
    start.selection = true;
    render(start);
    renderOptions();
    restoreVision();
}

void frmmain::showCodes() {
    PageChange codes;
    codes.code = {true, true};
    render(codes);
}

// Places directly in the window and in the picture are plain pixels, whatever the screen; what
// lies in the two frames goes through twips. Font sizes are scaled from the design's figures at
// each call, not from the current font, so calling this again does not shrink them further.
void frmmain::layoutControls() {
    const DisplayMetrics screen = platform_.screen();
    const double tppX = screen.twipsPerPixelX;
    const double tppY = screen.twipsPerPixelY;

    for (Label* caption : lbl01) {
        caption->setFontPointSize(scaledFont(tppX, 8));
    }
    for (Label* caption : lbl02) {
        caption->setFontPointSize(scaledFont(tppX, 9));
    }
    for (Label* sample : lblmoji) {
        sample->setFontPointSize(scaledFont(tppX, 11));
    }
    QFont listFont = Lstcolor->font();
    listFont.setPointSize(scaledFont(tppX, 10));
    Lstcolor->setFont(listFont);
    for (Frame* frame : frmback) {
        QFont captionFont = frame->font();
        captionFont.setPointSize(scaledFont(tppX, 9));
        frame->setFont(captionFont);
    }
    for (Label* code : lblcolor) {
        // Replaces the 9 points the code labels were made with.
        code->setFontPointSize(scaledFont(tppX, 10));
    }

    for (int i = 0; i < 6; ++i) {
        placeInFrame(lbl01[i], tppX, tppY, kFrameLabelLeft, kFrameRows[kCaptionRow[i]].labelTop,
                     kFrameLabelWidth, kFrameLabelHeight);
    }
    // Row 427 stays free between the frames, as 338 + 89 is 427 and the second starts at 428. The
    // picture above ends the same way, 32 + 305 being 337.
    frmback[0]->setGeometry(0, 338, 129, 89);
    frmback[1]->setGeometry(0, 428, 129, 89);
    lbl02[0]->place({0, 2, 36, 12});
    lbl02[1]->place({56, 2, 36, 12});
    lblcolor[0]->place({0, 14, 49, 16});
    lblcolor[1]->place({56, 14, 49, 16});
    picmain[0]->place(0, 32, 113, 305);
    for (int i = 0; i < 4; ++i) {
        // The selected sample's border must enclose its whole text.
        lblmoji[i]->setFitWidth(70 - 2 * Label::kBorderWidth);
        lblmoji[i]->place({32, 20 * i, 70, 18});
    }
    Lstcolor->setGeometry(34, 164, 73, 137);
    // The bar ends at 114 + 15 = 129, flush with the right edge of the frames below.
    VSr01->setGeometry(114, 32, 15, 305);
    for (int i = 0; i < 6; ++i) {
        placeInFrame(HSrhsv[i], tppX, tppY, kFrameBarLeft, kFrameRows[i % 3].barTop, kFrameBarWidth,
                     kFrameBarHeight);
    }
    layoutVision(tppX);
}

void frmmain::ShowStrip() {
    strip_->ShowStrip(environment_.paletteDisplay());
}

void frmmain::RepaintBackground(int32_t colour, PictureStep step) {
    strip_->RepaintBackground(colour, step);
    // Overwrites a colour still waiting for its frame: three calls between two frames are all
    // painted by the strip, but backgroundRepainted goes out once, with the third colour.
    backgroundToShow_ = colour;
}

// Reads the colours from the controls, not from the page, so it has to run after the samples and
// the background have been given theirs.
void frmmain::updateContrast() {
    const int32_t background = picmain[1]->backColor();
    for (int i = 0; i < 4; ++i) {
        // A dragged bar changes the pair at every step, the figures shown far less often.
        const ContrastFigures figures = contrastFigures(lblmoji[i]->foreColor(), background);
        if (contrastShown_[size_t(i)] != figures) {
            lblmoji[i]->setToolTip(contrastReadout(figures, contrastWords_));
            contrastShown_[size_t(i)] = figures;
        }
    }
    // The second code label shows the selected text's code and so shares that sample's tooltip.
    // This is why a mere change of selection must come through here too.
    const QString selected = lblmoji[controller_.page().MojiIndex()]->toolTip();
    if (lblcolor[1]->toolTip() != selected) {
        lblcolor[1]->setToolTip(selected);
    }
}

// The order matters at the end: colours and selection are drawn before updateContrast() reads them
// back from the controls. Parts that are not flagged keep what they show.
void frmmain::render(const PageChange& change) {
    const Page& page = controller_.page();
    using Source = PageChange::BackgroundSource;
    if (change.background != Source::None) {
        RepaintBackground(page.background().value(),
                          change.background == Source::Pick      ? PictureStep::Reset
                          : change.background == Source::Restore ? PictureStep::Drop
                                                                 : PictureStep::Keep);
    }
    for (int i = 0; i < 4; ++i) {
        // A sample for which the page has no shown colour keeps the one it has, even when it is
        // flagged.
        if (change.sample[size_t(i)] && page.shown(i)) {
            lblmoji[i]->setForeColor(page.shown(i)->value());
        }
    }
    if (change.selection) {
        const int selected = page.MojiIndex();
        for (int i = 0; i < 4; ++i) {
            // The other borders go before the new one is drawn, so two samples are not framed at
            // once.
            if (i != selected) {
                lblmoji[i]->setBorderStyle(0);
            }
        }
        lblmoji[selected]->setBorderStyle(1);
        lbl02[1]->setCaption(QString::fromLatin1(kRoleNames[size_t(selected)]));
    }
    for (int label = 0; label < 2; ++label) {
        if (change.code[size_t(label)]) {
            lblcolor[label]->setCaption(QString::fromStdString(page.code(label)));
        }
    }
    for (int group = 0; group < 2; ++group) {
        if (change.bars[size_t(group)]) {
            renderBars(group);
        }
    }
    if (change.history) {
        renderHistory();
    }
    // Codes, bars and history change neither a colour pair nor the selected sample, so on their
    // own they need no new figures.
    if (change.background != Source::None || change.anySample() || change.selection) {
        updateContrast();
    }
}

// The bars show the page's values; these assignments are the program's, not the user's, so
// each consumes its own change notification. A bar that already shows its value is left alone,
// so no flag is left armed to swallow the user's next change.
void frmmain::renderBars(int group) {
    // Group 0 covers bars 0 to 2, the background's, and group 1 bars 3 to 5, the selected text's.
    for (int i = 3 * group; i < 3 * group + 3; ++i) {
        const int value = controller_.page().bar(i);
        if (HSrhsv[i]->value() != value) {
            ChangeSkip = 1;
            HSrhsv[i]->setValue(value);
            ChangeSkip = 0;
        }
    }
}

// Screen readers read each entry in words, with its place in the list.
void frmmain::renderHistory() {
    const std::vector<std::string>& entries = controller_.page().history();
    const int count = int(entries.size());
    for (int i = 0; i < count; ++i) {
        const QString entry = QString::fromStdString(entries[size_t(i)]);
        // Compares row by row and touches just the texts that differ. With three rows shown and
        // four entries on the page, rows 0 to 2 are rewritten where needed and i = 3 adds the
        // fourth.
        if (i >= Lstcolor->listCount()) {
            Lstcolor->addItem(entry);
        } else if (Lstcolor->list(i) != entry) {
            Lstcolor->setList(i, entry);
        }
        // Set even when the entry's text is unchanged, because the spoken position contains the
        // count, which a longer list changes for every row.
        Lstcolor->setListAccessibleText(i, historyEntrySpoken(entries[size_t(i)]),
                                        historyPositionSpoken(i, count));
    }
}

void frmmain::renderOptions() {
    const Options& options = controller_.options();
    // A click toggles a checkable item's mark by itself; setting all the marks from the options
    // brings them back in line. With tagCase 1, for example, the second style is marked and the
    // other two are cleared.
    MnuTag->setChecked(options.tagOn);
    for (int i = 0; i < 3; ++i) {
        MnuTOption[i]->setChecked(options.tagCase == i);
    }
    MnuChild->setChecked(options.lowerOn);
    MnuFront->setChecked(options.frontOn);
}

void frmmain::showCopyNote(const QString& copied) {
    // Made at the first copy and used again for the later ones; the window owns it.
    if (!copyNote_) {
        copyNote_ = new TransientNote(this);
    }
    constexpr QPoint kBesidePointer(12, 18);
    QPoint place = QCursor::pos() + kBesidePointer;
    // With the pointer outside the window, as it can be when copying by keyboard, the note goes 2
    // pixels below the focused control, or below the background's code when none has the focus.
    // Both the pointer and frameGeometry() are in screen coordinates, so they compare directly.
    if (!frameGeometry().contains(QCursor::pos())) {
        const QWidget* control = focusWidget() ? focusWidget() : static_cast<QWidget*>(lblcolor[0]);
        place = control->mapToGlobal(QPoint(0, control->height() + 2));
    }
    copyNote_->showAt(copySpoken(copied), place);
}

// Compares addresses and does not look into the object, so any control may be passed; a null
// pointer or another control gives nothing.
std::optional<int> frmmain::sampleOf(const QObject* control) const {
    for (int i = 0; i < 4; ++i) {
        if (lblmoji[i] == control) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> frmmain::codeLabelOf(const QObject* control) const {
    for (int i = 0; i < 2; ++i) {
        if (lblcolor[i] == control) {
            return i;
        }
    }
    return std::nullopt;
}

// Label must be 0 or 1. For 1 this is the role name last drawn by render(), so it changes with the
// selection.
QString frmmain::codeCaption(int label) const {
    return lbl02[label]->caption();
}

// Gets the presses on the window's bare areas and those its child controls leave unaccepted, so
// the popup menu opens there as well.
void frmmain::mousePressEvent(QMouseEvent* event) {
    popupOnRightButton(buttonNumber(event->button()));
}

void frmmain::closeEvent(QCloseEvent* event) {
    event->accept();
    // Qt hides the window after this handler returns, so receivers of the signal still find it and
    // its controls in place and can read their state.
    Q_EMIT unloading();
}

// The desktop's frame is known only once the window is shown; then the client area is sized
// so the whole window comes to 136 x 547 where the frame allows it.
void frmmain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again when the window is hidden and shown once more; the flag keeps the
    // platform from being asked to watch the same window twice.
    if (!shownOnce_) {
        shownOnce_ = true;
        platform_.keepNormal(this);
        platform_.watchFrame(this, [this](const QMargins& frame) { fitOuterSize(frame); });
    }
}

// Works from the fixed outer size, not the current one, so repeated reports of the frame do not
// add up. Borders of 1 pixel at the sides and bottom and 28 at the top leave 134 x 518, unless a
// client minimum is larger; then the minimum wins and the whole window exceeds the outer size.
void frmmain::fitOuterSize(const QMargins& frame) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    setFixedSize(std::max(kClientMinWidth, kOuterWidth - frameWidth),
                 std::max(kClientMinHeight, kOuterHeight - frameHeight));
}
