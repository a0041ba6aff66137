#pragma once

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class FakePlatform;
class QAction;
class QMenu;
class QScrollBar;
class QWidget;
class frmabout;
class frmmain;

// A user who does random things to the main window: presses, drags, clicks and double-clicks
// anywhere, drags and keys on the bars and the list, keys to whatever has the focus, the popup
// menu from the keyboard, and menu commands short of exit and help; and a desktop whose screen
// picker ends a running pick any way it can, and comes and goes.
// The same seed gives the same actions, so a failure can be replayed.
class RandomUser : public QObject {
public:
    RandomUser(frmmain& window, frmabout& about, FakePlatform& platform, uint32_t seed);

    // Performs one action, leaves no popup open, and says what it did.
    std::string act();
    // Why the last action could not finish as a user would (About that stayed open), or "".
    std::string takeProblem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int uniform(int low, int high);
    bool chance(int percent);
    QPoint randomWindowPoint();
    QRect visibleRect(QWidget* widget) const;
    QWidget* receiverAt(QPoint windowPoint, QPoint& local) const;
    QPoint nearby(QWidget* widget);
    QScrollBar* randomBar();

    std::string pressAndRelease(bool drag);
    std::string click();
    std::string drag();
    std::string doubleClick();
    std::string doubleClickHistory();
    std::string hover();
    std::string dragBarByValue();
    std::string dragThumb();
    std::string pressKey();
    std::string useKeyboard();
    std::string keyboardMenu();
    QString chooseByKeys(QMenu* menu);
    std::string turnWheel();
    std::string triggerMenu();
    std::string toggleClipboard();
    std::string endScreenPick();
    std::string toggleScreenPicker();
    std::string followPopup();
    void clickMenuItem(QMenu* menu, QAction* action);
    void closePopups();
    void answerAbout();

    frmmain& window_;
    frmabout& about_;
    FakePlatform& platform_;
    std::mt19937 random_;
    std::vector<QWidget*> targets_;
    std::string problem_;
};
