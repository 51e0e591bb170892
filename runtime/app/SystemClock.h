#pragma once

#include <chrono>

#include "runtime/app/Clock.h"

namespace rt {

// The machine's clocks; nowMs() counts from construction.
class SystemClock : public Clock {
  public:
    SystemClock();
    std::int64_t nowMs() const override;
    std::int64_t wallMs() const override;

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace rt
