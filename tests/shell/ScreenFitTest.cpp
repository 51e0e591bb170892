/*
 * Checks two small calculations with fixed inputs: the visible area for a screen's size and
 * system, and whether an absence was long. Neither test needs a running game.
 */
#include "shell/ScreenFit.h"

#include <gtest/gtest.h>

#include <ostream>

#include "shell/LongAbsence.h"

namespace ravu {
namespace {

struct Screen {
    int w, h;
    const char* os;
    int displayWidth, displaynHeight;
};

void PrintTo(const Screen& c, std::ostream* os) {
    *os << c.w << "x" << c.h << " " << c.os;
}

class ScreenFitCases : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenFitCases, ShowsMoreThanTheStageOnlyAlongTheLongerSide) {
    const Screen& c = GetParam();
    ScreenFit f = ScreenFit::fit(c.w, c.h, c.os);
    EXPECT_EQ(f.displayWidth, c.displayWidth) << c.w << "x" << c.h << " " << c.os;
    EXPECT_EQ(f.displaynHeight, c.displaynHeight) << c.w << "x" << c.h << " " << c.os;
}

// One side keeps the stage's size and the other grows, with fractions cut off: 960 x 768 / 1024 =
// 720 wide, 640 x 2532 / 1170 = 1385 high, 960 x 1920 / 1080 = 1706 wide. The Windows row and the
// empty screen get the plain 640 x 960.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenFitCases,
    ::testing::Values(Screen{640, 960, "Linux", 640, 960},       // exactly 2:3
                      Screen{1280, 1920, "iOS", 640, 960},       // 2:3 at twice the size
                      Screen{768, 1024, "iOS", 720, 960},        // 3:4, wider
                      Screen{1080, 1920, "Android", 640, 1137},  // 9:16, taller, truncated
                      Screen{1170, 2532, "iOS", 640, 1385},
                      Screen{1920, 1080, "Linux", 1706, 960},  // landscape window
                      Screen{768, 1024, "Windows 10", 640, 960}, Screen{0, 0, "Linux", 640, 960}));

TEST(LongAbsence, AQuarterOfAnHourOrMoreAwayCounts) {
    const int left = 1'700'000'000;
    // Leaving is given in seconds and returning in milliseconds. Widening comes before the
    // multiplication, as the product does not fit in an int.
    const int64_t leftMs = int64_t{left} * 1000;
    EXPECT_FALSE(LongAbsence::isLong(left, leftMs + 899'999));
    EXPECT_TRUE(LongAbsence::isLong(left, leftMs + 900'000));
    EXPECT_TRUE(LongAbsence::isLong(left, leftMs + 86'400'000));
    // Never sent to the background before: no rule.
    EXPECT_FALSE(LongAbsence::isLong(0, leftMs + 86'400'000));
}

}  // namespace
}  // namespace ravu
