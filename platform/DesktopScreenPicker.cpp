/*
 * Runs one pick at a time by handing it to inner pickers and reporting their outcome as its own. A
 * start goes to the portal picker, created on first use; where x11_ exists, a portal failure
 * restarts the same tag there, and a failure of that one is final. Picks, cancels and final
 * failures of both go through end(), which makes this picker idle again.
 */
#include "platform/DesktopScreenPicker.h"

#include "platform/DisplayBackend.h"
#include "platform/DisplayCapabilities.h"
#include "platform/PortalColorPicker.h"
#include "platform/X11ScreenPicker.h"

#include <QDBusConnection>
#include <QTimer>
#include <QWidget>

DesktopScreenPicker::DesktopScreenPicker(QWidget* window, QObject* parent)
    : ScreenPicker(parent), window_(window) {
    // XWayland's root holds no desktop pixels: a grab there would read one grey everywhere.
    if (runningBackend() == DisplayBackend::X11 && !DisplayCapabilities::detect().isXWayland()) {
        x11_ = new X11ScreenPicker(this);
        passOn(x11_);
        connect(x11_, &ScreenPicker::failed, this, [this](int tag, const PickFailure& failure) {
            end(Outcome::Failed, tag, 0, failure);
        });
        // No probe is needed here: x11_ alone makes isAvailable() true, so the portal picker is
        // first created by start().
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
    // Cleared here too, so this picker is idle even if no inner picker reports the cancel.
    running_ = false;
}

PortalColorPicker* DesktopScreenPicker::portal() {
    if (portal_) {
        return portal_;
    }
    portal_ = new PortalColorPicker(QDBusConnection::sessionBus(), window_.data(), this);
    passOn(portal_);
    connect(portal_, &ScreenPicker::failed, this, &DesktopScreenPicker::onPortalFailed);
    // With x11_ present isAvailable() is true throughout, so the portal's changes would tell
    // nothing new.
    if (!x11_) {
        connect(portal_, &ScreenPicker::availabilityChanged, this,
                &ScreenPicker::availabilityChanged);
    }
    return portal_;
}

void DesktopScreenPicker::onPortalFailed(int tag, const PickFailure& failure) {
    // running_ stays true across the handover, so a start() in between is refused. After cancel()
    // it is false, and a late portal failure starts no pointer grab.
    if (x11_ && running_) {
        x11_->start(tag);
        return;
    }
    end(Outcome::Failed, tag, 0, failure);
}

void DesktopScreenPicker::passOn(ScreenPicker* inner) {
    connect(inner, &ScreenPicker::picked, this,
            [this](int tag, int32_t colour) { end(Outcome::Picked, tag, colour); });
    connect(inner, &ScreenPicker::cancelled, this,
            [this](int tag) { end(Outcome::Cancelled, tag); });
    connect(inner, &ScreenPicker::pointed, this, &ScreenPicker::pointed);
}

void DesktopScreenPicker::end(Outcome outcome, int tag, int32_t colour,
                              const PickFailure& failure) {
    // Cleared before the report, so isRunning() is already false when the outcome goes out.
    running_ = false;
    report(outcome, tag, colour, failure);
}
