#pragma once

#include "platform/DisplayBackend.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QApplication;

// The arguments Qt may read: the program's name and those before a "--", so that nothing after
// it is taken for a Qt option. They stay alive as long as the application that reads them.
class QtArguments {
public:
    QtArguments(int argc, char** argv);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    int& count() { return count_; }
    char** values() { return values_.data(); }
    // The values of Qt's -display and -platform options as given (the last one counts, as in
    // Qt), read before Qt removes them; empty when absent.
    const std::string& displayOption() const { return display_; }
    const std::string& platformOption() const { return platform_; }

private:
    int count_ = 0;
    std::vector<char*> values_;
    std::string display_;
    std::string platform_;
};

// The display a launch asks for, from Qt's options and the environment.
struct DisplayRequest {
    std::string platform;       // -platform, else QT_QPA_PLATFORM; empty: Qt's own choice
    std::string x11Display;     // -display, else DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
};

DisplayRequest displayRequest(const QtArguments& arguments);

// The one line that tells why the requested display could not be had.
std::string noDisplayMessage(const DisplayRequest& request);

// The name of the display an application on backend shows on, fit for a file name: the X
// server (host and display number; the screen and the forms ":0", "unix:0" of the local one are
// the same display) or the Wayland socket. None for platforms without a shared display.
std::optional<std::string> displayInstanceKey(DisplayBackend backend,
                                              const DisplayRequest& request);

// A QApplication on the requested display. When none can be had, prints the one line of
// noDisplayMessage on standard error and ends the process with status 1, instead of Qt's
// abort; what Qt prints while it starts is held back until then and shown only on success.
// make builds the program's application object from Qt's part of the arguments.
using ApplicationFactory = std::function<std::unique_ptr<QApplication>(int& argc, char** argv)>;
std::unique_ptr<QApplication> openApplication(QtArguments& arguments,
                                              const ApplicationFactory& make);

// Qt's Wayland platform ends the process with _exit() when its connection breaks, so no exit
// handler runs: beforeExit is called when Qt reports a broken display connection, X11's or
// Wayland's, just before the process ends. Plain POSIX work only; it may run on Qt's Wayland
// event thread.
void watchForDisplayLoss(void (*beforeExit)());
// Qt 6.4's Wayland display can hang for good as the application ends (its event thread stuck
// in wl_display_read_events, which ~QWaylandDisplay waits for), most often right after a
// click on its own decoration's close button. True while the application runs on Wayland.
bool displayTeardownMayHang();

// Ends the process with status at once: standard output and error flushed, no destructors and
// no exit handlers, so nothing waits on the display.
[[noreturn]] void endProcess(int status);
