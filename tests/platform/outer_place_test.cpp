#include "platform/OuterPlace.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct PlaceCase {
    const char* name;
    std::optional<QPoint> requested;
    std::optional<RootPlace> settled;
    RootPlace now;
    QPoint outer;
};

std::ostream& operator<<(std::ostream& out, const PlaceCase& c) {
    return out << c.name;
}

class OuterPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(OuterPlaceTest, GivesTheCornerThatRestoresThePlace) {
    const PlaceCase& c = GetParam();
    OuterPlace place;
    if (c.requested) {
        place.requested(*c.requested);
    }
    if (c.settled) {
        place.settled(*c.settled);
    }
    EXPECT_EQ(place.outer(c.now), c.outer);
}

const QMargins kOpenbox(1, 23, 1, 5);

// Weston's XWayland manager: asked for 300,200 it puts the client at 306,227.
INSTANTIATE_TEST_SUITE_P(
    WindowManagers, OuterPlaceTest,
    testing::Values(
        PlaceCase{
            "NoManager", QPoint(300, 200), RootPlace{{300, 200}, {}}, {{450, 120}, {}}, {450, 120}},
        PlaceCase{"ExtentsFromTheManager",
                  QPoint(300, 200),
                  RootPlace{{301, 223}, kOpenbox},
                  {{401, 323}, kOpenbox},
                  {400, 300}},
        PlaceCase{"ExtentsWithoutSettling",
                  std::nullopt,
                  std::nullopt,
                  {{401, 323}, kOpenbox},
                  {400, 300}},
        PlaceCase{"FrameLearntFromThePlacing",
                  QPoint(300, 200),
                  RootPlace{{306, 227}, {}},
                  {{406, 327}, {}},
                  {400, 300}},
        PlaceCase{"MovedOffTheScreen",
                  QPoint(300, 200),
                  RootPlace{{306, 227}, {}},
                  {{-94, -73}, {}},
                  {-100, -100}},
        PlaceCase{"NothingLearntWithoutARequest",
                  std::nullopt,
                  RootPlace{{306, 227}, {}},
                  {{406, 327}, {}},
                  {406, 327}},
        // A manager that placed the window elsewhere says nothing about its frame.
        PlaceCase{"PlacedElsewhere",
                  QPoint(0, 0),
                  RootPlace{{512, 300}, {}},
                  {{512, 300}, {}},
                  {512, 300}},
        PlaceCase{"PlacedLeftOfTheRequest",
                  QPoint(300, 200),
                  RootPlace{{290, 227}, {}},
                  {{290, 227}, {}},
                  {290, 227}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
