#pragma once
// Included by tests that open SDL: no screen and no sound card needed, unless the caller
// chose drivers. Set before any test runs, so running a test binary by hand works as
// under ctest.
#include <stdlib.h>

namespace rt::test {

[[maybe_unused]] inline const bool kHeadlessDrivers = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace rt::test
