#include "ui/controls/FramePacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// A screen that reports a rate outside this is not believed.
constexpr double kSlowestHz = 20;
constexpr double kFastestHz = 500;
constexpr double kUsualHz = 60;

} // namespace

FramePacer::FramePacer(QWidget* window) : QObject(window), window_(window) {
    clock_.start();
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &FramePacer::drawNow);
    // Qt asks a window to draw what its widgets marked by one update request, posted once
    // until it is handled; one held back here keeps the marks and asks for no other.
    window_->installEventFilter(this);
}

qint64 FramePacer::frameNanoseconds() const {
    const QScreen* screen = window_->screen();
    double hz = screen ? screen->refreshRate() : kUsualHz;
    if (!(hz >= kSlowestHz && hz <= kFastestHz)) {
        hz = kUsualHz;
    }
    return qint64(std::llround(1e9 / hz));
}

void FramePacer::drawNow() {
    frameTimer_.stop();
    const qint64 now = clock_.nsecsElapsed();
    const qint64 frame = frameNanoseconds();
    // On time, the frames keep to the display's beat, which a timer's lateness does not shift;
    // after a pause the beat starts anew.
    frameEnd_ = now - frameEnd_ < frame ? frameEnd_ + frame : now + frame;
    passing_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    passing_ = false;
    Q_EMIT frameDrawn();
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest || passing_) {
        return false;
    }
    // Before the window is on the screen nothing is drawn, and the first frame owes no wait to
    // the beat of a drawing nobody saw.
    if (!window_->windowHandle() || !window_->windowHandle()->isExposed()) {
        return false;
    }
    const qint64 left = frameEnd_ - clock_.nsecsElapsed();
    if (left <= 0) {
        drawNow();
    } else if (!frameTimer_.isActive()) {
        // Timers count whole milliseconds: the nearest, so the frames keep the beat on average.
        frameTimer_.start(int((left + 500'000) / 1'000'000));
    }
    return true;
}
