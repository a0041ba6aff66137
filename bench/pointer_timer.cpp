// bench_pointer_timer MODE [OPTION...]
//
// Moves the pointer through the XTEST extension and times what the screen shows of it, seen
// through a DAMAGE object on the root window (without a compositor every window draws into the
// screen's pixmap, so the root's damage reports the drawing of all its children). Figures to
// read, never pass/fail; each mode prints one line of name=value pairs.
//
//   paint-root
//       paints every root pixel in the colour that names its place (red x mod 256, green
//       y mod 256, blue (x / 256) * 16 + y / 256), so a magnified pixel tells where it was read
//
//   loupe --loupe WINDOW --pid PID --at X,Y [--singles N] [--pause MS] [--rate HZ]
//         [--seconds S] [--bursts B]
//       WINDOW is the picker's loupe, shown beside the pointer while a pick runs, over a root
//       painted by paint-root. First N (60) single motions of one pixel, each after a pause of
//       MS (100), each timed from the motion to the moment the loupe's centre shows the pixel
//       under the new place (the loupe's damage at its new place, then its centre read back
//       from the screen); then a stream of motions at HZ (1000) for S seconds (1), its loupe
//       updates counted (the loupe's moves) and the program's CPU over it; then B (12) bursts
//       of 20 to 200 motions at HZ after pauses of MS, each timed from its last motion to
//       shown. Prints
//         single_median_ms single_p90_ms single_max_ms singles stream_motions stream_seconds
//         stream_updates updates_per_s stream_cpu_ms stream_core_pct bursts last_ms
//         last_max_ms
//
//   drag --window WINDOW --pid PID --press X,Y --probe X,Y,W,H [--swing PX] [--rate HZ]
//        [--seconds S] [--bursts N] [--server-pid PID]
//       presses the first button at X,Y of WINDOW (a bar's thumb) and moves the pointer along
//       the bar, up to PX pixels (48) right of it and back, every motion a new place: first a
//       stream at HZ (1000) for S seconds (2), then N (12) bursts of 20 to 200 motions at HZ
//       after pauses of 100 ms; then releases it. The probe (in WINDOW's pixels) is a part only
//       the strip's repaint draws: each drawing that covers it again is one repaint shown.
//       Prints
//         motions seconds motion_rate repaints repaints_per_s cpu_ms core_pct frame_median_ms
//         server_cpu_ms server_core_pct bursts last_ms last_max_ms
//       of the stream: its repaints, the program's CPU (all its threads) over it, as a share
//       of one core, and the median time between repaints; of the bursts: the median and
//       longest time from a burst's last motion to the last repaint after it. Pressed where no
//       control is, the figures are those of the motions' delivery alone.
//
// Exit status: 0 measured, 1 usage or display trouble, 2 the screen never showed the motion.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// On a CPU, all the process's threads, from the scheduler's nanoseconds; -1 when gone.
double cpuMs(long pid) {
    if (pid <= 0) {
        return -1;
    }
    std::error_code error;
    long long all = 0;
    bool any = false;
    const std::string task = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& thread : std::filesystem::directory_iterator(task, error)) {
        std::ifstream in(thread.path() / "schedstat");
        long long run = 0;
        if (in >> run) {
            all += run;
            any = true;
        }
    }
    return any ? double(all) / 1e6 : -1;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool intersects(const Rect& r) const {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

struct Damage {
    Clock::time_point at;
    Rect area;
};

uint32_t codeAt(int x, int y) {
    return uint32_t(x % 256) << 16 | uint32_t(y % 256) << 8 | uint32_t((x / 256) * 16 + y / 256);
}

class Display {
public:
    bool open() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "bench_pointer_timer: cannot open the display\n");
            return false;
        }
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        return true;
    }
    ~Display() {
        if (connection_) {
            xcb_disconnect(connection_);
        }
    }

    xcb_connection_t* connection() const { return connection_; }
    const xcb_screen_t* screen() const { return screen_; }
    xcb_window_t root() const { return screen_->root; }

    bool watchDamage() {
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present) {
            std::fprintf(stderr, "bench_pointer_timer: the display lacks DAMAGE or XTEST\n");
            return false;
        }
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        const xcb_damage_damage_t object = xcb_generate_id(connection_);
        xcb_void_cookie_t cookie = xcb_damage_create_checked(
            connection_, object, root(), XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            std::free(error);
            std::fprintf(stderr, "bench_pointer_timer: cannot watch the screen's damage\n");
            return false;
        }
        return true;
    }

    // Window's place on the root.
    std::optional<Rect> geometry(xcb_window_t window) {
        auto* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        if (!geometry) {
            return std::nullopt;
        }
        auto* place = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root(), 0, 0), nullptr);
        Rect rect{0, 0, geometry->width, geometry->height};
        if (place) {
            rect.x = place->dst_x;
            rect.y = place->dst_y;
        }
        std::free(geometry);
        std::free(place);
        return rect;
    }

    void motion(int x, int y) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(), int16_t(x),
                            int16_t(y), 0);
        xcb_flush(connection_);
    }
    void button(bool press) {
        xcb_test_fake_input(connection_, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                            XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }

    // The screen's pixel at a root place, as 0xRRGGBB; nullopt when it cannot be read.
    std::optional<uint32_t> pixel(int x, int y) {
        auto* reply = xcb_get_image_reply(connection_,
                                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                                        root(), int16_t(x), int16_t(y), 1, 1, ~0u),
                                          nullptr);
        if (!reply) {
            return std::nullopt;
        }
        std::optional<uint32_t> value;
        if (xcb_get_image_data_length(reply) >= 4) {
            uint32_t raw = 0;
            std::memcpy(&raw, xcb_get_image_data(reply), 4);
            value = raw & 0xFFFFFF;
        }
        std::free(reply);
        return value;
    }

    // Handles the events that have come, then waits for more until the time.
    template <typename OnDamage, typename OnOther>
    bool pump(Clock::time_point until, OnDamage onDamage, OnOther onOther) {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const Clock::time_point now = Clock::now();
                if ((event->response_type & 0x7F) == damageNotify_) {
                    const auto* change = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                    onDamage(Damage{
                        now,
                        {change->area.x, change->area.y, change->area.width, change->area.height}});
                } else {
                    onOther(event);
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection_)) {
                std::fprintf(stderr, "bench_pointer_timer: lost the display\n");
                return false;
            }
            const Clock::time_point now = Clock::now();
            if (now >= until) {
                return true;
            }
            pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
            // Sub-millisecond waits spin on poll(0): a motion stream runs at up to 1 kHz.
            const double left = msBetween(now, until);
            poll(&ready, 1, left >= 2 ? int(left) - 1 : 0);
        }
    }

