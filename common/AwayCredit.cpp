/*
 * Turns the time since the last stamp into a money credit.
 */
#include "common/AwayCredit.h"

#include <algorithm>
#include <cmath>

namespace ravu {

double awayCredit(double lastTimeStampMs, double nowMs, double addCoin) {
    const double seconds = std::trunc((nowMs - lastTimeStampMs) / 1000);
    if (seconds <= 0) return 0;
    // 25 seconds give ceil(2.5) = 3 payments of addCoin.
    return std::ceil(std::min(seconds, AWAY_SECONDS_MAX) / 10) * addCoin;
}

}  // namespace ravu
