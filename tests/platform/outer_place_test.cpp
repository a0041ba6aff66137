#include "platform/OuterPlace.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

const QSize kClient(136, 547);
const QMargins kOpenbox(1, 20, 1, 1);

// A client that stands alone on the root.
RootPlace alone(QPoint client) {
    return {client, kClient, std::nullopt, QRect(client, kClient)};
}

// A client in openbox's frame, which has no shadow and says what it is.
RootPlace inOpenbox(QPoint client) {
    return {client, kClient, kOpenbox, QRect(client, kClient).marginsAdded(kOpenbox)};
}

// A client in weston's XWayland frame: 6 pixels round it, 27 above, and an invisible 32-pixel
// shadow round that, all unsaid.
RootPlace inWeston(QPoint client, int shadow = 32) {
    const QMargins frame(6 + shadow, 27 + shadow, 6 + shadow, 6 + shadow);
    return {client, kClient, std::nullopt, QRect(client, kClient).marginsAdded(frame)};
}

struct PlaceCase {
    const char* name;
    std::optional<QPoint> requested;
    std::optional<RootPlace> settled;
    RootPlace now;
    QPoint outer;
    std::optional<QMargins> frame;
};

std::ostream& operator<<(std::ostream& out, const PlaceCase& c) {
    return out << c.name;
}

class OuterPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(OuterPlaceTest, GivesTheCornerThatRestoresThePlaceAndTheFrame) {
    const PlaceCase& c = GetParam();
    OuterPlace place;
    if (c.requested) {
        place.requested(*c.requested);
    }
    if (c.settled) {
        place.settled(*c.settled);
    }
    EXPECT_EQ(place.outer(c.now), c.outer);
    EXPECT_EQ(place.frame(c.now), c.frame);
}

// Weston's XWayland manager, asked for 300,200, puts the client at 306,227.
INSTANTIATE_TEST_SUITE_P(
    WindowManagers, OuterPlaceTest,
    testing::Values(PlaceCase{"NoManager",
                              QPoint(300, 200),
                              alone({300, 200}),
                              alone({450, 120}),
                              {450, 120},
                              QMargins()},
                    PlaceCase{"ExtentsFromTheManager",
                              QPoint(300, 200),
                              inOpenbox({301, 220}),
                              inOpenbox({401, 320}),
                              {400, 300},
                              kOpenbox},
                    PlaceCase{"ExtentsWithoutSettling",
                              std::nullopt,
                              std::nullopt,
                              inOpenbox({401, 320}),
                              {400, 300},
                              kOpenbox},
                    PlaceCase{"FrameLearntFromThePlacing",
                              QPoint(300, 200),
                              inWeston({306, 227}),
                              inWeston({406, 327}),
                              {400, 300},
                              QMargins(6, 27, 6, 6)},
                    PlaceCase{"MovedOffTheScreen",
                              QPoint(300, 200),
                              inWeston({306, 227}),
                              inWeston({-94, -73}),
                              {-100, -100},
                              QMargins(6, 27, 6, 6)},
                    PlaceCase{"NothingLearntWithoutARequest",
                              std::nullopt,
                              inWeston({306, 227}),
                              inWeston({406, 327}),
                              {406, 327},
                              std::nullopt},
                    // A manager that placed the window elsewhere says nothing about its frame.
                    PlaceCase{"PlacedElsewhere",
                              QPoint(0, 0),
                              inWeston({512, 300}),
                              inWeston({512, 300}),
                              {512, 300},
                              std::nullopt},
                    // Weston's manager first holds its window at the root's corner.
                    PlaceCase{"NotYetPlaced",
                              QPoint(300, 200),
                              RootPlace{{38, 59}, kClient, std::nullopt, QRect(0, 0, 212, 644)},
                              inWeston({406, 327}),
                              {406, 327},
                              std::nullopt},
                    // One that moves windows without framing them has put it elsewhere.
                    PlaceCase{"MovedWithoutAFrame",
                              QPoint(300, 200),
                              alone({310, 230}),
                              alone({310, 230}),
                              {310, 230},
                              QMargins()},
                    PlaceCase{"PlacedLeftOfTheRequest",
                              QPoint(300, 200),
                              inWeston({290, 227}),
                              inWeston({290, 227}),
                              {290, 227},
                              std::nullopt},
                    // Right and bottom follow only from a margin that is the same on every side.
                    PlaceCase{
                        "UnevenShadow",
                        QPoint(300, 200),
                        inWeston({306, 227}, 20),
                        RootPlace{{306, 227}, kClient, std::nullopt, QRect(260, 180, 200, 600)},
                        {300, 200},
                        std::nullopt}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
