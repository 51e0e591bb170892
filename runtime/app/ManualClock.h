#pragma once

#include "runtime/app/Clock.h"

namespace rt {

// A clock that moves only when told to; the wall clock moves along with it.
class ManualClock : public Clock {
  public:
    explicit ManualClock(std::int64_t wallStartMs = 1'700'000'000'000) : wallStart_(wallStartMs) {}
    std::int64_t nowMs() const override { return now_; }
    std::int64_t wallMs() const override { return wallStart_ + now_; }

    void advance(std::int64_t ms) { now_ += ms; }
    void setNow(std::int64_t ms) { now_ = ms; }
    // Jumps the wall clock (a device whose time changed) without moving nowMs().
    void setWall(std::int64_t wallMs) { wallStart_ = wallMs - now_; }

  private:
    std::int64_t now_ = 0;
    std::int64_t wallStart_;
};

}  // namespace rt
