#pragma once

#include <cstdint>
#include <optional>

namespace rt {

// Notices that the machine slept with the game open: the loop came round again after more
// than the limit on a clock that keeps counting through a suspend, while the game was
// active. The host then reports a deactivation and an activation, so that the time away
// counts like any other absence.
class SleepGap {
  public:
    static constexpr std::int64_t kLimitMs = 5000;

    explicit SleepGap(std::int64_t limitMs = kLimitMs) : limit_(limitMs) {}

    // Once per loop. True when the gap since the last active loop passed the limit.
    bool check(std::int64_t nowMs, bool active) {
        if (!active) {
            last_.reset();
            return false;
        }
        const bool gap = last_ && nowMs - *last_ > limit_;
        last_ = nowMs;
        return gap;
    }

  private:
    std::int64_t limit_;
    std::optional<std::int64_t> last_;
};

}  // namespace rt
