#pragma once

#include <cstdint>

namespace ravu {

class Record;

// What start-up does to the saved game record before any scene reads it: every key the game
// relies on gets its starting value, and the values an older or damaged save may hold that
// would break play are put right.
class RecordDefaults {
  public:
    // The starting values (a key that is absent or null gets one; growLv and boxLv also when
    // 0, money also when negative, totalMoney also when 0 or below). nowMs stamps a fresh
    // lastTimeStamp. The caller flushes.
    static void fill(Record& data, double nowMs);
    // A negative uses-left counter would never reach the month's end: back to 4. Returns
    // whether it changed, since that one is stored at once. A negative month counter becomes 1
    // and waits for the next flush.
    static bool repairMonths(Record& data);
};

}  // namespace ravu
