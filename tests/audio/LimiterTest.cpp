#include <gtest/gtest.h>

#include <cmath>

#include "tools/soundgen/Limiter.h"

namespace ravu::soundgen {
namespace {

constexpr size_t kRate = Pcm::kRate;

// A quiet hum with one loud knock at `knockAt`.
Pcm humWithAKnock(size_t frames, size_t knockAt) {
    Pcm pcm;
    pcm.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        float hum = 0.1f * std::sin(2 * 3.14159265f * 220.0f * i / kRate);
        float knock = i >= knockAt && i < knockAt + kRate / 100 ? (i % 2 ? 1.0f : -1.0f) : 0.0f;
        pcm.left[i] = pcm.right[i] = hum + knock;
    }
    return pcm;
}

float peakNear(const Pcm& pcm, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(pcm.left[i]));
    return peak;
}

TEST(LimiterTest, RaisesTheMixAndTurnsDownOnlyThePeaks) {
    Pcm pcm = humWithAKnock(kRate, kRate / 2);
    // The knock's peak is driven to twice full scale, the hum with it.
    const float hum = 2 * 0.1f / peakNear(pcm, 0, kRate);
    Limiter(6.0206).apply(pcm, false);
    EXPECT_LE(peakNear(pcm, 0, kRate), 1.0f + 1e-6f);
    EXPECT_NEAR(peakNear(pcm, kRate / 10, kRate / 5), hum, 0.002f);
    // The gain is already down when the knock arrives, and back up a while after.
    EXPECT_LT(peakNear(pcm, kRate / 2 - kRate / 1000, kRate / 2), 0.8f * hum);
    EXPECT_NEAR(peakNear(pcm, kRate * 9 / 10, kRate), hum, 0.002f);
}

TEST(LimiterTest, ALoopedSoundLooksAheadAcrossItsEnd) {
    // The knock opens the loop, so the last frames before it are turned down already.
    Pcm looped = humWithAKnock(kRate, 0), once = looped;
    const float hum = 2 * 0.1f / peakNear(once, 0, kRate);
    Limiter(6.0206).apply(looped, true);
    Limiter(6.0206).apply(once, false);
    EXPECT_LE(peakNear(looped, 0, kRate), 1.0f + 1e-6f);
    EXPECT_LT(peakNear(looped, kRate - kRate / 1000, kRate), 0.8f * hum);
    EXPECT_NEAR(peakNear(once, kRate - kRate / 1000, kRate), hum, 0.01f);
}

}  // namespace
}  // namespace ravu::soundgen
