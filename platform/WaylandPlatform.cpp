#include "platform/WaylandPlatform.h"

#include "platform/MaximiseRefusal.h"

#include <QByteArray>
#include <QWidget>
#include <QWindow>

WaylandPlatform::WaylandPlatform() = default;
WaylandPlatform::~WaylandPlatform() = default;

WaylandDesktop* WaylandPlatform::desktop() {
    if (!connected_) {
        connected_ = true;
        desktop_ = WaylandDesktop::connect();
    }
    return desktop_.get();
}

void WaylandPlatform::keepNormal(QWidget* window) {
    // weston ends a client that stays smaller than the maximised size it configured.
    new MaximiseRefusal(window, true);
}

void WaylandPlatform::activate(QWidget* window, const ActivationRequest& request) {
    window->raise();
    const std::string token =
        request.kind == ActivationRequest::Token::WaylandActivation ? request.token : std::string();
    // Qt 6.4 asks for the activation only with a launcher's token, and then by itself.
    WaylandDesktop* compositor = desktop();
    if (compositor && compositor->activate(window->windowHandle(), token)) {
        return;
    }
    if (!token.empty()) {
        // Qt's xdg-shell reads the token from here when it asks for the activation, and
        // removes it.
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
    }
    window->activateWindow();
}

void WaylandPlatform::askCentred(QWidget* window) {
    if (WaylandDesktop* compositor = desktop(); compositor && compositor->canAskCentred()) {
        compositor->askCentred(window->windowHandle());
    }
}
