/*
 * Reads the steady clock for elapsed time and the system clock for wall time, both cut to whole
 * milliseconds.
 */
#include "runtime/app/SystemClock.h"

namespace rt {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

// Uses steady_clock, so changing the device's time cannot move it backwards.
std::int64_t SystemClock::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

std::int64_t SystemClock::wallMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace rt
