#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Keeps a window of fixed size out of the maximised state a desktop may put it in anyway: Qt's
// own Wayland decoration offers maximise whatever the window's flags say. The window takes the
// state back at once; or, where the desktop insists that a window it has configured maximised
// then has that size (weston ends a client that does not comply), it complies for a moment and
// takes the state back after its first picture at that size. A child of the window.
class MaximiseRefusal : public QObject {
public:
    // Call as the window is first shown, once it has its native window.
    MaximiseRefusal(QWidget* window, bool complyFirst);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void requested(Qt::WindowState state);
    void takeBack();

    QWidget* window_;
    // The fixed size while it is lifted for the maximised picture.
    QSize fixed_;
    bool lifted_ = false;
    bool awaitingPicture_ = false;
    bool takenBack_ = false;
};