private:
    xcb_connection_t* connection_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
    uint8_t damageNotify_ = 0;
};

struct Options {
    std::string mode;
    std::map<std::string, std::string> values;

    std::string get(const std::string& name, const std::string& fallback = {}) const {
        const auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
    double number(const std::string& name, double fallback) const {
        const std::string text = get(name);
        return text.empty() ? fallback : std::strtod(text.c_str(), nullptr);
    }
    std::vector<int> numbers(const std::string& name) const {
        std::vector<int> out;
        std::string text = get(name);
        for (char* at = text.data(); *at;) {
            char* end = nullptr;
            out.push_back(int(std::strtol(at, &end, 0)));
            if (end == at) {
                break;
            }
            at = *end == ',' ? end + 1 : end;
        }
        return out;
    }
};

int paintRoot(Display& display) {
    const xcb_screen_t* screen = display.screen();
    if (screen->root_depth != 24) {
        std::fprintf(stderr, "bench_pointer_timer: needs a 24-bit root\n");
        return 1;
    }
    xcb_connection_t* connection = display.connection();
    const int width = screen->width_in_pixels;
    const int height = screen->height_in_pixels;
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 24, pixmap, display.root(), uint16_t(width), uint16_t(height));
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    // Bands small enough for a request without BIG-REQUESTS; 32 bits a pixel.
    constexpr int kRows = 32;
    std::vector<uint32_t> band(std::size_t(width) * kRows);
    for (int top = 0; top < height; top += kRows) {
        const int rows = std::min(kRows, height - top);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < width; ++x) {
                band[std::size_t(y) * width + x] = codeAt(x, top + y);
            }
        }
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(width),
                      uint16_t(rows), 0, int16_t(top), 0, 24,
                      uint32_t(std::size_t(width) * rows * 4),
                      reinterpret_cast<const uint8_t*>(band.data()));
    }
    xcb_change_window_attributes(connection, display.root(), XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_clear_area(connection, 0, display.root(), 0, 0, 0, 0);
    xcb_free_gc(connection, gc);
    xcb_free_pixmap(connection, pixmap);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::printf("painted=%dx%d\n", width, height);
    return 0;
}

