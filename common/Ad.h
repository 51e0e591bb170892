#pragma once

#include <string>
#include <vector>

namespace ravu {

// A web-view ad slot: the footer banner or the rectangle. For now it shows nothing; the
// application object and the scenes already call it at the moments the banners follow, and
// it keeps a record of those calls for the tests.
class Ad {
  public:
    // _set(...): where the slot learns its address and slot number and builds its web view;
    // the slot fills that in together with the footer's _setDisplayFotter(period).

    // The rectangle's place on the screen (stage units) and its reload time (seconds).
    void _set(double x, double y, double width, double height, int reloadSeconds) {
        (void)x, (void)y, (void)width, (void)height, (void)reloadSeconds;
        calls.push_back("_set");
    }
    // Shown and reloading on its timer / hidden and its timer stopped.
    void _start() { calls.push_back("_start"); }
    void _stop() { calls.push_back("_stop"); }
    // The game went to the background or a wall covers the screen / the cover has gone.
    void _chudan() { calls.push_back("_chudan"); }
    void _onActive() { calls.push_back("_onActive"); }

    // Every call in order, for the tests.
    std::vector<std::string> calls;
};

}  // namespace ravu
