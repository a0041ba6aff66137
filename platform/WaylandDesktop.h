#pragma once

#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <memory>
#include <string>

struct gtk_shell1;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct xdg_activation_token_v1;
struct xdg_activation_v1;

// What a Wayland compositor offers that Qt 6.4 does not ask for on the program's behalf:
// xdg_activation_v1, to ask for the focus from the program's own surface when a later launch
// brought no token, and GNOME's gtk_shell1, whose modal hint has mutter centre a window. Its
// objects live on an event queue of their own on Qt's connection, so Qt's dispatching never
// sees them; every wait on the compositor is bounded, and only the list of its globals is waited
// for on the event thread.
class WaylandDesktop {
public:
    // The compositor the running Qt Wayland platform talks to; null where none answers.
    static std::unique_ptr<WaylandDesktop> connect();
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    bool canActivate() const { return activation_ != nullptr; }
    bool canAskCentred() const { return gtkShell_ != nullptr; }

    // Asks the compositor to activate the window's surface with the launcher's token, or with
    // one asked for the surface itself when there is none (its answer is awaited from the event
    // loop); the compositor then focuses it or marks it as wanting attention, by its own
    // policy. False when it cannot be asked.
    bool activate(QWindow* window, const std::string& token);
    // Marks a window that is shown but not yet drawn as a dialog to be centred. False where the
    // compositor has no such hint or the window has no surface.
    bool askCentred(QWindow* window);

    // The longest the compositor is waited for; it answers at once when it is well, and a
    // desktop drawing in software on a busy machine within a second or two.
    static constexpr int kAnswerTimeoutMs = 5000;

private:
    WaylandDesktop();
    void pollToken();
    void finishToken();
    // Dispatches this queue until *flag is set or the time is up.
    bool dispatchUntil(const bool& flag, int timeoutMs);
    static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version);

    wl_display* display_ = nullptr;
    wl_event_queue* queue_ = nullptr;
    wl_display* wrapper_ = nullptr;
    wl_registry* registry_ = nullptr;
    xdg_activation_v1* activation_ = nullptr;
    gtk_shell1* gtkShell_ = nullptr;

    // The token asked for our own surface, while its answer is awaited.
    struct TokenRequest {
        xdg_activation_token_v1* request = nullptr;
        QPointer<QWindow> window;
        std::string token;
        bool done = false;
        std::chrono::steady_clock::time_point deadline;
    };
    std::unique_ptr<TokenRequest> pending_;
    QTimer tokenPoll_;
};
