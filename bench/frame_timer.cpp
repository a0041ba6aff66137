// bench_frame_timer [OPTION...] -- PROGRAM [ARGUMENT...]
//
// Launches PROGRAM on $DISPLAY and times what the user sees: exec to the map of its first
// top-level window, and exec to its first complete frame, the last change the server made
// inside the window's area before that area stayed quiet for --quiet milliseconds. Changes are
// seen through a DAMAGE object on the root window: without a compositor every window draws
// into the screen's pixmap, so the root's damage reports the drawing of all its children.
// Prints one line,
//   map_ms=.. frame_ms=.. map_cpu_ms=.. frame_cpu_ms=.. frame_main_cpu_ms=..
//   frame_main_queue_ms=.. frame_faults=.. frame_threads=.. damage=.. late_damage=.. late_ms=..
//   rss_kb=.. pss_kb=.. anon_kb=.. width=.. height=.. title=..
// The CPU figures are the time all of PROGRAM's threads had run at the map and at the last
// change, which a busy machine disturbs less than the times on the clock; for the main
// thread alone, up to the last change, its time on a CPU and its time ready but waiting for
// one (the rest of frame_ms it was blocked: on the X server, the bus, a disk); and the minor
// page faults of the process up to then, a count of the memory it touched, which load does
// not change at all, and the threads it had then.
// damage counts the changes up to the frame; late_damage counts those in the window's area
// during the --rss-after wait that follows (a frame that was not complete after all), late_ms
// is the last of them (-1 without). The memory figures are read at the end of that wait
// (VmRSS, and Pss and Anonymous from smaps_rollup; -1 without --rss-after). Then PROGRAM is
// asked to close its window, the way a user would, so it ends through its own shutdown; it
// gets SIGTERM if it is still there after 3 s, SIGKILL after 2 s more.
//
//   --quiet MS      quiet time that ends the frame (300)
//   --rss-after MS  wait after the frame before memory is read (-1: not read)
//   --timeout MS    bound on exec to the end of the frame (30000)
//   --smaps FILE    copy /proc/PID/smaps to FILE when memory is read
//   --at-frame CMD  run CMD with /bin/sh once the frame is complete, FRAME_PID naming PROGRAM's
//                   process, and wait for it (e.g. callgrind_control -d "$FRAME_PID")
//   --kill          SIGKILL instead of closing, so a profiler of the whole run stops at the frame
//   --trace         every change on the screen, on stderr, in ms since exec, and whether it
//                   was inside the window before the frame ended, after, or outside
//
// PROGRAM's own output goes to our stderr. Exit status: 0 framed, 1 usage or display trouble,
// 2 PROGRAM ended or timed out before it mapped a window, 3 mapped but never quiet in time.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Options {
    int quietMs = 300;
    int rssAfterMs = -1;
    int timeoutMs = 30000;
    std::string smapsFile;
    std::string atFrame;
    bool trace = false;
    bool kill = false;
    char** command = nullptr;
};

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--" && i + 1 < argc) {
            options.command = argv + i + 1;
            return options;
        }
        if (argument == "--trace" || argument == "--kill") {
            (argument == "--trace" ? options.trace : options.kill) = true;
            continue;
        }
        if ((argument == "--smaps" || argument == "--at-frame") && i + 1 < argc) {
            (argument == "--smaps" ? options.smapsFile : options.atFrame) = argv[++i];
            continue;
        }
        if ((argument == "--quiet" || argument == "--rss-after" || argument == "--timeout") &&
            i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 600000) {
                return std::nullopt;
            }
            int& target = argument == "--quiet"       ? options.quietMs
                          : argument == "--rss-after" ? options.rssAfterMs
                                                      : options.timeoutMs;
            target = int(value);
            continue;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

struct Memory {
    long rssKb = -1;
    long pssKb = -1;
    long anonKb = -1;
};

// The number after NAME in a /proc file of "Name: value" lines (kB for the memory ones).
long fieldKb(const std::string& file, const char* name) {
    std::ifstream in(file);
    const std::size_t length = std::strlen(name);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, length, name) == 0) {
            return std::strtol(line.c_str() + length, nullptr, 10);
        }
    }
    return -1;
}

Memory memoryOf(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    return {fieldKb(proc + "/status", "VmRSS:"), fieldKb(proc + "/smaps_rollup", "Pss:"),
            fieldKb(proc + "/smaps_rollup", "Anonymous:")};
}

struct CpuTimes {
    double allMs = -1;   // on a CPU, all threads together
    double mainMs = -1;  // on a CPU, the main thread
    double queueMs = -1; // the main thread ready to run but waiting for a CPU
    long faults = -1;    // minor page faults of the process: the memory it touched
    int threads = 0;
};

