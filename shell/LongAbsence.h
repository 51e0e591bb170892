#pragma once

#include <cmath>
#include <cstdint>

namespace ravu {

// A return to the game after a quarter of an hour or more starts again at the title screen
// (after the money earned while away has been credited).
class LongAbsence {
  public:
    static constexpr int64_t SECONDS = 900;

    // lastAppData: the stored time of the last deactivation in whole seconds since the Unix
    // epoch, as the record holds it; 0 (never stored) or an unreadable value turns the rule
    // off. It is read wider than 32 bits, since these seconds pass 2^31 in January 2038.
    static bool isLong(double lastAppData, int64_t nowWallMs) {
        if (!std::isfinite(lastAppData)) return false;
        const double left = std::trunc(lastAppData);
        if (left == 0) return false;
        return static_cast<double>(nowWallMs / 1000) - left >= SECONDS;
    }
};

}  // namespace ravu
