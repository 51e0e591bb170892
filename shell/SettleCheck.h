#pragma once

#include <cstdint>

namespace ravu {

// Holds a freshly built scene back until the frame rate has recovered from the work of building
// it: at least 0.4 x fps frames (80 % of nominal over half a second) must arrive within one
// 500 ms window. A window that runs out starts a new one, so a device that never gets there keeps
// the scene behind its loading cover for as long as that lasts.
class SettleCheck {
  public:
    enum class Step {
        Waiting,  // not settled yet (or not checked any more)
        Settled,  // the frame rate holds; the scene may start unless the interstitial keeps it
    };

    static constexpr int64_t WINDOW_MS = 500;

    // Starts the first window at nowMs, for a stage running at fps frames per second.
    void begin(int fps, int64_t nowMs);
    // One display frame. While gateHolds (the interstitial is on screen) the frame and time
    // conditions are passed over and every frame reports Settled.
    Step frame(int64_t nowMs, bool gateHolds);
    // Stops the check for good (the scene has been started, or the switch was abandoned).
    void finish() { running = false; }

    bool running = false;
    int fps = 24;
    int fpsCnt = 0;
    int64_t fpsCheckTime = 0;
};

}  // namespace ravu