// From the scheduler's nanoseconds: on a CPU, and waiting on a run queue.
CpuTimes cpuTimes(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    auto read = [](const std::filesystem::path& file, long long& run, long long& queue) {
        std::ifstream in(file);
        return bool(in >> run >> queue);
    };
    CpuTimes times;
    long long run = 0;
    long long queue = 0;
    if (read(proc + "/schedstat", run, queue)) {
        times.mainMs = double(run) / 1e6;
        times.queueMs = double(queue) / 1e6;
    }
    std::error_code error;
    long long all = 0;
    for (const auto& task : std::filesystem::directory_iterator(proc + "/task", error)) {
        if (read(task.path() / "schedstat", run, queue)) {
            all += run;
            ++times.threads;
        }
    }
    times.allMs = double(all) / 1e6;
    // minflt is the 10th field; the name before it may hold blanks but ends at the last ')'.
    std::ifstream stat(proc + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    if (const std::size_t end = line.rfind(')'); end != std::string::npos) {
        std::istringstream fields(line.substr(end + 2));
        // state, ppid, pgrp, session, tty_nr, tpgid and flags come first.
        std::string skipped;
        for (int field = 3; field < 10; ++field) {
            fields >> skipped;
        }
        fields >> times.faults;
    }
    return times;
}

void copySmaps(pid_t pid, const std::string& to) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::ofstream out(to);
    out << in.rdbuf();
}

using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

Reply property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    return Reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
}

