/*
 * Works out which display a launch wants, opens the Qt application on it, and reacts if that
 * display is lost later. QtArguments notes Qt's options before Qt removes them; displayRequest()
 * joins them with the environment, and the result feeds both the failure line and the instance
 * key. openApplication() shares that line and the saved standard error with a plain message
 * handler through file-level variables. watchForDisplayLoss() later puts another handler in front
 * of the one then installed.
 */
#include "platform/DisplayConnection.h"

#include "platform/DisplayBackend.h"
#include "platform/ProgramInfo.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <sys/mman.h>

namespace {

// In bytes; a key of up to this length is used as it stands, a longer one is shortened by
// bounded().
constexpr std::size_t kLongestKey = 48;

// An unset variable and an empty one both give an empty text, so callers test only for empty.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Letters, digits and ".-_" stay; every other byte becomes %XX.
std::string fileNameSafe(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string safe;
    for (const char c : text) {
        // A plain char may be negative above 127, and byte >> 4 would then index outside kHex. The
        // two UTF-8 bytes of "é" become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || byte == '.' || byte == '-' || byte == '_') {
            safe += c;
        } else {
            // "%" is not among the kept characters and becomes "%25" itself, so two different
            // texts never give the same name.
            safe += '%';
            safe += kHex[byte >> 4];
            safe += kHex[byte & 15];
        }
    }
    return safe;
}

// Keeps a long key within the length of a socket's address.
std::string bounded(const std::string& key) {
    if (key.size() <= kLongestKey) {
        return key;
    }
    // A 64-bit hash over every byte of the key; unsigned overflow wraps by definition. It depends
    // on the key alone, so each launch for the same display gets the same text.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : key) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    static const char kHex[] = "0123456789abcdef";
    // The prefix up to the first dash stays readable: "x11-" and 16 hex digits make 20 characters,
    // "wayland-" makes 24. Without a dash, npos + 1 wraps to 0 and the prefix is empty.
    std::string text = key.substr(0, key.find('-') + 1);
    for (int shift = 60; shift >= 0; shift -= 4) {
        text += kHex[(hash >> shift) & 15];
    }
    return text;
}

// [protocol/]host:display[.screen], as X clients read it.
std::string x11Key(const std::string& display) {
    // The last colon separates the display, since a host may hold colons itself: "fe80::1:0" is
    // host "fe80::1", display 0.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) {
        return "x11-" + fileNameSafe(display);
    }
    const std::string host = display.substr(0, colon);
    const std::string rest = display.substr(colon + 1);
    const std::string number = rest.substr(0, rest.find('.'));
    // At most nine digits keep std::stoul() below from throwing on a number out of range. A text
    // that does not fit the form becomes the key as a whole.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
        number.size() > 9) {
        return "x11-" + fileNameSafe(display);
    }
    // Going through a number drops leading zeros, so ":0", ":00" and ":0.1" all give "x11-0". With
    // a host, "box:1.0" gives "x11-box-1".
    const std::string server = std::to_string(std::stoul(number));
    if (host.empty() || host == "unix" || host == "unix/") {
        return "x11-" + server;
    }
    return "x11-" + fileNameSafe(host) + "-" + server;
}

// Start-up state for the message handler, which can only be a plain function.
std::string startupFailureLine;
// The real standard error while descriptor 2 points to the memory file; -1 when nothing is held
// back.
int heldBackStderr = -1;
QtMessageHandler previousHandler = nullptr;

void writeAll(int fd, const char* data, std::size_t size) {
    // write() may take only part of the data, so the loop goes on from there; it gives up at the
    // first error.
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put <= 0) {
            return;
        }
        data += put;
        size -= std::size_t(put);
    }
}

// Qt gives up with a fatal message when no platform can start, and its abort dumps a core.
void onStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Descriptor 2 may be the memory file here, so the line goes to the saved descriptor. What
        // was held is dropped with the process, because _exit() runs no destructor.
        writeAll(heldBackStderr >= 0 ? heldBackStderr : STDERR_FILENO, startupFailureLine.data(),
                 startupFailureLine.size());
        ::_exit(1);
    }
    previousHandler(type, context, text);
}

// Standard error goes into a memory file while Qt starts, since the X library prints its own
// lines (an authorization refused) before Qt reports the failure.
class HeldBackStderr {
public:
    HeldBackStderr() {
        const int memory = ::memfd_create("tintwell-stderr", MFD_CLOEXEC);
        // The copy gets number 3 or higher, clear of the standard descriptors, and is closed on
        // exec.
        const int saved = memory < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        // State is kept only once every step has worked. Otherwise memory_ stays -1, the
        // destructor does nothing and messages go straight to standard error.
        if (saved >= 0 && ::dup2(memory, STDERR_FILENO) >= 0) {
            memory_ = memory;
            heldBackStderr = saved;
            return;
        }
        if (saved >= 0) {
            ::close(saved);
        }
        if (memory >= 0) {
            ::close(memory);
        }
    }
    HeldBackStderr(const HeldBackStderr&) = delete;
    HeldBackStderr& operator=(const HeldBackStderr&) = delete;

