#pragma once
// The seeded monkey: a careless player on a random saved game. Presses, drags, releases,
// leaves, pinches and wheel turns at random points and on random visible nodes, trips to the
// background for a moment or for hours, and closed games, over whatever screen, pop-up or
// overlay is up. The record checks run after every action. The same seed plays the same run.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/Tables.h"
#include "save/Value.h"
#include "tools/checks/GameRig.h"
#include "tools/checks/RecordWatch.h"

namespace rt {
class Node;
}

namespace ravu {

class Record;

class Monkey {
  public:
    struct Options {
        std::uint64_t seed = 1;
        long frames = 10000;  // display frames to run in all
        int readFlushesEvery = 1;
        // The share of the saved games that come damaged: keys missing, of the wrong kind, not
        // numbers, infinite, negative, huge, lists too short or too long.
        double damagedSaves = 1.0 / 3;
        // Called every `reportEvery` frames with the frames run so far (long runs show progress).
        long reportEvery = 0;
        std::function<void(long)> report;
    };
    Monkey(GameRig& rig, const Options& options);
    ~Monkey() { rig_.onCopyWritten(nullptr); }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Runs to the frame budget or the first faults; true when nothing was wrong.
    bool run();

    const std::vector<std::string>& faults() const { return faults_; }
    // How often each kind of action was taken, and which screens were seen.
    const std::map<std::string, long>& actions() const { return actions_; }
    const std::map<std::string, long>& screens() const { return screens_; }
    long framesRun() const { return frames_; }
    long actionCount() const { return actionNo_; }
    RecordWatch& watch() { return watch_; }

  private:
    void randomSave();
    void damage(Record& r);
    Value junk();
    void act();
    void check(const std::string& what);
    void frames(int n);
    rt::Node* randomNode(bool interactiveOnly);
    void noteScreen();
    double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
    int pick(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng_); }

    GameRig& rig_;
    Options opt_;
    const Tables tables_;
    RecordWatch watch_;
    std::mt19937_64 rng_;
    std::vector<std::string> faults_;
    std::map<std::string, long> actions_;
    std::map<std::string, long> screens_;
    long frames_ = 0;
    long actionNo_ = 0;
    bool pressed_ = false;
};

}  // namespace ravu
