#pragma once

#include <cstdint>

namespace rt {

// Time as the game sees it: milliseconds since start and the wall clock.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;   // since the clock started (monotonic)
    virtual std::int64_t wallMs() const = 0;  // since the Unix epoch
};

}  // namespace rt
