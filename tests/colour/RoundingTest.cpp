/*
 * Checks roundHalfEven against a table of inputs under each of the four floating-point rounding
 * modes, since its result must not depend on the mode the caller has set.
 */
#include "colour/Rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

TEST(RoundHalfEven, NearestWithHalvesToEvenInEveryRoundingMode) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Ties go to the even neighbour, so 17164.5 goes down and 13261.5 goes up. Values beyond
    // int32_t stop at its limits, and NaN gives 0.
    const struct {
        double in;
        int32_t out;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999999, 2},
        {2.5000001, 3},
        {-2.5000001, -3},
        {-0.0, 0},
        {17164.5, 17164},
        {13261.5, 13262},
        {1e300, kMax},
        {-1e300, kMin},
        {2147483647.4, kMax},
        {-2147483648.6, kMin},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), kMax},
    };
    // The mode outlives this test, so it is put back for whatever runs next.
    const int previous = std::fegetround();
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const auto& c : cases) {
            EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in << " in rounding mode " << mode;
        }
    }
    std::fesetround(previous);
}

} // namespace
