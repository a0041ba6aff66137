#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// The environment values that decide which Qt platform plugin the program runs on. An empty
// value counts as unset, as it names nothing.
struct PlatformEnvironment {
    std::string qtPlatform;     // QT_QPA_PLATFORM
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string display;        // DISPLAY

    static PlatformEnvironment current();
};

// The value for QT_QPA_PLATFORM, or nothing to leave Qt its own choice. On a Wayland desktop
// whose X server (XWayland) answers, X11 keeps the saved place and always-on-top where the
// desktop honours them for X11 clients; otherwise the program runs natively on Wayland. The
// user's own QT_QPA_PLATFORM always wins. displayAnswers is asked only when both displays
// are named.
std::optional<std::string> choosePlatform(const PlatformEnvironment& environment,
                                          const std::function<bool()>& displayAnswers);

// Whether the X server that DISPLAY names completes a connection within limit. Connecting
// can block without end (a stopped server accepts the socket but never replies), so the
// attempt runs in a child process that is killed at the limit. Call it before any thread
// starts.
bool x11DisplayAnswers(std::chrono::milliseconds limit);

// How long the program waits for the X server at start-up: XWayland may first have to be
// started by the compositor.
inline constexpr std::chrono::milliseconds kDisplayAnswerLimit{3000};

// Sets QT_QPA_PLATFORM by choosePlatform for this process; call before the QApplication is
// made. Returns what it set.
std::optional<std::string> choosePlatformBeforeQt();
