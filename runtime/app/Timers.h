#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/display/Subscription.h"

namespace rt {

using TimerId = std::uint64_t;

// Repeating and one-shot timers, run on the game's thread by Application::advance.
// They keep running while the frame rate is 0.
class Timers {
  public:
    TimerId setTimeout(std::int64_t nowMs, std::int64_t delayMs, std::function<void()> fn);
    TimerId setInterval(std::int64_t nowMs, std::int64_t periodMs, std::function<void()> fn);
    // As setTimeout and setInterval, held by the handle: dropping it clears the timer.
    Subscription timeout(std::int64_t nowMs, std::int64_t delayMs, std::function<void()> fn);
    Subscription interval(std::int64_t nowMs, std::int64_t periodMs, std::function<void()> fn);
    bool clear(TimerId id);  // false when unknown or already finished
    void clearAll();
    bool active(TimerId id) const;
    std::size_t count() const;

    // Runs every timer due at nowMs, earliest first, each at most once per call. A late
    // interval does not catch up in a burst: it keeps its cadence, skipping the runs missed.
    // A timer cleared by a callback does not run any more; one set by a callback runs from
    // the next call on (so a callback that sets a zero timeout cannot hold the loop).
    void runDue(std::int64_t nowMs);
    std::optional<std::int64_t> nextDueMs() const;
    // Moves every due time by deltaMs: the clock was replaced by one that reads differently.
    void shift(std::int64_t deltaMs);

  private:
    struct Timer {
        TimerId id;
        std::int64_t due;
        std::int64_t period;  // 0 = one-shot
        std::function<void()> fn;
        bool alive = true;
        std::uint64_t lastRun = 0;  // the runDue call that last ran it
    };
    TimerId add(std::int64_t due, std::int64_t period, std::function<void()> fn);
    void dropFinished();

    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
    int depth_ = 0;
    std::uint64_t runSerial_ = 0;
    SubscriptionToken token_;  // last: expires before the callbacks are destroyed
};

}  // namespace rt
