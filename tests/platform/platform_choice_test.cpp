/*
 * Feeds choosePlatform a table of environments and checks both the platform string it returns and
 * whether it asked if the X display answers. Each row goes through one parameterised test, whose
 * callback notes that it was called and hands back the row's answer. A separate test calls
 * x11DisplayAnswers itself with DISPLAY changed for the length of the call.
 */
#include "platform/PlatformChoice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct ChoiceCase {
    const char* name;
    PlatformEnvironment environment;
    // What the callback returns. Rows that must not ask still set it, as in WaylandOnly, where
    // true must not add xcb to the choice.
    bool displayAnswers;
    std::optional<std::string> expected;
    // True only in the two rows where the first field is empty and both displays are set.
    bool asksDisplay;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) {
    return out << c.name;
}

class PlatformChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PlatformChoiceTest, FollowsTheRule) {
    const ChoiceCase& c = GetParam();
    bool asked = false;
    const std::optional<std::string> choice = choosePlatform(c.environment, [&] {
        asked = true;
        return c.displayAnswers;
    });
    EXPECT_EQ(choice, c.expected);
    EXPECT_EQ(asked, c.asksDisplay);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, PlatformChoiceTest,
    testing::Values(
        ChoiceCase{"XWaylandAnswers", {"", "wayland-0", ":0"}, true, "xcb;wayland", true},
        ChoiceCase{"XWaylandSilent", {"", "wayland-0", ":0"}, false, "wayland", true},
        ChoiceCase{"WaylandOnly", {"", "wayland-0", ""}, true, "wayland", false},
        ChoiceCase{"X11Session", {"", "", ":0"}, true, std::nullopt, false},
        ChoiceCase{"NoDisplayAtAll", {"", "", ""}, true, std::nullopt, false},
        ChoiceCase{"UserChoseWayland", {"wayland", "wayland-0", ":0"}, true, std::nullopt, false},
        ChoiceCase{"UserChoseX11", {"xcb", "wayland-0", ""}, false, std::nullopt, false},
        ChoiceCase{"UserChoseOffscreen", {"offscreen", "", ""}, false, std::nullopt, false}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A display that cannot be reached answers no at once rather than at the limit.
TEST(X11DisplayAnswersTest, NoServerAnswersNoAtOnce) {
    const char* saved = std::getenv("DISPLAY");
    // Copied because setenv may invalidate what getenv returned; afterwards saved only tells
    // whether the variable was set.
    const std::string previous = saved ? saved : "";
    ::setenv("DISPLAY", ":32767", 1);
    const auto start = std::chrono::steady_clock::now();
    const bool answers = x11DisplayAnswers(std::chrono::milliseconds(5000));
    const auto took = std::chrono::steady_clock::now() - start;
    if (saved) {
        ::setenv("DISPLAY", previous.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
    EXPECT_FALSE(answers);
    // Below the 5000 ms passed in, so a call that merely waits out its limit fails here.
    EXPECT_LT(took, std::chrono::milliseconds(4000));
}

} // namespace
