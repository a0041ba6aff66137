#pragma once

#include "platform/QtPlatform.h"
#include "platform/WaylandDesktop.h"

#include <memory>

// The platform on a native Wayland compositor: a client learns nothing of its place and keeps
// nothing above others; Qt draws the frame where the compositor does not. What differs from
// Qt's plain answers is the compositor's maximised state, the activation (with the launcher's
// token or one of our own) and a centred window where the compositor places it.
class WaylandPlatform : public QtPlatform {
public:
    WaylandPlatform();
    ~WaylandPlatform() override;

    void keepNormal(QWidget* window) override;
    void activate(QWidget* window, const ActivationRequest& request) override;
    void askCentred(QWidget* window) override;

private:
    // The compositor's protocols Qt leaves alone, bound at the first question.
    WaylandDesktop* desktop();

    std::unique_ptr<WaylandDesktop> desktop_;
    bool connected_ = false;
};
