#pragma once

namespace ravu {

// Foreground play time. The frame loop stops while the game is in the background, so only
// time spent playing is counted; 25 frames make one second of it (a hair slower than the
// 24 frames per second the game runs at, as it always has been).
class PlayTime {
  public:
    // One display frame.
    void play_jikan();
    // The whole seconds counted since the last call, for adding to the stored total.
    int takeSeconds();

    int frmCnt = 0;
    int timerCnt = 0;
};

}  // namespace ravu
