#include <gtest/gtest.h>

#include "hosts/desktop/SleepGap.h"

namespace rt {
namespace {

TEST(SleepGap, ReportsOnlyLongGapsWhileActive) {
    struct Step {
        std::int64_t now;
        bool active;
        bool gap;
    };
    const Step steps[] = {
        {0, true, false},       // the first loop has nothing to compare with
        {40, true, false},      //
        {5040, true, false},    // exactly the limit is not more than it
        {11000, true, true},    // the machine slept
        {11040, true, false},   //
        {11100, false, false},  // deactivated: the absence is already counted
        {60000, false, false},  //
        {60040, true, false},   // back: no gap across the deactivation
        {70000, true, true},    //
    };
    SleepGap g;
    for (const Step& s : steps) EXPECT_EQ(g.check(s.now, s.active), s.gap) << "at " << s.now;
}

}  // namespace
}  // namespace rt
