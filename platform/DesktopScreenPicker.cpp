#include "platform/DesktopScreenPicker.h"

#include "platform/PortalColorPicker.h"
#include "platform/X11ScreenPicker.h"

#include <QDBusConnection>
#include <QTimer>
#include <QWidget>

DesktopScreenPicker::DesktopScreenPicker(QWidget* window, QObject* parent)
    : ScreenPicker(parent), window_(window) {
    if (X11ScreenPicker::runsOnX11()) {
        x11_ = new X11ScreenPicker(this);
        connect(x11_, &ScreenPicker::picked, this, [this](int tag, int32_t colour) {
            finish();
            Q_EMIT picked(tag, colour);
        });
        connect(x11_, &ScreenPicker::cancelled, this, [this](int tag) {
            finish();
            Q_EMIT cancelled(tag);
        });
        connect(x11_, &ScreenPicker::failed, this, [this](int tag) {
            finish();
            Q_EMIT failed(tag);
        });
        return;
    }
    // Connecting to the session bus is left until the window is up.
    QTimer::singleShot(0, this, [this] { portal()->probe(); });
}

DesktopScreenPicker::~DesktopScreenPicker() {
    cancel();
}

bool DesktopScreenPicker::isAvailable() const {
    return x11_ || (portal_ && portal_->isAvailable());
}

bool DesktopScreenPicker::start(int tag) {
    if (running_) {
        return false;
    }
    running_ = true;
    portal()->start(tag);
    return true;
}

void DesktopScreenPicker::cancel() {
    if (portal_) {
        portal_->cancel();
    }
    if (x11_) {
        x11_->cancel();
    }
    running_ = false;
}

PortalColorPicker* DesktopScreenPicker::portal() {
    if (portal_) {
        return portal_;
    }
    portal_ = new PortalColorPicker(QDBusConnection::sessionBus(), window_.data(), this);
    connect(portal_, &ScreenPicker::picked, this, [this](int tag, int32_t colour) {
        finish();
        Q_EMIT picked(tag, colour);
    });
    connect(portal_, &ScreenPicker::cancelled, this, [this](int tag) {
        finish();
        Q_EMIT cancelled(tag);
    });
    connect(portal_, &ScreenPicker::failed, this, &DesktopScreenPicker::onPortalFailed);
    if (!x11_) {
        connect(portal_, &ScreenPicker::availabilityChanged, this,
                &ScreenPicker::availabilityChanged);
    }
    return portal_;
}

void DesktopScreenPicker::onPortalFailed(int tag) {
    if (x11_ && running_) {
        x11_->start(tag);
        return;
    }
    finish();
    Q_EMIT failed(tag);
}

void DesktopScreenPicker::finish() {
    running_ = false;
}
