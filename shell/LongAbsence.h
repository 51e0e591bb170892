#pragma once

#include <cstdint>

namespace ravu {

// A return to the game after a quarter of an hour or more starts again at the title screen
// (after the money earned while away has been credited).
class LongAbsence {
  public:
    static constexpr int64_t SECONDS = 900;

    // lastAppData: the stored time of the last deactivation in whole seconds since the Unix
    // epoch; 0 (never stored) turns the rule off.
    static bool isLong(int lastAppData, int64_t nowWallMs) {
        if (lastAppData == 0) return false;
        return nowWallMs / 1000 - lastAppData >= SECONDS;
    }
};

}  // namespace ravu
