#pragma once
// What must hold of the saved game record at every moment of play, checked after every step
// of a player: the level, the uses left, the ranks and the money in range; the money never
// lower than before except by a purchase; the month counter never going back; and every
// flush read back whole by a fresh save object on the same folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ravu {

class Record;
class Tables;

class RecordWatch {
  public:
    explicit RecordWatch(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // With the price table, a rank that rose since the last check allows the money to fall
    // by the prices of the ranks bought.
    void usePrices(const Tables* tables) { tables_ = tables; }
    // A new process: the running record is the one just loaded, so the flush counter may
    // start from what the folder held.
    void newProcess() { lastIterator_ = -1; }
    // Another saved game altogether: nothing before it counts.
    void forget() {
        first_ = true;
        lastIterator_ = -1;
    }
    // Checks `data` (the running game's record); returns what is wrong, empty when all holds.
    // When the record has been flushed since the last check, a fresh save object loads the
    // folder and must read exactly `data`.
    std::vector<std::string> check(const Record& data);

    // A copy of the record has just reached the folder (every flush says so through the
    // storage ports): a fresh save object must read exactly `data` now. What is wrong comes
    // with the next check; from the first call on, check() reads nothing back itself.
    void copyWritten(const Record& data);

    // Loads a copy of the folder with a fresh save object apart from the running game's and
    // compares with `expected`; empty when equal.
    static std::string freshLoadDiffers(const std::filesystem::path& folder,
                                        const Record& expected);

    int checks() const { return checks_; }
    int flushesRead() const { return flushesRead_; }
    // Every fresh load of a flush, off for long runs that sample instead (every n-th flush).
    void readFlushesEvery(int n) { every_ = n < 1 ? 1 : n; }

  private:
    std::filesystem::path folder_;
    bool first_ = true;
    double lastMoney_ = 0;
    std::int64_t lastMonth_ = 0;
    const Tables* tables_ = nullptr;
    int ranks_[5][13] = {};
    std::int64_t lastIterator_ = -1;
    int checks_ = 0;
    int flushesRead_ = 0;
    int flushesSeen_ = 0;
    int every_ = 1;
    bool tapped_ = false;
    std::vector<std::string> pending_;
};

}  // namespace ravu
