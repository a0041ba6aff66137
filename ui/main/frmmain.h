#pragma once

#include "colour/Palette.h"
#include "colour/clshsv.h"
#include "ui/controls/Frame.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScrollBar.h"
#include "ui/main/HistoryListBox.h"
#include "ui/main/PaletteStrip.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class KeyboardAccess;
class Platform;
class QAction;
class ScreenPicker;
struct Module;

struct TextRole {
    const char* name;
    const char* letter;
};

inline constexpr std::array<TextRole, 4> kTextRoles{{
    {"Text", "T"},
    {"Link", "L"},
    {"Vlink", "V"},
    {"Alink", "A"},
}};

// How a colour's HSV reaches its three bars.
enum class BarAssignment {
    // A pick: ChangeSkip before each bar, so the picked colour and code stay exactly.
    Armed,
    // A restore: every bar that changes runs the colour update, as if the user had moved it.
    Unarmed,
};

// The main window. Controls carry their own names; the handlers are split by concern
// over frmmain.cpp (building and layout), frmmainPicking.cpp and frmmainCommands.cpp.
class frmmain : public QWidget {
    Q_OBJECT
public:
    // module belongs to start-up and outlives the window.
    frmmain(Platform& platform, Module& module, QWidget* parent = nullptr);
    ~frmmain() override;

    // Start-up steps, in the order start-up calls them.
    void Form_Load();
    void LoadStrip() { strip_->LoadStrip(); }
    void ShowStrip();
    void layoutControls();
    void RepaintBackground(int32_t colour, PictureStep step);

    // Outer size in pixels; the client area follows from the frame the desktop draws.
    static constexpr int kOuterWidth = 136;
    static constexpr int kOuterHeight = 547;
    // Every visible control lies in columns 0..128 and rows 0..516.
    static constexpr int kClientMinWidth = 129;
    static constexpr int kClientMinHeight = 517;

    std::array<Label*, 2> lbl02{};
    std::array<Label*, 2> lblcolor{};
    std::array<PictureBox*, 2> picmain{};
    std::array<Label*, 4> lblmoji{};
    ListBox* Lstcolor = nullptr;
    ScrollBar* VSr01 = nullptr;
    std::array<Frame*, 2> frmback{};
    std::array<ScrollBar*, 6> HSrhsv{};
    std::array<Label*, 6> lbl01{};
    std::array<PictureBox*, 2> piccolor{};
    std::array<QCursor, 2> imgmouse;

    // The popup menu and its 設定 submenu, made when first wanted: the first frame shows neither.
    QMenu* MnuPopup();
    QMenu* MnuSetting();
    QAction* MnuCss = nullptr;
    QAction* MnuTag = nullptr;
    std::array<QAction*, 3> MnuTOption{};
    QAction* MnuChild = nullptr;
    QAction* MnuFront = nullptr;
    QAction* MnuWebSafe = nullptr;
    QAction* MnuPickBack = nullptr;
    QAction* MnuPickMoji = nullptr;
    QAction* MnuHelp = nullptr;
    QAction* MnuAbout = nullptr;
    QAction* MnuEnd = nullptr;

    int MojiIndex = 0;
    // While 1, the next change notification of an HSV bar is consumed and does nothing else.
    uint8_t ChangeSkip = 0;
    const std::array<std::string, 4>& moji() const { return MojiColor; }

    // Handlers, public so tests and start-up can reach what the user reaches by mouse.
    void picmain_MouseDown(int index, int button, int x, int y);
    void HSrhsv_Scroll(int index);
    void HSrhsv_Change(int index);
    void lblmoji_Click(int index);
    void Lstcolor_DblClick();
    void lblcolor_MouseDown(int index, int button);
    void lblcolor_MouseUp(int index);
    // The copy of a press on lblcolor(index), without the pointer's change.
    void copyCode(int index);
    void MnuTOption_Click(int index);
    void MnuCss_Click();
    void MnuFront_Click();
    void MnuHelp_Click();
    void MnuAbout_Click();
    void MnuEnd_Click();
    void MnuPickBack_Click();
    void MnuPickMoji_Click();
    void MnuWebSafe_Click();
    void showPopup();
    // 0 if MnuTOption(0) is checked, else 1 if MnuTOption(1) is, else 2.
    int tagStyle() const;

    // A colour for the background or for text role `role`, from whatever the user picked it
    // with; the caller records a pick in the history.
    void applyToBackground(const PaletteFields& fields, PictureStep step, BarAssignment assignment);
    void applyToRole(int role, const PaletteFields& fields, BarAssignment assignment);

    // Focus order, keys and the focus mark.
    KeyboardAccess& keyboard() const { return *keyboard_; }
    // The tag of a screen pick: the background, or the text role 0..3 selected when it started.
    static constexpr int kScreenPickBackground = -1;
    // A colour the screen picker took, for the target its tag names.
    void screenPicked(int tag, int32_t colour);

Q_SIGNALS:
    // Raised after every repaint of the background, for tests and benchmarks.
    void backgroundRepainted(int32_t colour);
    // The window unloads: start-up's shutdown sequence runs.
    void unloading();
    // The About command: start-up shows the About box modally and returns when it is hidden.
    void aboutRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createMenu();
    void buildMenus();
    void connectHandlers();
    void fitOuterSize(const QMargins& frame);
    void popupOnRightButton(int button);
    void colourUpdate(int index);
    void assignBar(ScrollBar* bar, int value, BarAssignment assignment);
    void assignBars(int first, const PaletteFields& fields, BarAssignment assignment);
    void selectRole(int index);
    void settleCodeCase();
    // Contrast of each role's sample on the background, as tooltips; follows every change.
    void updateContrast();
    clshsv& hsv();
    // Made when the menu is first shown, off start-up's path: the picker and the snap option.
    void prepareScreenPick();
    void followPickerAvailability(bool available);
    void startScreenPick(int tag);

    Platform& platform_;
    Module& module_;
    std::array<std::string, 4> MojiColor;
    std::unique_ptr<clshsv> HSVconv;
    // Built once the controls they work on exist.
    std::unique_ptr<HistoryListBox> history_;
    std::unique_ptr<PaletteStrip> strip_;
    std::unique_ptr<KeyboardAccess> keyboard_;
    std::unique_ptr<ScreenPicker> screenPicker_;
    QMenu* popup_ = nullptr;
    QMenu* setting_ = nullptr;
    bool snapOptionRead_ = false;
    bool shownOnce_ = false;
};