    // Puts standard error back and shows what was held.
    ~HeldBackStderr() {
        if (memory_ < 0) {
            return;
        }
        ::dup2(heldBackStderr, STDERR_FILENO);
        ::close(heldBackStderr);
        // Reset so that no later write uses a closed number, which may by then belong to another
        // file.
        heldBackStderr = -1;
        char buffer[4096];
        for (off_t offset = 0;;) {
            // Descriptor 2 shared its file position with memory_, so that position is at the end
            // of the text; pread() starts from its own offset instead.
            const ssize_t got = ::pread(memory_, buffer, sizeof buffer, offset);
            if (got <= 0) {
                break;
            }
            writeAll(STDERR_FILENO, buffer, std::size_t(got));
            offset += got;
        }
        ::close(memory_);
    }

private:
    int memory_ = -1;
};

} // namespace

// values_ is built from count_, so count_ must stay declared before it. The entries point at the
// caller's strings, which must outlive this object.
QtArguments::QtArguments(int argc, char** argv)
    : count_(endOfOptions(argc, argv)), values_(argv, argv + count_) {
    // As in main(), the array ends with a null pointer that count_ does not include.
    values_.push_back(nullptr);
    // The bound leaves a value behind each option, so a trailing "-display" is ignored. The value
    // is skipped as well: in "-display -platform xcb" the display is "-platform" and no platform
    // is set.
    for (int i = 1; i + 1 < count_; ++i) {
        // Qt takes its options with one dash or two.
        const char* option = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
        if (std::strcmp(option, "-display") == 0) {
            display_ = argv[++i];
        } else if (std::strcmp(option, "-platform") == 0) {
            platform_ = argv[++i];
        }
    }
}

DisplayRequest displayRequest(const QtArguments& arguments) {
    DisplayRequest request;
    // An option given with an empty value falls back to the environment, just like an absent one.
    request.platform = arguments.platformOption().empty() ? environment("QT_QPA_PLATFORM")
                                                          : arguments.platformOption();
    request.x11Display =
        arguments.displayOption().empty() ? environment("DISPLAY") : arguments.displayOption();
    request.waylandDisplay = environment("WAYLAND_DISPLAY");
    return request;
}

std::string noDisplayMessage(const DisplayRequest& request) {
    // Only the first name decides, without its options: "wayland;xcb" is judged as "wayland",
    // "xcb:name=value" as "xcb".
    const std::string platform = request.platform.substr(0, request.platform.find_first_of(":;"));
    const DisplayBackend backend = displayBackendOf(platform);
    if (backend == DisplayBackend::Wayland) {
        const std::string socket =
            request.waylandDisplay.empty() ? "wayland-0" : request.waylandDisplay;
        return "tintwell: cannot connect to Wayland display \"" + socket + "\"";
    }
    // No platform named is Qt's own choice, X11.
    if (!platform.empty() && backend != DisplayBackend::X11) {
        return "tintwell: cannot start the display platform \"" + request.platform + "\"";
    }
    if (request.x11Display.empty()) {
        return "tintwell: no display to open (DISPLAY is not set)";
    }
    return "tintwell: cannot open display \"" + request.x11Display + "\"";
}

std::optional<std::string> displayInstanceKey(DisplayBackend backend,
                                              const DisplayRequest& request) {
    switch (backend) {
    case DisplayBackend::X11:
        return bounded(x11Key(request.x11Display));
    case DisplayBackend::Wayland: {
        const std::string socket =
            request.waylandDisplay.empty() ? "wayland-0" : request.waylandDisplay;
        // A socket given as a path stays one file name: "/run/w" gives "wayland-%2Frun%2Fw".
        return bounded("wayland-" + fileNameSafe(socket));
    }
    case DisplayBackend::Other:
        break;
    }
    return std::nullopt;
}

std::unique_ptr<QApplication> openApplication(QtArguments& arguments,
                                              const ApplicationFactory& make) {
    // Set before the handler is installed, since a fatal message during make() prints it.
    startupFailureLine = noDisplayMessage(displayRequest(arguments)) + '\n';
    std::unique_ptr<QApplication> application;
    {
        // Lives to the end of this block, so the held text is shown after the earlier handler is
        // back and before the application is returned.
        const HeldBackStderr held;
        previousHandler = qInstallMessageHandler(onStartupMessage);
        application = make(arguments.count(), arguments.values());
        qInstallMessageHandler(previousHandler);
    }
    return application;
}

namespace {

void (*displayLossAction)() = nullptr;
QtMessageHandler handlerBeforeWatch = nullptr;

// The loss is recognised by the opening words of Qt's message, so this depends on their exact
// wording.
bool reportsDisplayLoss(const QString& text) {
    return text.startsWith(QLatin1String("The X11 connection broke")) ||
           text.startsWith(QLatin1String("The Wayland connection broke")) ||
           text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void onDisplayMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The action runs before the message is passed on, whatever the next handler does, and runs
    // again for each matching warning.
    if (displayLossAction && type == QtWarningMsg && reportsDisplayLoss(text)) {
        displayLossAction();
    }
    if (handlerBeforeWatch) {
        handlerBeforeWatch(type, context, text);
    } else {
        qt_message_output(type, context, text);
    }
}

} // namespace

void watchForDisplayLoss(void (*beforeExit)()) {
    displayLossAction = beforeExit;
    // A second call only replaces the action. Installing the handler again would make it its own
    // predecessor, and each message would recurse without end.
    if (!handlerBeforeWatch) {
        handlerBeforeWatch = qInstallMessageHandler(onDisplayMessage);
    }
}

bool displayTeardownMayHang() {
    return runningBackend() == DisplayBackend::Wayland;
}

void endProcess(int status) {
    // _exit() does not flush stdio buffers; a null argument flushes every open output stream.
    std::fflush(nullptr);
    ::_exit(status);
}
