#pragma once

#include "platform/ScreenPicker.h"

#include <QPointer>

class PortalColorPicker;
class QWidget;
class X11ScreenPicker;

// The screen picker of the running desktop: the desktop portal first; on an X server of its own
// (not XWayland), when the portal is missing, fails or times out, a pick of our own with a
// pointer grab. A cancel in the portal's dialog is final. Available at once on such an X
// server; elsewhere once the portal has answered, which is asked from the event loop after
// construction so start-up never waits on D-Bus.
class DesktopScreenPicker : public ScreenPicker {
    Q_OBJECT

public:
    // window is the parent of the portal's dialog; it may be null or go first.
    explicit DesktopScreenPicker(QWidget* window, QObject* parent = nullptr);
    ~DesktopScreenPicker() override;

    bool start(int tag) override;
    void cancel() override;
    bool isRunning() const override { return running_; }
    bool isAvailable() const override;

private:
    PortalColorPicker* portal();
    void onPortalFailed(int tag, const PickFailure& failure);
    // An inner picker's picks and cancels end this pick too; failures each handle their own.
    void passOn(ScreenPicker* inner);
    void end(Outcome outcome, int tag, int32_t colour = 0, const PickFailure& failure = {});

    QPointer<QWidget> window_;
    PortalColorPicker* portal_ = nullptr;
    X11ScreenPicker* x11_ = nullptr;
    bool running_ = false;
};
