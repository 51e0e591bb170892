#include "shell/SettleCheck.h"

#include <gtest/gtest.h>

namespace ravu {
namespace {

// Steps frames at a fixed interval; returns the frame number that settled, or 0.
int framesUntilSettled(SettleCheck& check, int64_t intervalMs, int maxFrames) {
    for (int k = 1; k <= maxFrames; ++k) {
        if (check.frame(k * intervalMs, false) == SettleCheck::Step::Settled) return k;
    }
    return 0;
}

TEST(SettleCheck, SettlesOnTheTenthFrameWhenTheyArriveWithinHalfASecond) {
    // 24 fps nominal: 0.4 x 24 = 9.6 frames, so ten frames by 500 ms (20 fps) is enough.
    SettleCheck check;
    check.begin(24, 0);
    EXPECT_EQ(framesUntilSettled(check, 50, 100), 10);
}

TEST(SettleCheck, ASlowDeviceNeverSettlesAndKeepsRestartingItsWindow) {
    // 19 fps is below 80 %: the tenth frame always comes too late.
    SettleCheck check;
    check.begin(24, 0);
    int64_t lastWindow = check.fpsCheckTime;
    int restarts = 0;
    for (int k = 1; k <= 2000; ++k) {
        ASSERT_EQ(check.frame(k * 53, false), SettleCheck::Step::Waiting) << "frame " << k;
        if (check.fpsCheckTime != lastWindow) {
            EXPECT_EQ(check.fpsCnt, 0);
            EXPECT_GT(check.fpsCheckTime - lastWindow, SettleCheck::WINDOW_MS);
            lastWindow = check.fpsCheckTime;
            ++restarts;
        }
    }
    EXPECT_GT(restarts, 150);
}

TEST(SettleCheck, ARecoveredDeviceSettlesInALaterWindow) {
    SettleCheck check;
    check.begin(24, 0);
    int64_t t = 0;
    for (int k = 0; k < 30; ++k)
        ASSERT_EQ(check.frame(t += 120, false), SettleCheck::Step::Waiting);
    int settledAfter = 0;
    for (int k = 1; k <= 40 && !settledAfter; ++k) {
        if (check.frame(t += 41, false) == SettleCheck::Step::Settled) settledAfter = k;
    }
    // The window that was open when the device recovered may still run out; the next one holds.
    EXPECT_GT(settledAfter, 0);
    EXPECT_LE(settledAfter, 21);
}

TEST(SettleCheck, TheFrameCountFollowsTheNominalRate) {
    SettleCheck check;
    check.begin(60, 0);  // 24 frames needed
    EXPECT_EQ(framesUntilSettled(check, 20, 100), 24);
}

TEST(SettleCheck, AHoldingGatePassesOverFramesAndTimeAndAFinishedCheckStaysQuiet) {
    SettleCheck check;
    check.begin(24, 0);
    EXPECT_EQ(check.frame(9000, true), SettleCheck::Step::Settled);
    check.finish();
    EXPECT_EQ(check.frame(9010, true), SettleCheck::Step::Waiting);
}

}  // namespace
}  // namespace ravu
