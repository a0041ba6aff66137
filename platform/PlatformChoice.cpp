/*
 * Picks a Qt platform from the environment and exports it for Qt to read later. A Wayland session
 * gets X11 first if its X server answers a timed test connection, else Wayland; an explicit
 * platform or a session without Wayland is left alone. The test runs in a forked child that
 * reports one byte through a pipe.
 */
#include "platform/PlatformChoice.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

PlatformEnvironment PlatformEnvironment::current() {
    return {environmentValue("QT_QPA_PLATFORM"), environmentValue("WAYLAND_DISPLAY"),
            environmentValue("DISPLAY")};
}

std::optional<std::string> choosePlatform(const PlatformEnvironment& environment,
                                          const std::function<bool()>& displayAnswers) {
    if (!environment.qtPlatform.empty() || environment.waylandDisplay.empty()) {
        return std::nullopt;
    }
    // The test costs a process and a wait, so it runs only when DISPLAY is set.
    if (!environment.display.empty() && displayAnswers()) {
        // Wayland stays as the fallback should XWayland go away between the test and Qt's own
        // connection.
        return "xcb;wayland";
    }
    return "wayland";
}

bool x11DisplayAnswers(std::chrono::milliseconds limit) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    // xcb_connect can block with no time limit of its own; in a child process it can be abandoned
    // by killing it.
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (child == 0) {
        ::close(ends[0]);
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const char answered = xcb_connection_has_error(connection) ? 0 : 1;
        [[maybe_unused]] const ssize_t written = ::write(ends[1], &answered, 1);
        // No disconnect and no exit handlers: the parent's state is not this process's.
        ::_exit(0);
    }
    ::close(ends[1]);

    char answered = 0;
    pollfd wait{ends[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Worked out anew on each pass, so that signals interrupting the wait do not extend the
        // limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait without end, so a deadline already past becomes
        // 0.
        const int ready = ::poll(&wait, 1, int(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // A child that died without writing closes the pipe: poll reports it, read returns 0, and
        // that counts as no answer, as a timeout does.
        if (ready > 0 && ::read(ends[0], &answered, 1) != 1) {
            answered = 0;
        }
        break;
    }
    ::close(ends[0]);
    ::kill(child, SIGKILL);
    // Collects the child so that no zombie stays behind; a signal only restarts the wait.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return answered == 1;
}

// Has to run before the application object is made, since Qt reads the variable then. Without a
// choice the environment stays untouched.
std::optional<std::string> choosePlatformBeforeQt() {
    const std::optional<std::string> choice = choosePlatform(
        PlatformEnvironment::current(), [] { return x11DisplayAnswers(kDisplayAnswerLimit); });
    if (choice) {
        ::setenv("QT_QPA_PLATFORM", choice->c_str(), 1);
    }
    return choice;
}
