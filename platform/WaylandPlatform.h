#pragma once

#include "platform/QtPlatform.h"

// The platform on a native Wayland compositor: a client learns nothing of its place and keeps
// nothing above others; Qt draws the frame. What differs from Qt's plain answers is the
// compositor's maximised state and the activation token.
class WaylandPlatform : public QtPlatform {
public:
    void keepNormal(QWidget* window) override;
    void activate(QWidget* window, const ActivationRequest& request) override;
};
