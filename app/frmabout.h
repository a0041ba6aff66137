#pragma once

#include "app/Version.h"
#include "ui/controls/Label.h"
#include "ui/controls/PictureBox.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <functional>
#include <string>

class Platform;

// "Ver " and the version as plain decimal numbers.
std::string versionText(int major, int minor);

// Int(n * r) for r uniform in [0, 1), from a generator seeded afresh from the clock.
int randomBelow(int n);

// The splash at start-up, and afterwards the modal About box with the final picture.
class frmabout : public QDialog {
    Q_OBJECT
public:
    // owner: the main window, whose transient child the About box is.
    explicit frmabout(Platform& platform, QWidget* owner = nullptr);

    void Form_Load();
    // Centres the window on the screen, in twips as the screen reports them.
    void place();
    void ShowSplash();
    void FinishSplash();
    // The road without splash: the final picture at once, then splashFinished().
    void skipSplash();
    void tim01_Timer();
    void tim02_Timer();
    void CmdOk_Click();
    // Shown modally for the About command; returns once Ok has hidden it.
    void showAbout();
    // The program is ending (a signal, the session's end): from now on a close is accepted,
    // also during the splash. Until then Ok is the only way to close the box.
    void allowClose();

    // A sprite of image 4 to 7 drawn onto the picture through its mask.
    void drawSprite(int image, int x, int y);

    std::array<PictureBox*, 2> picabout{};
    std::array<Label*, 2> lbl01{};
    QPushButton* CmdOk = nullptr;
    QTimer* tim01 = nullptr;
    QTimer* tim02 = nullptr;

    static constexpr int kWidth = 280;
    static constexpr int kHeight = 200;

Q_SIGNALS:
    // The final picture is drawn: the main window is to be shown now, before the About box's
    // controls become visible.
    void splashFinished();
    // The places of the last splash sprites, images 5, 4, 6 and 7 in drawing order.
    void spritesDrawn(QList<QPoint> places);

protected:
    // Escape and the like close nothing.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    // Loads image 4..8 into picabout(1), which takes its size; returns the sprite height.
    int loadImage(int image);

    Platform& platform_;
    QPointer<QWidget> owner_;
    bool loaded_ = false;
    bool closeAllowed_ = false;
};
