#pragma once

#include <string>
#include <vector>

namespace ravu {

class Record;

// What start-up does to the saved game record before any scene reads it: every key the game
// relies on gets its starting value, and every key is brought to its kind and range, so that
// no later code meets a value an older or damaged save may hold (NaN money that buys
// everything for nothing, a rank of 9, a month history two entries short).
class RecordDefaults {
  public:
    // A key that is absent or null gets its starting value, unless the game reads its absence
    // as 0 (growExp, play_jikan, the first-start and registration flags); nowMs stamps a fresh
    // lastTimeStamp. A present key is brought to its kind: a text that reads as a number counts
    // as that number; what is no finite number takes the starting value; a whole-number key
    // loses its fraction; a number outside its range goes to the nearest end (uses left and
    // the sound setting to their starting value instead); an array takes its length, its
    // missing or broken entries and its entry 0 from the starting value. The caller flushes.
    static void fill(Record& data, double nowMs);
    // What fill would change, one line a key; empty when the record is in shape.
    static std::vector<std::string> misshapen(const Record& data);
};

}  // namespace ravu
