#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QTimer>

class QAccessibleInterface;
class frmmain;
struct PageChange;
struct frmmainControls;

// Tells a screen reader what an input did, whatever input it was (a key, the mouse, a pick from
// the screen, another window), built on the controller's changes and copies. The words go out
// as a notification of the window's: screen readers speak a notification as it shows, wherever
// the focus is. (A change of the focused object's name or description would be the other way,
// but Qt's bridge sends it with the object in place of the text, and Orca then says nothing.)
class Announcer : public QObject {
    Q_OBJECT
public:
    Announcer(frmmain& window, const frmmainControls& controls);
    ~Announcer() override;

    void announce(const QString& text);
    QString last() const { return last_; }

    // The notification screen readers meet among the window's children.
    QAccessibleInterface* notice() const;

    // How long a bar rests before its value is told: holding an arrow key tells only the end.
    static constexpr int kBarPauseMs = 300;
    // How long a notification stays shown to screen readers after it was spoken.
    static constexpr int kShownMs = 5000;

Q_SIGNALS:
    void announced(const QString& text);

private:
    void follow(const PageChange& change);
    void tellBar();
    void notify(QAccessible::Event type);

    frmmain& window_;
    const frmmainControls& controls_;
    QString last_;
    bool shown_ = false;
    mutable QAccessible::Id notice_ = 0;
    QTimer barPause_;
    QTimer shownFor_;
    int pendingBar_ = -1;
};
