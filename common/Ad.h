#pragma once

namespace ravu {

// A web-view ad slot: the footer banner or the rectangle. For now it shows nothing; the
// application object and the scenes already call it at the moments the banners follow.
class Ad {
  public:
    // _set(...): where the slot learns its address and slot number and builds its web view;
    // the slot fills that in together with the footer's _setDisplayFotter(period).

    // Shown and reloading on its timer / hidden and its timer stopped.
    void _start() {}
    void _stop() {}
    // The game went to the background or a wall covers the screen / the cover has gone.
    void _chudan() {}
    void _onActive() {}
};

}  // namespace ravu
