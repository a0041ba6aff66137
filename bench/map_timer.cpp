// bench_map_timer [--rss-after MS] [--timeout MS] -- PROGRAM [ARGUMENT...]
//
// Launches PROGRAM on $DISPLAY and prints one line,
//   map_ms=<exec to the map of its first top-level window> rss_kb=<VmRSS> title=<WM_NAME>
// with rss_kb read MS milliseconds after the map (-1 without --rss-after), then ends PROGRAM.
// PROGRAM's own output goes to our stderr. Exit status: 0 mapped, 1 usage or display
// trouble, 2 PROGRAM ended or timed out before it mapped a window.

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

// POSIX leaves this for the program to declare. launch hands it to posix_spawnp, so PROGRAM gets
// our environment and with it the same DISPLAY.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Options {
    // Stays -1 unless the option is given. main reads memory for any value from 0 up, so
    // --rss-after 0 means a reading without a wait.
    int rssAfterMs = -1;
    int timeoutMs = 30000;
    // Points into argv itself, not a copy; the null that ends argv also ends the list posix_spawnp
    // needs.
    char** command = nullptr;
};

// Succeeds only on reaching "--" with a word after it; running out of arguments or meeting an
// unknown one gives nullopt, which main answers with the usage text. For "--timeout 500 -- prog
// -x", timeoutMs becomes 500 and command starts at prog, so -x is never examined here.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--" && i + 1 < argc) {
            options.command = argv + i + 1;
            return options;
        }
        if ((argument == "--rss-after" || argument == "--timeout") && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            // Text left after the digits, as in "50ms", is refused. The upper bound of ten minutes
            // also keeps the value within int for the cast below.
            if (*end != '\0' || value < 0 || value > 600000) {
                return std::nullopt;
            }
            (argument == "--rss-after" ? options.rssAfterMs : options.timeoutMs) = int(value);
            continue;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Returns kB, or -1 when the file cannot be opened or has no such line, as for a process that has
// exited but is not yet reaped. strtol skips the blanks and stops at the unit, so "VmRSS:   10240
// kB" gives 10240.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The length of 256 counts four-byte units, so at most 1024 bytes of the title arrive. They carry
// no terminating null, hence the explicit length below. A failed request and an unset property
// both end as an empty string.
std::string windowName(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply) {
        return {};
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       std::size_t(xcb_get_property_value_length(reply.get())));
}

// SIGTERM first so the program can end its ordinary way; SIGKILL if it lingers.
void endProgram(pid_t pid) {
    // pid must be our own child and not yet reaped: once a waitpid has returned it, the number may
    // belong to another process.
    kill(pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + 2s;
    // waitpid has no time limit of its own, so it is polled; with WNOHANG it returns 0 while the
    // child runs, and pid once it has reaped it.
    while (Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(5ms);
    }
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this wait may block; it also reaps the child.
    waitpid(pid, nullptr, 0);
}

pid_t launch(char** command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Our stdout carries the result line alone.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = -1;
    // posix_spawnp returns the error number instead of setting errno, which is why strerror gets
    // the result.
    const int error = posix_spawnp(&pid, command[0], &actions, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "bench_map_timer: cannot run %s: %s\n", command[0],
                     std::strerror(error));
        return -1;
    }
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(
            stderr, "usage: bench_map_timer [--rss-after MS] [--timeout MS] -- PROGRAM [ARG...]\n");
        return 1;
    }

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "bench_map_timer: cannot open the display\n");
        return 1;
    }
    // The screens come as a list that can only be stepped through. For DISPLAY ":0.1" screenNumber
    // is 1, so one step reaches the right root.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the program starts and no map slips by.
    if (xcb_generic_error_t* error = xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::fprintf(stderr, "bench_map_timer: cannot watch the root window (error %d)\n",
                     error->error_code);
        std::free(error);
        return 1;
    }
    const int displayFd = xcb_get_file_descriptor(connection);
    // Without close-on-exec PROGRAM would inherit our display socket.
    fcntl(displayFd, F_SETFD, FD_CLOEXEC);

    // Taken before the spawn, so map_ms includes the cost of starting the process.
    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(options->command);
    if (pid < 0) {
        return 2;
    }

    std::optional<Clock::time_point> mapped;
    xcb_window_t window = 0;
    // Each pass empties the event queue before it looks at errors, exit or time, so a map already
    // received counts even if PROGRAM has ended since. Emptying it before poll matters too: events
    // xcb has already read no longer make the socket readable.
    while (!mapped) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit of response_type only marks events sent by another client, so it is
            // masked off. Once mapped is set, later maps in the queue are just freed, and the
            // first one stands.
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && !mapped) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                // Override-redirect windows are menus and tooltips, never the program's window.
                if (map->event == root && !map->override_redirect) {
                    mapped = Clock::now();
                    window = map->window;
                }
            }
            std::free(event);
        }
        if (mapped) {
            break;
        }
        // On a broken connection no further event can come, and this test keeps the loop from
        // running on until the timeout.
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "bench_map_timer: lost the display\n");
            endProgram(pid);
            return 1;
        }
        // This call has already reaped the child, so endProgram must not follow.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "bench_map_timer: %s ended before it mapped a window\n",
                         options->command[0]);
            return 2;
        }
        if (Clock::now() - start > std::chrono::milliseconds(options->timeoutMs)) {
            std::fprintf(stderr, "bench_map_timer: %s mapped no window in %d ms\n",
                         options->command[0], options->timeoutMs);
            endProgram(pid);
            return 2;
        }
        // The timeout only bounds how late we notice a program that died; a map wakes us.
        pollfd ready{displayFd, POLLIN, 0};
        poll(&ready, 1, 50);
    }

    // Asked for while PROGRAM still runs, since its window normally goes away with it.
    const std::string title = windowName(connection, window);
    long rss = -1;
    if (options->rssAfterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(options->rssAfterMs));
        // Must come before endProgram; it gives -1 if PROGRAM ended by itself during the sleep.
        rss = residentKb(pid);
    }
    endProgram(pid);
    xcb_disconnect(connection);

    const double mapMs = std::chrono::duration<double, std::milli>(*mapped - start).count();
    std::printf("map_ms=%.3f rss_kb=%ld title=%s\n", mapMs, rss, title.c_str());
    return 0;
}
