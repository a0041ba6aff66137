#pragma once

#include "colour/Page.h"
#include "colour/Vision.h"
#include "ui/controls/Frame.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScrollBar.h"
#include "ui/main/ContrastText.h"
#include "ui/main/PaletteStrip.h"
#include "ui/main/frmmainControls.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class Announcer;
class FramePacer;
class TransientNote;
class KeyboardAccess;
class PageController;
class Platform;
class QAction;
class QMessageBox;
struct PickFailure;
class ScreenPicker;
struct RunEnvironment;

// The main window, a view of the page: its handlers hand each input to the controller, and
// render() shows what the controller says changed. Its sources: frmmain.cpp (building and
// layout, rendering), frmmainPicking.cpp (strip, bars, samples, history), frmmainCommands.cpp
// (copies and the popup menu), frmmainScreenPick.cpp (picks from the screen) and
// frmmainVision.cpp (the colour-vision simulation).
class frmmain : public QWidget, private frmmainControls {
    Q_OBJECT
public:
    // environment and controller belong to start-up and outlive the window.
    frmmain(Platform& platform, const RunEnvironment& environment, PageController& controller,
            QWidget* parent = nullptr);
    ~frmmain() override;

    // Start-up steps, in the order start-up calls them.
    void Form_Load();
    void LoadStrip() { strip_->LoadStrip(); }
    void ShowStrip();
    // The two code labels' first texts.
    void showCodes();
    void layoutControls();

    // Outer size in pixels; the client area follows from the frame the desktop draws.
    static constexpr int kOuterWidth = 136;
    static constexpr int kOuterHeight = 547;
    // Every visible control lies in columns 0..128 and rows 0..516.
    static constexpr int kClientMinWidth = 129;
    static constexpr int kClientMinHeight = 517;

    PageController& controller() const { return controller_; }
    // Focus order, keys and the focus mark.
    KeyboardAccess& keyboard() const { return *keyboard_; }
    // What screen readers are told of each action.
    Announcer& announcer() const { return *announcer_; }
    bool hasAnnouncer() const { return announcer_ != nullptr; }

    // The popup menu and its 設定 submenu, made when first wanted: the first frame shows neither.
    QMenu* MnuPopup();
    QMenu* MnuSetting();
    // 形式を選んでコピー: the selected role's colour and the background in every format.
    QMenu* MnuCopyAs();
    QMenu* MnuVisionMenu();
    void showPopup();

    // How the strip, the preview and the samples are drawn; every code, copy and pick stays
    // the true colour. Kept in tintwell.conf.
    Vision vision() const { return vision_; }
    void setVision(Vision vision);
    static constexpr const char* kVisionKey = "MainWindow/vision";

    // Which of the window's controls a widget is, for its accessible interface.
    std::optional<int> sampleOf(const QObject* control) const;
    std::optional<int> codeLabelOf(const QObject* control) const;
    bool isStrip(const QObject* control) const { return control == picmain[1]; }
    bool isPreview(const QObject* control) const { return control == picmain[0]; }
    // The caption above a code label, as shown.
    QString codeCaption(int label) const;
    // Why a screen pick failed, as the failure message tells it.
    static QString pickFailureText(const PickFailure& failure);

Q_SIGNALS:
    // Raised once a frame has drawn the background's latest repaint, for tests and benchmarks:
    // once for all the repaints one frame takes in.
    void backgroundRepainted(int32_t colour);
    // The window unloads: start-up's shutdown sequence runs.
    void unloading();
    // The About command: start-up shows the About box modally and returns when it is hidden.
    void aboutRequested();
    // The colour check command: start-up opens the scheme window, or raises it.
    void schemeRequested();
    // The export and scheme commands: start-up opens their windows.
    void exportRequested();
    void schemesRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class frmmainTestAccess;

    void createControls();
    void createMenu();
    void buildMenus();
    void connectHandlers();
    void fitOuterSize(const QMargins& frame);

    // Handlers: each hands its input to the controller.
    void picmain_MouseDown(int index, int button, int x, int y);
    void HSrhsv_Scroll(int index);
    void HSrhsv_Change(int index);
    void lblmoji_Click(int index);
    void Lstcolor_DblClick();
    void lblcolor_MouseDown(int index, int button);
    void lblcolor_MouseUp(int index);
    void MnuTag_Click();
    void MnuTOption_Click(int index);
    void MnuChild_Click();
    void MnuCss_Click();
    void MnuFront_Click();
    void MnuHelp_Click();
    void MnuAbout_Click();
    void MnuEnd_Click();
    void MnuPickBack_Click();
    void MnuPickMoji_Click();
    void MnuWebSafe_Click();
    void MnuScheme_Click();
    void MnuKeepHistory_Click();
    void fillCopyAs();
    void MnuVision_Click(int index);
    void popupOnRightButton(int button);

    // The simulation's menu, mark and drawing (frmmainVision.cpp).
    void createVisionControls();
    void createVisionMenu();
    void addVisionMenu(QMenu* setting);
    void layoutVision(double twipsPerPixelX);
    void restoreVision();
    void showVision();

    // The page as the controls show it: only what the change names.
    void render(const PageChange& change);
    void renderBars(int group);
    void renderHistory();
    void renderOptions();
    // A copy's short note, beside the pointer over the window or else the focused control.
    void showCopyNote(const QString& copied);
    void RepaintBackground(int32_t colour, PictureStep step);
    // Contrast of each role's sample on the background, as tooltips; follows every change.
    void updateContrast();

    // Made when the menu is first shown, off start-up's path: the picker and the snap option.
    void prepareScreenPick();
    void followPickerAvailability(bool available);
    void startScreenPick(Target target);
    void screenPicked(int tag, int32_t colour);
    void screenPickFailed(int tag, const PickFailure& failure);

    Platform& platform_;
    const RunEnvironment& environment_;
    PageController& controller_;
    // While 1, the next change notification of an HSV bar is consumed and does nothing else.
    uint8_t ChangeSkip = 0;
    // Built once the controls they work on exist.
    std::unique_ptr<PaletteStrip> strip_;
    std::unique_ptr<KeyboardAccess> keyboard_;
    std::unique_ptr<Announcer> announcer_;
    // Made at the first copy.
    TransientNote* copyNote_ = nullptr;
    std::unique_ptr<ScreenPicker> screenPicker_;
    FramePacer* pacer_ = nullptr;
    // The contrast figures each sample's tooltip reads, in words looked up as the window is made.
    std::array<std::optional<ContrastFigures>, 4> contrastShown_;
    const ContrastWords contrastWords_ = ContrastWords::current();
    // A repaint of the background that no frame has drawn yet.
    std::optional<int32_t> backgroundToShow_;
    QMenu* popup_ = nullptr;
    QMenu* setting_ = nullptr;
    QMenu* copyAs_ = nullptr;
    QMenu* visionMenu_ = nullptr;
    Vision vision_ = Vision::Normal;
    QPointer<QMessageBox> pickFailureBox_;
    bool shownOnce_ = false;
};
