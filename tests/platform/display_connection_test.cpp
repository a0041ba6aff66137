#include "platform/DisplayConnection.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    DisplayBackend backend;
    const char* x11Display;
    const char* waylandDisplay;
    std::optional<std::string> key;
};

// The same X server under its different names is one display; another server, another host
// or another Wayland socket is another; platforms without a shared display have none.
const KeyCase kKeyCases[] = {
    {DisplayBackend::X11, ":0", "", "x11-0"},
    {DisplayBackend::X11, ":0.0", "", "x11-0"},
    {DisplayBackend::X11, ":0.1", "", "x11-0"},
    {DisplayBackend::X11, "unix:0", "", "x11-0"},
    {DisplayBackend::X11, "unix:0.0", "", "x11-0"},
    {DisplayBackend::X11, "unix/:0", "", "x11-0"},
    {DisplayBackend::X11, ":00", "", "x11-0"},
    {DisplayBackend::X11, ":1", "", "x11-1"},
    {DisplayBackend::X11, ":10.0", "", "x11-10"},
    {DisplayBackend::X11, "localhost:10.0", "", "x11-localhost-10"},
    {DisplayBackend::X11, "remote.example:2", "", "x11-remote.example-2"},
    {DisplayBackend::X11, "[::1]:0", "", "x11-%5B%3A%3A1%5D-0"},
    {DisplayBackend::X11, "/tmp/.X11-unix/X0", "", "x11-%2Ftmp%2F.X11-unix%2FX0"},
    {DisplayBackend::X11, "nonsense", "", "x11-nonsense"},
    {DisplayBackend::X11, ":x", "", "x11-%3Ax"},
    {DisplayBackend::Wayland, ":0", "wayland-1", "wayland-wayland-1"},
    {DisplayBackend::Wayland, "", "", "wayland-wayland-0"},
    {DisplayBackend::Wayland, "", "/run/user/1000/wayland-0",
     "wayland-%2Frun%2Fuser%2F1000%2Fwayland-0"},
    {DisplayBackend::Other, ":0", "wayland-0", std::nullopt},
};

TEST(DisplayInstanceKey, NamesTheDisplayTheWindowShowsOn) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE("backend " + std::to_string(int(c.backend)) + " DISPLAY=" + c.x11Display +
                     " WAYLAND_DISPLAY=" + c.waylandDisplay);
        EXPECT_EQ(displayInstanceKey(c.backend, {"", c.x11Display, c.waylandDisplay}), c.key);
    }
}

TEST(DisplayInstanceKey, LongNamesStayShortAndDistinct) {
    const std::string host(200, 'h');
    const auto first = displayInstanceKey(DisplayBackend::X11, {"", host + "1:0", ""});
    const auto second = displayInstanceKey(DisplayBackend::X11, {"", host + "2:0", ""});
    ASSERT_TRUE(first && second);
    EXPECT_LE(first->size(), 48u);
    EXPECT_EQ(first->rfind("x11-", 0), 0u);
    EXPECT_NE(*first, *second);
}

