#include "platform/WaylandPlatform.h"

#include "platform/MaximiseRefusal.h"

#include <QByteArray>
#include <QWidget>

void WaylandPlatform::keepNormal(QWidget* window) {
    // weston ends a client that stays smaller than the maximised size it configured.
    new MaximiseRefusal(window, true);
}

void WaylandPlatform::activate(QWidget* window, const ActivationRequest& request) {
    window->raise();
    if (request.kind == ActivationRequest::Token::WaylandActivation) {
        // Qt's xdg-shell reads the token from here when it asks for the activation, and
        // removes it.
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(request.token));
    }
    window->activateWindow();
}
