// The money earned while away, at the moments the rule turns on.
#include "common/AwayCredit.h"

#include <gtest/gtest.h>

namespace ravu {
namespace {

TEST(AwayCredit, OnceEveryStartedTenSecondsForAtMostTenHours) {
    constexpr double kNow = 1'700'000'000'000.0;
    const struct {
        double awayMs;
        double units;
    } cases[] = {
        {0, 0},
        {999, 0},    // under a second: nothing started
        {1'000, 1},  // one second starts the first ten
        {5'000, 1},
        {10'000, 1},
        {10'999, 1},  // the part second is cut off
        {11'000, 2},
        {36'000'000, 3'600},        // ten hours
        {2 * 86'400'000.0, 3'600},  // two days count as ten hours
        {-60'000, 0},               // a clock set back earns nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(awayCredit(kNow - c.awayMs, kNow, 7), c.units * 7) << c.awayMs;
}

}  // namespace
}  // namespace ravu
