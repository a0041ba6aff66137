#include "platform/WaylandDesktop.h"

#include "gtk-shell-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <poll.h>

namespace {

wl_surface* surfaceOf(QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !window || !window->handle()) {
        return nullptr;
    }
    return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
}

void onSyncDone(void* data, wl_callback* callback, uint32_t) {
    *static_cast<bool*>(data) = true;
    wl_callback_destroy(callback);
}

const wl_callback_listener kSyncListener{onSyncDone};

void onRemoved(void*, wl_registry*, uint32_t) {}

// Qt's own Wayland thread reads the connection and sorts our events into our queue: they need
// only be dispatched from here.
constexpr int kTokenPollMs = 10;

} // namespace

WaylandDesktop::WaylandDesktop() {
    tokenPoll_.setInterval(kTokenPollMs);
    QObject::connect(&tokenPoll_, &QTimer::timeout, [this] { pollToken(); });
}

void WaylandDesktop::onGlobal(void* data, wl_registry* registry, uint32_t name,
                              const char* interface, uint32_t) {
    auto* desktop = static_cast<WaylandDesktop*>(data);
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0 && !desktop->activation_) {
        desktop->activation_ = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    } else if (std::strcmp(interface, gtk_shell1_interface.name) == 0 && !desktop->gtkShell_) {
        // Version 1 only: its messages are all that gtk-shell.xml describes.
        desktop->gtkShell_ =
            static_cast<gtk_shell1*>(wl_registry_bind(registry, name, &gtk_shell1_interface, 1));
    }
}

std::unique_ptr<WaylandDesktop> WaylandDesktop::connect() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display =
        native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
               : nullptr;
    if (!display) {
        return nullptr;
    }
    std::unique_ptr<WaylandDesktop> desktop(new WaylandDesktop);
    desktop->display_ = display;
    desktop->queue_ = wl_display_create_queue(display);
    desktop->wrapper_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (!desktop->queue_ || !desktop->wrapper_) {
        return nullptr;
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(desktop->wrapper_), desktop->queue_);
    static const wl_registry_listener listener{&WaylandDesktop::onGlobal, onRemoved};
    desktop->registry_ = wl_display_get_registry(desktop->wrapper_);
    wl_registry_add_listener(desktop->registry_, &listener, desktop.get());
    // The globals come before the answer to a sync sent after asking for them.
    bool listed = false;
    wl_callback_add_listener(wl_display_sync(desktop->wrapper_), &kSyncListener, &listed);
    if (!desktop->dispatchUntil(listed, kAnswerTimeoutMs)) {
        return nullptr;
    }
    return desktop;
}

WaylandDesktop::~WaylandDesktop() {
    tokenPoll_.stop();
    // Gone with the connection already when the application has ended.
    if (!QGuiApplication::instance()) {
        return;
    }
    if (pending_) {
        xdg_activation_token_v1_destroy(pending_->request);
    }
    if (activation_) {
        xdg_activation_v1_destroy(activation_);
    }
    if (gtkShell_) {
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(gtkShell_));
    }
    if (registry_) {
        wl_registry_destroy(registry_);
    }
    if (wrapper_) {
        wl_proxy_wrapper_destroy(wrapper_);
    }
    if (display_) {
        wl_display_flush(display_);
    }
    if (queue_) {
        wl_event_queue_destroy(queue_);
    }
}

// Qt's own threads go on reading the connection meanwhile; libwayland shares the reading among
// every thread that prepared to read, and sorts what it reads into each object's queue.
bool WaylandDesktop::dispatchUntil(const bool& flag, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!flag) {
        if (wl_display_dispatch_queue_pending(display_, queue_) < 0) {
            return false;
        }
        if (flag) {
            break;
        }
        if (wl_display_prepare_read_queue(display_, queue_) != 0) {
            continue;
        }
        wl_display_flush(display_);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd readable{wl_display_get_fd(display_), POLLIN, 0};
        const int ready = left > 0 ? ::poll(&readable, 1, int(left)) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display_);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        if (wl_display_read_events(display_) < 0) {
            return false;
        }
    }
    return true;
}

bool WaylandDesktop::activate(QWindow* window, const std::string& token) {
    wl_surface* surface = surfaceOf(window);
    if (!activation_ || !surface) {
        return false;
    }
    if (!token.empty()) {
        xdg_activation_v1_activate(activation_, token.c_str(), surface);
        wl_display_flush(display_);
        return true;
    }
    if (pending_) {
        // The answer awaited already activates the window.
        pending_->window = window;
        return true;
    }
    // A token for our own surface, without the serial of an input event: the compositor judges
    // by its own rules whether that may take the focus.
    pending_ = std::make_unique<TokenRequest>();
    pending_->window = window;
    pending_->deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    pending_->request = xdg_activation_v1_get_activation_token(activation_);
    static const xdg_activation_token_v1_listener listener{
        [](void* data, xdg_activation_token_v1*, const char* answer) {
            auto* request = static_cast<TokenRequest*>(data);
            request->token = answer ? answer : "";
            request->done = true;
        }};
    xdg_activation_token_v1_add_listener(pending_->request, &listener, pending_.get());
    xdg_activation_token_v1_set_surface(pending_->request, surface);
    xdg_activation_token_v1_commit(pending_->request);
    wl_display_flush(display_);
    tokenPoll_.start();
    return true;
}

void WaylandDesktop::pollToken() {
    if (!pending_) {
        tokenPoll_.stop();
        return;
    }
    if (wl_display_dispatch_queue_pending(display_, queue_) < 0 ||
        (!pending_->done && std::chrono::steady_clock::now() >= pending_->deadline)) {
        pending_->token.clear();
        pending_->done = true;
    }
    if (pending_->done) {
        finishToken();
    }
}

void WaylandDesktop::finishToken() {
    tokenPoll_.stop();
    const std::unique_ptr<TokenRequest> request = std::move(pending_);
    xdg_activation_token_v1_destroy(request->request);
    // A window hidden meanwhile has another surface, or none.
    if (wl_surface* surface = surfaceOf(request->window.data());
        surface && !request->token.empty()) {
        xdg_activation_v1_activate(activation_, request->token.c_str(), surface);
    }
    wl_display_flush(display_);
}

bool WaylandDesktop::askCentred(QWindow* window) {
    wl_surface* surface = surfaceOf(window);
    if (!gtkShell_ || !surface) {
        return false;
    }
    gtk_surface1* hints = gtk_shell1_get_gtk_surface(gtkShell_, surface);
    gtk_surface1_set_modal(hints);
    // Version 1 has no destructor: the compositor keeps the object with the surface, and events
    // it sends to a proxy destroyed here are dropped.
    wl_proxy_destroy(reinterpret_cast<wl_proxy*>(hints));
    wl_display_flush(display_);
    return true;
}
