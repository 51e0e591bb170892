#pragma once
// The scripted player: starts a new game, taps through the opening and the tutorial, and then
// plays by one plain strategy until the target level (and at level 50 the ending):
//
// - buy or rank up, while the money lasts, the item whose next rank adds the most experience
//   per use for its price (counting only what beats the best use so far);
// - drop the best item four times a day, closing every pop-up on the way;
// - after a day, when the next useful purchase would take longer than another day of play,
//   leave the game for the time away that earns it (at most ten hours); every third time the
//   game is closed instead and the next process starts after that time.
//
// The record checks run after every step (a tap or a frame). Everything the balance report
// needs is logged on the way.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Tables.h"
#include "tools/checks/GameRig.h"
#include "tools/checks/RecordWatch.h"

namespace ravu {

struct PlayLog {
    struct Level {
        int level = 1;
        int day = 1;
        long drops = 0;
        double playSeconds = 0;
        double awaySeconds = 0;
        double money = 0;
        double speed = 0;
    };
    struct Day {
        int day = 1;
        int level = 1;
        double money = 0;
        double speed = 0;
        double playSeconds = 0;
        double awaySeconds = 0;
    };
    struct Purchase {
        int day = 1;
        int level = 1;
        int genre = 1;
        int itemNo = 1;
        int rank = 1;  // the rank bought
        double price = 0;
        std::string name;
    };
    std::vector<Level> levels;
    std::vector<Day> days;
    std::vector<Purchase> purchases;
    long drops = 0;
    long frames = 0;
    double playSeconds = 0;
    double awaySeconds = 0;
    int absences = 0;
    int restarts = 0;
    bool endingSeen = false;
};

class Player {
  public:
    struct Options {
        int targetLevel = 50;
        int maxDays = 20000;
        int restartEvery = 3;  // every n-th absence is a closed game
        int readFlushesEvery = 1;
        // Test-only: called at the start of every day with the running game, to break it on
        // purpose and see the checks catch it.
        std::function<void(GameRig&, int day)> sabotage;
    };
    Player(GameRig& rig, const Options& options);
    ~Player() { rig_.onCopyWritten(nullptr); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays from a new game; true when the target was reached without a fault.
    bool play();

    // For rigs that reach one moment of the game (benchmarks): steps and closes pop-ups until
    // the field is free to play; opens an item's purchase pop-up in the shop.
    bool settleField() { return settle(); }
    void openShopItem(int genre, int itemNo) { openItem(genre, itemNo); }

    const PlayLog& log() const { return log_; }
    const std::vector<std::string>& faults() const { return faults_; }
    RecordWatch& watch() { return watch_; }

  private:
    struct Choice {
        int genre = 0, itemNo = 0, rank = 0;  // rank: the one bought, or the one used
        double price = 0;
        double exp = 0;
    };
    void playToTarget();
    const Tables& tables();
    void check(const char* after);
    void fault(const std::string& what);
    void frame();
    void tap(const std::string& path);
    void tapAt(double x, double y);
    // Steps and closes what asks for a tap until the field is free to play; false when it
    // did not come to rest.
    bool settle();
    bool handleOne();
    bool closeOverlay();
    void tapOrWait(const std::string& path);
    bool fieldFree();
    std::string state();  // the field's state flags, for a fault
    Choice bestUse();
    Choice bestPurchase(bool affordableOnly);
    void openItem(int genre, int itemNo);
    bool buy(const Choice& c);
    bool dropBest();
    bool playDay();
    void maybeLeave(double dayPlaySeconds);
    void noteLevel();

    GameRig& rig_;
    Options opt_;
    const Tables tables_;
    RecordWatch watch_;
    PlayLog log_;
    std::vector<std::string> faults_;
    int lastLevel_ = 0;
    std::string lastStep_;
};

}  // namespace ravu
