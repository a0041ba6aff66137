#include "platform/X11Platform.h"

#include "platform/FrameWatch.h"
#include "platform/X11Activation.h"
#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <QWidget>
#include <QWindow>

namespace {

// Asks the window manager for the "above" state the way EWMH wants it. Changing Qt's
// stays-on-top flag instead would unmap and remap the window, moving and activating it.
bool setAboveState(QWidget* window, bool above) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->windowHandle()) {
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->winId());
    event.type = internAtom(connection, "_NET_WM_STATE");
    event.data.data32[0] = above ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
    event.data.data32[1] = internAtom(connection, "_NET_WM_STATE_ABOVE");
    event.data.data32[2] = 0;
    event.data.data32[3] = 1; // sent by a normal application
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

} // namespace

const DisplayCapabilities& X11Platform::capabilities() const {
    if (!capabilities_) {
        capabilities_ = DisplayCapabilities::detect();
    }
    return *capabilities_;
}

void X11Platform::setTopmost(QWidget* window, bool topmost) {
    // QWidget::setWindowFlag would destroy and re-create the native window, which moves it
    // and activates it.
    if (!canKeepAbove() || !window->windowHandle()) {
        return;
    }
    if (window->isVisible()) {
        setAboveState(window, topmost);
    }
    // Keeps Qt's idea of the flag in step; on a QWindow it re-creates nothing.
    window->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, topmost);
}

std::optional<QPoint> X11Platform::normalPlacement(QWidget* window) const {
    if (!window || !window->windowHandle() || !canReportPlace()) {
        return std::nullopt;
    }
    // Qt follows the ConfigureNotify events a window manager sends, and some send none after
    // a move: the server itself says where the window is. A minimised X11 window keeps its
    // place, so this is also where it will reappear.
    if (const FrameWatch* watch = FrameWatch::of(window)) {
        return watch->outer();
    }
    return window->frameGeometry().topLeft();
}

void X11Platform::watchFrame(QWidget* window, std::function<void(const QMargins&)> framed) {
    FrameWatch::start(window, capabilities().hasWindowManager(), std::move(framed));
}

void X11Platform::activate(QWidget* window, const ActivationRequest& request) {
    window->raise();
    if (xcb_connection_t* connection = x11Connection();
        connection && request.kind == ActivationRequest::Token::X11StartupId &&
        window->windowHandle()) {
        X11Activation::activate(connection, static_cast<xcb_window_t>(window->winId()),
                                request.token);
        return;
    }
    window->activateWindow();
}
