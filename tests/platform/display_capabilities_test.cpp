/*
 * Checks which window abilities are reported for a display. Each row hands forX11 plain facts
 * about an X server and its screen names, so no server has to run, and compares the answers. A
 * separate test covers forOther, where everything is refused.
 */
#include "platform/DisplayCapabilities.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct CapabilityCase {
    const char* name;
    DisplayCapabilities::X11Facts facts;
    QStringList screens;
    bool keepAbove;
    bool copyDesktop;
    bool xwayland;
};

std::ostream& operator<<(std::ostream& out, const CapabilityCase& c) {
    return out << c.name;
}

class DisplayCapabilitiesTest : public testing::TestWithParam<CapabilityCase> {};

TEST_P(DisplayCapabilitiesTest, FollowTheServer) {
    const CapabilityCase& c = GetParam();
    const DisplayCapabilities capabilities = DisplayCapabilities::forX11(c.facts, c.screens);
    EXPECT_EQ(capabilities.canKeepAbove(), c.keepAbove);
    EXPECT_EQ(capabilities.canCopyDesktop(), c.copyDesktop);
    EXPECT_EQ(capabilities.isXWayland(), c.xwayland);
    // These two have no column of their own: the window manager fact passes straight through, and
    // the place can be reported in every X11 row.
    EXPECT_EQ(capabilities.hasWindowManager(), c.facts.windowManager);
    EXPECT_TRUE(capabilities.canReportPlace());
}

// Keeping above follows the second flag alone. XWayland is recognised by the third flag or by a
// screen name starting with XWAYLAND in capitals, on the first screen or a later one, and it is
// what rules out copying the desktop.
INSTANTIATE_TEST_SUITE_P(
    Servers, DisplayCapabilitiesTest,
    testing::Values(
        CapabilityCase{"XvfbAlone", {false, false, false}, {"screen"}, false, true, false},
        CapabilityCase{"XvfbWithOpenbox", {true, true, false}, {"screen"}, true, true, false},
        CapabilityCase{"WestonXWayland", {true, false, false}, {"XWAYLAND0"}, false, false, true},
        CapabilityCase{"XWaylandOnItsSecondScreen",
                       {true, true, false},
                       {"DP-1", "XWAYLAND1"},
                       true,
                       false,
                       true},
        CapabilityCase{"XWaylandExtension", {true, true, true}, {"DP-1"}, true, false, true},
        CapabilityCase{
            "NameThatOnlyLooksAlike", {false, false, false}, {"xwayland0"}, false, true, false}),
    [](const testing::TestParamInfo<CapabilityCase>& info) {
        return std::string(info.param.name);
    });

// The table's tests run as Servers/DisplayCapabilitiesTest, so this plain test can share the suite
// name.
TEST(DisplayCapabilitiesTest, WaylandOffersNone) {
    const DisplayCapabilities capabilities = DisplayCapabilities::forOther();
    EXPECT_FALSE(capabilities.canKeepAbove());
    EXPECT_FALSE(capabilities.canReportPlace());
    EXPECT_FALSE(capabilities.canCopyDesktop());
    EXPECT_FALSE(capabilities.isXWayland());
    EXPECT_FALSE(capabilities.hasWindowManager());
}

} // namespace