// The picker's loupe: 11 x 11 pixels around the pointer, 8 x 8 each, 24 pixels right of and
// below the pointer; its centre cell's middle shows the pixel under the pointer.
constexpr int kLoupeOffset = 24;
constexpr int kLoupeCentre = 5 * 8 + 4;

int loupe(Display& display, const Options& options) {
    const auto window = xcb_window_t(std::strtoul(options.get("loupe").c_str(), nullptr, 0));
    const long pid = std::strtol(options.get("pid").c_str(), nullptr, 10);
    std::vector<int> at = options.numbers("at");
    if (window == 0 || at.size() != 2) {
        std::fprintf(stderr, "bench_pointer_timer: loupe needs --loupe WINDOW and --at X,Y\n");
        return 1;
    }
    const int singles = int(options.number("singles", 60));
    const double pauseMs = options.number("pause", 100);
    const double rate = options.number("rate", 1000);
    const double seconds = options.number("seconds", 1);
    const int bursts = int(options.number("bursts", 12));
    if (!display.watchDamage()) {
        return 1;
    }
    const auto size = display.geometry(window);
    if (!size) {
        std::fprintf(stderr, "bench_pointer_timer: no loupe window %#x\n", window);
        return 1;
    }
    // The loupe's moves: one for every drawing of it, as it follows the pointer.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(display.connection(), window, XCB_CW_EVENT_MASK, &mask);
    int moves = 0;
    auto onOther = [&](const xcb_generic_event_t* event) {
        if ((event->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY) {
            ++moves;
        }
    };

    // shown(x, y): waits until the loupe shows the pixel at (x, y) in its centre; the time of
    // the last damage inside it before the screen was read and showed it.
    auto shown = [&](int x, int y, Clock::time_point from) -> std::optional<Clock::time_point> {
        const Rect place{x + kLoupeOffset, y + kLoupeOffset, size->width, size->height};
        const Clock::time_point deadline = from + 2s;
        std::optional<Clock::time_point> last;
        bool fresh = false;
        while (Clock::now() < deadline) {
            auto onDamage = [&](const Damage& damage) {
                // The loupe's move and its drawing there; not a drawing of an earlier place.
                if (damage.area.x == place.x && damage.area.y == place.y) {
                    last = damage.at;
                    fresh = true;
                }
            };
            if (!display.pump(Clock::now() + 1ms, onDamage, onOther)) {
                return std::nullopt;
            }
            if (fresh) {
                fresh = false;
                const auto pixel = display.pixel(place.x + kLoupeCentre, place.y + kLoupeCentre);
                if (pixel && *pixel == codeAt(x, y)) {
                    return last;
                }
            }
        }
        return std::nullopt;
    };
    auto ignore = [](const Damage&) {
    };

    int x = at[0];
    const int y = at[1];
    display.motion(x, y);
    if (!shown(x, y, Clock::now())) {
        std::fprintf(stderr, "bench_pointer_timer: the loupe never showed the pointer's place\n");
        return 2;
    }
    std::vector<double> latencies;
    for (int i = 0; i < singles; ++i) {
        display.pump(Clock::now() + std::chrono::microseconds(long(pauseMs * 1000)), ignore,
                     onOther);
        // Back and forth over 16 pixels, so the loupe stays where the screen is painted.
        x += (i / 16) % 2 ? -1 : 1;
        const Clock::time_point sent = Clock::now();
        display.motion(x, y);
        const auto when = shown(x, y, sent);
        if (!when) {
            std::fprintf(stderr, "bench_pointer_timer: motion %d was never shown\n", i);
            return 2;
        }
        latencies.push_back(msBetween(sent, *when));
    }

    display.pump(Clock::now() + std::chrono::microseconds(long(pauseMs * 1000)), ignore, onOther);
    const int motions = std::max(1, int(rate * seconds));
    moves = 0;
    const double cpuBefore = cpuMs(pid);
    const Clock::time_point start = Clock::now();
    Clock::time_point lastSent = start;
    for (int i = 0; i < motions; ++i) {
        display.pump(start + std::chrono::microseconds(long(1e6 * i / rate)), ignore, onOther);
        x += (i / 16) % 2 ? -1 : 1;
        lastSent = Clock::now();
        display.motion(x, y);
    }
    const auto last = shown(x, y, lastSent);
    if (!last) {
        std::fprintf(stderr, "bench_pointer_timer: the stream's last motion was never shown\n");
        return 2;
    }
    const double cpu = cpuMs(pid) - cpuBefore;
    const double wall = msBetween(start, *last);
    const int updates = moves;

    // Bursts of 20 to 200 motions after pauses, their lengths spread so their last motions fall
    // anywhere in a frame: the last motion to shown.
    std::vector<double> lasts;
    uint32_t seed = 2654435761u;
    for (int burst = 0; burst < bursts; ++burst) {
        display.pump(Clock::now() + std::chrono::microseconds(long(pauseMs * 1000)), ignore,
                     onOther);
        seed = seed * 1664525u + 1013904223u;
        const int count = 20 + int((seed >> 8) % 181);
        const Clock::time_point from = Clock::now();
        Clock::time_point sent = from;
        for (int i = 0; i < count; ++i) {
            display.pump(from + std::chrono::microseconds(long(1e6 * i / rate)), ignore, onOther);
            x += (i / 16) % 2 ? -1 : 1;
            sent = Clock::now();
            display.motion(x, y);
        }
        if (const auto when = shown(x, y, sent)) {
            lasts.push_back(msBetween(sent, *when));
        }
    }
    std::printf("single_median_ms=%.3f single_p90_ms=%.3f single_max_ms=%.3f singles=%d "
                "stream_motions=%d stream_seconds=%.3f stream_updates=%d updates_per_s=%.1f "
                "stream_cpu_ms=%.1f stream_core_pct=%.2f bursts=%zu last_ms=%.3f "
                "last_max_ms=%.3f\n",
                median(latencies), percentile(latencies, 0.9),
                *std::max_element(latencies.begin(), latencies.end()), singles, motions,
                wall / 1000, updates, updates / (wall / 1000), cpu, 100 * cpu / wall, lasts.size(),
                median(lasts),
                lasts.empty() ? -1.0 : *std::max_element(lasts.begin(), lasts.end()));
    return 0;
}

int drag(Display& display, const Options& options) {
    const auto window = xcb_window_t(std::strtoul(options.get("window").c_str(), nullptr, 0));
    const long pid = std::strtol(options.get("pid").c_str(), nullptr, 10);
    const long serverPid = std::strtol(options.get("server-pid", "0").c_str(), nullptr, 10);
    const std::vector<int> press = options.numbers("press");
    const std::vector<int> probe = options.numbers("probe");
    if (window == 0 || press.size() != 2 || probe.size() != 4) {
        std::fprintf(stderr, "bench_pointer_timer: drag needs --window, --press and --probe\n");
        return 1;
    }
    const int swing = std::max(1, int(options.number("swing", 48)));
    const double rate = options.number("rate", 1000);
    const double seconds = options.number("seconds", 2);
    const int bursts = int(options.number("bursts", 12));
    if (!display.watchDamage()) {
        return 1;
    }
    const auto place = display.geometry(window);
    if (!place) {
        std::fprintf(stderr, "bench_pointer_timer: no window %#x\n", window);
        return 1;
    }
    const Rect probed{place->x + probe[0], place->y + probe[1], probe[2], probe[3]};

    // A repaint shown is a drawing that covers rows of the probe drawn once already since the
    // last one began: the strip's repaint may reach the screen in more than one rectangle.
    std::vector<Clock::time_point> repaints;
    std::vector<std::pair<int, int>> covered;
    auto onDamage = [&](const Damage& damage) {
        if (!damage.area.intersects(probed)) {
            return;
        }
        const int top = std::max(damage.area.y, probed.y);
        const int bottom = std::min(damage.area.y + damage.area.height, probed.y + probed.height);
        const bool again = std::any_of(covered.begin(), covered.end(), [&](auto rows) {
            return rows.first < bottom && top < rows.second;
        });
        if (again || repaints.empty()) {
            covered.clear();
            repaints.push_back(damage.at);
        } else {
            repaints.back() = damage.at;
        }
        covered.emplace_back(top, bottom);
    };
    auto onOther = [](const xcb_generic_event_t*) {
    };

    const int x0 = place->x + press[0];
    const int y0 = place->y + press[1];
    display.motion(x0, y0);
    display.pump(Clock::now() + 100ms, onDamage, onOther);
    display.button(true);
    display.pump(Clock::now() + 300ms, onDamage, onOther);
    repaints.clear();
    covered.clear();

    // send(count): count motions at the rate from now, going on along the bar; the last one's
    // time.
    int step = 0;
    auto send = [&](int count) {
        const Clock::time_point from = Clock::now();
        Clock::time_point sent = from;
        for (int i = 0; i < count; ++i) {
            display.pump(from + std::chrono::microseconds(long(1e6 * i / rate)), onDamage, onOther);
            // 1, 2, ... swing, ... 1, 0, 1, ...: every motion a new place, right of the press,
            // so a thumb pressed at its minimum moves at each.
            const int phase = ++step % (2 * swing);
            const int offset = phase <= swing ? phase : 2 * swing - phase;
            sent = Clock::now();
            display.motion(x0 + offset, y0);
        }
        return sent;
    };
    // Until the strip stays quiet for QUIET, bounded.
    auto settle = [&](std::chrono::milliseconds quiet) {
        const Clock::time_point bound = Clock::now() + 5s;
        for (std::size_t seen = std::size_t(-1); seen != repaints.size() && Clock::now() < bound;) {
            seen = repaints.size();
            display.pump(Clock::now() + quiet, onDamage, onOther);
        }
    };

    // A steady stream, for the CPU and the repaints a second.
    const int motions = std::max(1, int(rate * seconds));
    const double cpuBefore = cpuMs(pid);
    const double serverBefore = cpuMs(serverPid);
    const Clock::time_point start = Clock::now();
    const Clock::time_point lastSent = send(motions);
    settle(300ms);
    const double cpu = cpuMs(pid) - cpuBefore;
    const double serverCpu = serverPid > 0 ? cpuMs(serverPid) - serverBefore : -1;
    const std::size_t streamRepaints = repaints.size();
    const Clock::time_point end = std::max(streamRepaints ? repaints.back() : start, lastSent);
    const double wall = msBetween(start, end);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < streamRepaints; ++i) {
        gaps.push_back(msBetween(repaints[i - 1], repaints[i]));
    }

    // Bursts of a few hundred milliseconds or less after pauses, their lengths spread so their
    // last motions fall anywhere in a frame: the last motion's time to the repaint that shows it.
    std::vector<double> lasts;
    uint32_t seed = 2654435761u;
    for (int burst = 0; burst < bursts; ++burst) {
        display.pump(Clock::now() + 100ms, onDamage, onOther);
        seed = seed * 1664525u + 1013904223u;
        const std::size_t before = repaints.size();
        const Clock::time_point last = send(20 + int((seed >> 8) % 181));
        settle(150ms);
        if (repaints.size() > before && repaints.back() > last) {
            lasts.push_back(msBetween(last, repaints.back()));
        }
    }
    display.button(false);
    display.pump(
        Clock::now() + 300ms, [](const Damage&) {}, onOther);
    std::printf("motions=%d seconds=%.3f motion_rate=%.1f repaints=%zu repaints_per_s=%.1f "
                "cpu_ms=%.1f core_pct=%.2f frame_median_ms=%.3f server_cpu_ms=%.1f "
                "server_core_pct=%.2f bursts=%zu last_ms=%.3f last_max_ms=%.3f\n",
                motions, msBetween(start, lastSent) / 1000,
                (motions - 1) / (msBetween(start, lastSent) / 1000), streamRepaints,
                double(streamRepaints) / (wall / 1000), cpu, 100 * cpu / wall, median(gaps),
                serverCpu, serverCpu >= 0 ? 100 * serverCpu / wall : -1.0, lasts.size(),
                median(lasts),
                lasts.empty() ? -1.0 : *std::max_element(lasts.begin(), lasts.end()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc >= 2) {
        options.mode = argv[1];
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strncmp(argv[i], "--", 2) != 0) {
            options.mode.clear();
            break;
        }
        options.values[argv[i] + 2] = argv[i + 1];
    }
    if ((argc % 2) != 0 || options.mode.empty()) {
        options.mode.clear();
    }
    Display display;
    if (options.mode == "paint-root") {
        return display.open() ? paintRoot(display) : 1;
    }
    if (options.mode == "loupe") {
        return display.open() ? loupe(display, options) : 1;
    }
    if (options.mode == "drag") {
        return display.open() ? drag(display, options) : 1;
    }
    std::fprintf(stderr, "usage: bench_pointer_timer paint-root | loupe --loupe WINDOW --pid PID "
                         "--at X,Y [...] | drag --window WINDOW --pid PID --press X,Y --probe "
                         "X,Y,W,H [...] (see bench/pointer_timer.cpp)\n");
    return 1;
}
