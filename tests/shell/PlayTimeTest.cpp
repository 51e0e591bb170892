#include "shell/PlayTime.h"

#include <gtest/gtest.h>

namespace ravu {
namespace {

TEST(PlayTime, TwentyFiveFramesMakeASecond) {
    PlayTime t;
    for (int k = 0; k < 24; ++k) t.play_jikan();
    EXPECT_EQ(t.takeSeconds(), 0);
    t.play_jikan();
    EXPECT_EQ(t.takeSeconds(), 1);
    // Taking the seconds leaves the frames of the second under way alone.
    for (int k = 0; k < 25 * 3 + 10; ++k) t.play_jikan();
    EXPECT_EQ(t.takeSeconds(), 3);
    EXPECT_EQ(t.frmCnt, 10);
    EXPECT_EQ(t.takeSeconds(), 0);
}

}  // namespace
}  // namespace ravu