TEST(NoDisplayMessage, SaysWhichDisplayCouldNotBeHad) {
    const struct {
        DisplayRequest request;
        const char* message;
    } cases[] = {
        {{"", "", ""}, "tintwell: no display to open (DISPLAY is not set)"},
        {{"xcb", "", ""}, "tintwell: no display to open (DISPLAY is not set)"},
        {{"", ":999", ""}, "tintwell: cannot open display \":999\""},
        {{"xcb:nograb", "nonsense", ""}, "tintwell: cannot open display \"nonsense\""},
        {{"wayland", ":0", ""}, "tintwell: cannot connect to Wayland display \"wayland-0\""},
        {{"wayland;xcb", "", "w-9"}, "tintwell: cannot connect to Wayland display \"w-9\""},
        {{"eglfs", ":0", ""}, "tintwell: cannot start the display platform \"eglfs\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noDisplayMessage(c.request), c.message);
    }
}

// Arguments as main() gets them: writable and ending in a null pointer.
struct Argv {
    explicit Argv(std::vector<std::string> words) : storage(std::move(words)) {
        for (std::string& word : storage) {
            pointers.push_back(word.data());
        }
        pointers.push_back(nullptr);
    }
    int argc() const { return int(storage.size()); }
    char** argv() { return pointers.data(); }
    std::vector<std::string> storage;
    std::vector<char*> pointers;
};

TEST(QtArguments, QtSeesNothingAfterTheEndOfOptions) {
    const struct {
        std::vector<std::string> words;
        int count;
        const char* display;
        const char* platform;
    } cases[] = {
        {{"tintwell"}, 1, "", ""},
        {{"tintwell", "/pas"}, 2, "", ""},
        {{"tintwell", "-display", ":3", "/pas"}, 4, ":3", ""},
        {{"tintwell", "--display", ":3", "-display", ":4"}, 5, ":4", ""},
        {{"tintwell", "-platform", "offscreen"}, 3, "", "offscreen"},
        {{"tintwell", "--platform", "offscreen"}, 3, "", "offscreen"},
        {{"tintwell", "--", "-display", ":4", "-platform", "offscreen"}, 1, "", ""},
        {{"tintwell", "-display", ":3", "--", "-display", ":4"}, 3, ":3", ""},
        {{"tintwell", "-display"}, 2, "", ""},
        {{"tintwell", "--", "--"}, 1, "", ""},
    };
    for (const auto& c : cases) {
        Argv argv(c.words);
        QtArguments arguments(argv.argc(), argv.argv());
        SCOPED_TRACE(testing::PrintToString(c.words));
        EXPECT_EQ(arguments.count(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(arguments.values()[i], argv.argv()[i]);
        }
        EXPECT_EQ(arguments.values()[c.count], nullptr);
        EXPECT_EQ(arguments.displayOption(), c.display);
        EXPECT_EQ(arguments.platformOption(), c.platform);
    }
}

TEST(DisplayRequest, OptionsComeBeforeTheEnvironment) {
    ::setenv("DISPLAY", ":7", 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("WAYLAND_DISPLAY", "wayland-5", 1);
    Argv plain({"tintwell"});
    const DisplayRequest fromEnvironment = displayRequest(QtArguments(plain.argc(), plain.argv()));
    EXPECT_EQ(fromEnvironment.x11Display, ":7");
    EXPECT_EQ(fromEnvironment.platform, "xcb");
    EXPECT_EQ(fromEnvironment.waylandDisplay, "wayland-5");

    Argv options({"tintwell", "-display", ":8", "-platform", "offscreen"});
    const DisplayRequest fromOptions = displayRequest(QtArguments(options.argc(), options.argv()));
    EXPECT_EQ(fromOptions.x11Display, ":8");
    EXPECT_EQ(fromOptions.platform, "offscreen");
}

int displayLosses = 0;
void countDisplayLoss() {
    ++displayLosses;
}

// Qt's own words when a connection breaks: the Wayland platform _exits right after them.
TEST(DisplayLossWatch, ActsOnQtsBrokenConnectionWarningsOnly) {
    watchForDisplayLoss(&countDisplayLoss);
    testing::internal::CaptureStderr();
    qWarning("The Wayland connection broke. Did the Wayland compositor die?");
    qWarning("The Wayland connection experienced a fatal error: Broken pipe");
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    qWarning("A Wayland connection broke somewhere else");
    qInfo("The Wayland connection broke. Did the Wayland compositor die?");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(displayLosses, 3);
    // The messages still reach the terminal.
    EXPECT_NE(printed.find("Did the Wayland compositor die?"), std::string::npos) << printed;
    EXPECT_NE(printed.find("somewhere else"), std::string::npos) << printed;
}

} // namespace
