#pragma once
// Money earned while the game was away: the money speed once per started ten seconds (a
// tenth of the rate in play), for at most ten hours.

namespace ravu {

// Time away counts for at most ten hours.
inline constexpr double AWAY_SECONDS_MAX = 60 * 60 * 10;

// From the record's stamp to now, both in milliseconds since 1970. A clock set back earns
// nothing and takes nothing away.
double awayCredit(double lastTimeStampMs, double nowMs, double addCoin);

}  // namespace ravu