std::string windowName(xcb_connection_t* connection, xcb_window_t window) {
    const Reply reply = property(connection, window, XCB_ATOM_WM_NAME);
    if (!reply) {
        return {};
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       std::size_t(xcb_get_property_value_length(reply.get())));
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// PID itself, or a process it started (PROGRAM may be a wrapper such as strace).
bool descendsFrom(pid_t candidate, pid_t pid) {
    for (int depth = 0; depth < 16 && candidate > 1; ++depth) {
        if (candidate == pid) {
            return true;
        }
        candidate = pid_t(fieldKb("/proc/" + std::to_string(candidate) + "/status", "PPid:"));
    }
    return false;
}

// A window that names its process and names one not of PROGRAM is not PROGRAM's.
bool belongsTo(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid) {
    const Reply reply = property(connection, window, pidAtom);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4) {
        return true;
    }
    return descendsFrom(pid_t(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get()))),
                        pid);
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool intersects(const xcb_rectangle_t& r) const {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

bool waitForExit(pid_t pid, std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    while (Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// The window's close button first, so the program ends through its own shutdown.
void endProgram(xcb_connection_t* connection, xcb_window_t window, pid_t pid) {
    if (window != 0) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom(connection, "WM_PROTOCOLS");
        message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        if (waitForExit(pid, 3s)) {
            return;
        }
        std::fprintf(stderr, "bench_frame_timer: the program did not close; SIGTERM\n");
    }
    kill(pid, SIGTERM);
    if (waitForExit(pid, 2s)) {
        return;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

pid_t launch(char** command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Our stdout carries the result line alone.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, command[0], &actions, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "bench_frame_timer: cannot run %s: %s\n", command[0],
                     std::strerror(error));
        return -1;
    }
    return pid;
}

void runAtFrame(const std::string& command, pid_t pid) {
    setenv("FRAME_PID", std::to_string(pid).c_str(), 1);
    const char* shell[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(shell), environ) == 0) {
        waitpid(child, nullptr, 0);
    }
}

double msSince(Clock::time_point start, Clock::time_point then) {
    return std::chrono::duration<double, std::milli>(then - start).count();
}

bool check(xcb_connection_t* connection, xcb_void_cookie_t cookie, const char* what) {
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::fprintf(stderr, "bench_frame_timer: cannot %s (error %d)\n", what, error->error_code);
        std::free(error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: bench_frame_timer [--quiet MS] [--rss-after MS] "
                             "[--timeout MS] [--smaps FILE] [--at-frame CMD] [--kill] [--trace] "
                             "-- PROGRAM [ARG...]\n");
        return 1;
    }

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "bench_frame_timer: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;

    const xcb_query_extension_reply_t* damageExtension =
        xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damageExtension || !damageExtension->present) {
        std::fprintf(stderr, "bench_frame_timer: the display has no DAMAGE extension\n");
        return 1;
    }
    // The version must be agreed before the extension takes any other request.
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                             nullptr));
    const uint8_t damageNotify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;

    // Both are checked, so they are in force before the program starts and nothing slips by.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (!check(connection,
               xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask),
               "watch the root window")) {
        return 1;
    }
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    if (!check(connection,
               xcb_damage_create_checked(connection, damage, root,
                                         XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES),
               "watch the screen's damage")) {
        return 1;
    }
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    const int displayFd = xcb_get_file_descriptor(connection);
    fcntl(displayFd, F_SETFD, FD_CLOEXEC);

    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(options->command);
    if (pid < 0) {
        return 2;
    }
    const Clock::time_point deadline = start + std::chrono::milliseconds(options->timeoutMs);

    // Top-level windows created since the launch, with their place on the screen.
    std::map<xcb_window_t, Rect> created;
    std::optional<Clock::time_point> mapped;
    xcb_window_t window = 0;
    Rect area;
    Clock::time_point lastChange;
    int changes = 0;
    CpuTimes mapCpu;
    CpuTimes frameCpu;
    // Drawing after the frame was called complete, while the memory wait runs.
    std::optional<Clock::time_point> frame;
    Clock::time_point lastLate;
    int lateChanges = 0;

    auto handle = [&](xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7F;
        const Clock::time_point now = Clock::now();
        if (type == XCB_CREATE_NOTIFY) {
            const auto* create = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (create->parent == root && !create->override_redirect) {
                const int border = 2 * create->border_width;
                created[create->window] = {create->x, create->y, create->width + border,
                                           create->height + border};
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (const auto known = created.find(configure->window); known != created.end()) {
                const int border = 2 * configure->border_width;
                known->second = {configure->x, configure->y, configure->width + border,
                                 configure->height + border};
                if (configure->window == window) {
                    area = known->second;
                }
            }
        } else if (type == XCB_MAP_NOTIFY && !mapped) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            const auto known = created.find(map->window);
            // Override-redirect windows are menus and tooltips, never the program's window.
            if (map->event == root && !map->override_redirect && known != created.end() &&
                belongsTo(connection, map->window, pidAtom, pid)) {
                mapped = now;
                lastChange = now;
                mapCpu = frameCpu = cpuTimes(pid);
                window = map->window;
                area = known->second;
            }
        } else if (type == damageNotify) {
            const auto* change = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            const bool inside = mapped && area.intersects(change->area);
            if (options->trace) {
                std::fprintf(stderr, "damage %9.3f ms %4d,%-4d %4dx%-4d %s\n", msSince(start, now),
                             change->area.x, change->area.y, change->area.width,
                             change->area.height,
                             !inside ? "outside"
                             : frame ? "late"
                                     : "frame");
            }
            if (inside && frame) {
                lastLate = now;
                ++lateChanges;
            } else if (inside) {
                lastChange = now;
                frameCpu = cpuTimes(pid);
                ++changes;
            }
        }
        std::free(event);
    };

    // pump(until): handles events until the time, or earlier when stop() says so.
    auto pump = [&](Clock::time_point until, auto stop) {
        while (!stop()) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                handle(event);
            }
            if (stop()) {
                return true;
            }
            const Clock::time_point now = Clock::now();
            if (now >= until) {
                return false;
            }
            if (xcb_connection_has_error(connection)) {
                std::fprintf(stderr, "bench_frame_timer: lost the display\n");
                endProgram(connection, 0, pid);
                std::exit(1);
            }
            // Bounded so a program that died is noticed; events wake us at once.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
            pollfd ready{displayFd, POLLIN, 0};
            poll(&ready, 1, int(std::min<long>(left.count(), 20)));
        }
        return true;
    };

    bool ended = false;
    pump(deadline, [&] {
        ended = !mapped && waitpid(pid, nullptr, WNOHANG) == pid;
        return mapped || ended;
    });
    if (!mapped) {
        std::fprintf(stderr, "bench_frame_timer: %s %s\n", options->command[0],
                     ended ? "ended before it mapped a window"
                           : "mapped no window in the time allowed");
        if (!ended) {
            endProgram(connection, 0, pid);
        }
        return 2;
    }

    const std::chrono::milliseconds quiet(options->quietMs);
    const bool settled = pump(deadline, [&] { return Clock::now() - lastChange >= quiet; }) ||
                         Clock::now() - lastChange >= quiet;
    frame = lastChange;

    if (settled && !options->atFrame.empty()) {
        runAtFrame(options->atFrame, pid);
    }
    Memory memory;
    if (settled && options->rssAfterMs >= 0) {
        pump(*frame + std::chrono::milliseconds(options->rssAfterMs), [] { return false; });
        memory = memoryOf(pid);
        if (!options->smapsFile.empty()) {
            copySmaps(pid, options->smapsFile);
        }
    }
    const std::string title = windowName(connection, window);
    if (options->kill) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    } else {
        endProgram(connection, window, pid);
    }
    xcb_disconnect(connection);

    if (!settled) {
        std::fprintf(stderr, "bench_frame_timer: %s's window was never quiet for %d ms\n",
                     options->command[0], options->quietMs);
        return 3;
    }
    std::printf("map_ms=%.3f frame_ms=%.3f map_cpu_ms=%.3f frame_cpu_ms=%.3f "
                "frame_main_cpu_ms=%.3f frame_main_queue_ms=%.3f frame_faults=%ld frame_threads=%d "
                "damage=%d "
                "late_damage=%d late_ms=%.3f rss_kb=%ld "
                "pss_kb=%ld anon_kb=%ld width=%d height=%d title=%s\n",
                msSince(start, *mapped), msSince(start, *frame), mapCpu.allMs, frameCpu.allMs,
                frameCpu.mainMs, frameCpu.queueMs, frameCpu.faults, frameCpu.threads, changes,
                lateChanges, lateChanges ? msSince(start, lastLate) : -1.0, memory.rssKb,
                memory.pssKb, memory.anonKb, area.width, area.height, title.c_str());
    return 0;
}
