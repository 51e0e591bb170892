#include "shell/SettleCheck.h"

namespace ravu {

void SettleCheck::begin(int fps_, int64_t nowMs) {
    fps = fps_;
    fpsCnt = 0;
    fpsCheckTime = nowMs;
    running = true;
}

SettleCheck::Step SettleCheck::frame(int64_t nowMs, bool gateHolds) {
    if (!running) return Step::Waiting;
    fpsCnt += 1;
    // A real-number comparison: at 24 frames per second 9.6, so the tenth frame passes.
    if (!gateHolds && static_cast<double>(fpsCnt) < fps / 2.0 * 0.8) return Step::Waiting;
    if (gateHolds || nowMs - fpsCheckTime <= WINDOW_MS) return Step::Settled;
    fpsCnt = 0;
    fpsCheckTime = nowMs;
    return Step::Waiting;
}

}  // namespace ravu
