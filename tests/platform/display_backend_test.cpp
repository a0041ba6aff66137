#include "platform/DisplayBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DisplayBackend, FollowsTheQtPlatformsName) {
    const struct {
        const char* name;
        DisplayBackend backend;
    } cases[] = {
        {"xcb", DisplayBackend::X11},
        {"wayland", DisplayBackend::Wayland},
        {"wayland-egl", DisplayBackend::Wayland},
        {"wayland-xcomposite-glx", DisplayBackend::Wayland},
        {"offscreen", DisplayBackend::Other},
        {"minimal", DisplayBackend::Other},
        {"vnc", DisplayBackend::Other},
        {"eglfs", DisplayBackend::Other},
        // Only Qt's own names count; none of these is one.
        {"", DisplayBackend::Other},
        {"xcbfake", DisplayBackend::Other},
        {"Wayland", DisplayBackend::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayBackendOf(c.name), c.backend) << '"' << c.name << '"';
    }
}

TEST(DisplayBackend, NoneRunsBeforeTheApplication) {
    EXPECT_EQ(runningBackend(), DisplayBackend::Other);
}

} // namespace
