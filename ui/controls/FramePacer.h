#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// Paces a window's drawing to the display's refresh. Drawing asked for once a frame's time has
// passed since the last drawing is done at once; asked for sooner, it waits for the end of that
// frame and takes in everything asked for meanwhile. Only the drawing waits: input and the
// state of the window's controls change at once. Drawing Qt does on its own, for an expose or
// a resize, is not held back.
class FramePacer : public QObject {
    Q_OBJECT
public:
    explicit FramePacer(QWidget* window);

    // The display's frame, from the window's screen; 60 Hz where it tells none.
    qint64 frameNanoseconds() const;
    // Draws what waits now, as at the end of a frame.
    void drawNow();

Q_SIGNALS:
    // After each drawing that went through here.
    void frameDrawn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QElapsedTimer clock_;
    // On clock_: when the frame after the last drawing ends.
    qint64 frameEnd_ = 0;
    QTimer frameTimer_;
    bool passing_ = false;
};
