#include "platform/MaximiseRefusal.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// After the maximised picture has been drawn, time for it to reach the compositor before the
// window asks to be normal again; asked sooner, the compositor would see no change to answer.
constexpr int kTakeBackMs = 50;

} // namespace

MaximiseRefusal::MaximiseRefusal(QWidget* window, bool complyFirst)
    : QObject(window), window_(window) {
    window->installEventFilter(this);
    if (complyFirst && window->windowHandle()) {
        // Raised as the request goes out, before the compositor answers it.
        connect(window->windowHandle(), &QWindow::windowStateChanged, this,
                &MaximiseRefusal::requested);
    }
}

void MaximiseRefusal::requested(Qt::WindowState state) {
    if (state != Qt::WindowMaximized || lifted_) {
        return;
    }
    fixed_ = window_->size();
    lifted_ = true;
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool MaximiseRefusal::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::WindowStateChange:
        if (window_->windowState() & Qt::WindowMaximized) {
            if (lifted_) {
                awaitingPicture_ = true;
            } else {
                takeBack();
            }
        }
        break;
    case QEvent::Paint:
        if (awaitingPicture_) {
            awaitingPicture_ = false;
            QTimer::singleShot(kTakeBackMs, this, &MaximiseRefusal::takeBack);
        }
        break;
    case QEvent::Resize:
        // Back at its size, the compositor has configured the window normal again: only now
        // may the size be fixed, or a picture would go out at that size while the maximised
        // configuration is still the one answered.
        if (lifted_ && takenBack_ && window_->size() == fixed_) {
            lifted_ = false;
            takenBack_ = false;
            window_->setFixedSize(fixed_);
        }
        break;
    default:
        break;
    }
    return false;
}

void MaximiseRefusal::takeBack() {
    takenBack_ = lifted_;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
}
