/*
 * Pins down the plain conversions behind portal colour picking: how a parent window is named,
 * which object path a request gets, and how three fractions become one packed colour. The tests
 * compare fixed inputs with fixed results and share no state, so they can run in whatever order.
 * The table loops stream the row's values into the failure message to show which row broke.
 */
#include "platform/PortalColorPicker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PortalParentWindow, X11GetsItsWindowIdInHexadecimalElseNothing) {
    struct Case {
        DisplayBackend backend;
        quintptr id;
        const char* parent;
    };
    const Case cases[] = {
        {DisplayBackend::X11, 0x2a00007, "x11:2a00007"},   {DisplayBackend::X11, 0x1, "x11:1"},
        {DisplayBackend::X11, 0xffffffff, "x11:ffffffff"}, {DisplayBackend::X11, 0, ""},
        {DisplayBackend::Wayland, 0x2a00007, ""},          {DisplayBackend::Other, 0x2a00007, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(portalParentWindow(c.backend, c.id).toStdString(), c.parent)
            << int(c.backend) << ' ' << c.id;
    }
}

TEST(PortalRequestPath, FollowsTheCallersUniqueName) {
    // The leading colon goes and the dot becomes an underscore, as an object path element admits
    // only letters, digits and underscores: ":1.42" gives "1_42".
    EXPECT_EQ(portalRequestPath(u":1.42", u"tintwell1").toStdString(),
              "/org/freedesktop/portal/desktop/request/1_42/tintwell1");
    EXPECT_EQ(portalRequestPath(u":12.3456", u"t").toStdString(),
              "/org/freedesktop/portal/desktop/request/12_3456/t");
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ColourFromUnitRgb, RoundsEachChannel) {
    struct Case {
        double red;
        double green;
        double blue;
        int32_t colour;
    };
    // Red lands in the lowest byte: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, or 0x33, 0x66
    // and 0x99, packed as 0x996633.
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0x000000},
        {1.0, 1.0, 1.0, 0xFFFFFF},
        {-0.0, 0.0, 0.0, 0x000000},
        {0.2, 0.4, 0.6, 0x996633},
        {0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 0x563412},
        // Just under and over a half step: rounded, not truncated.
        {0.4 / 255, 0.6 / 255, 254.6 / 255, 0xFF0100},
        {std::nextafter(1.0, 0.0), std::numeric_limits<double>::denorm_min(), 0.5, 0x8000FF},
    };
    for (const Case& c : cases) {
        const auto colour = colourFromUnitRgb(c.red, c.green, c.blue);
        ASSERT_TRUE(colour.has_value()) << c.red << ' ' << c.green << ' ' << c.blue;
        EXPECT_EQ(*colour, c.colour) << c.red << ' ' << c.green << ' ' << c.blue;
    }
}

TEST(ColourFromUnitRgb, RefusesWhatIsNotAFraction) {
    // The range holds before rounding: -1e-300 and the next double above 1.0 would round to 0 and
    // 255, yet both are refused.
    const double bad[] = {kNaN, -kNaN, kInfinity, -kInfinity, -1e-300, std::nextafter(1.0, 2.0),
                          1.5,  -1.0,  255.0};
    for (const double value : bad) {
        EXPECT_FALSE(colourFromUnitRgb(value, 0.5, 0.5).has_value()) << value;
        EXPECT_FALSE(colourFromUnitRgb(0.5, value, 0.5).has_value()) << value;
        EXPECT_FALSE(colourFromUnitRgb(0.5, 0.5, value).has_value()) << value;
    }
}

} // namespace
