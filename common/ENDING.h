#pragma once

#include <functional>
#include <memory>

#include "common/ClipPause.h"

namespace rt {
class AssetLibrary;
class Clip;
}  // namespace rt

namespace ravu {

class MainSound;

// The ending: the story of the grown land, six lines that each wait for a tap, the ending
// music, and a last tap that hands back to the owner. The owner silences its music and plays
// the clip from the first frame; one clip may be played again and again.
class ENDING {
  public:
    static constexpr int TOTAL_FRAMES = 572;

    ENDING(rt::AssetLibrary& assets, MainSound& sound, std::function<void()> endingPlayEnd);
    ~ENDING();
    ENDING(const ENDING&) = delete;
    ENDING& operator=(const ENDING&) = delete;

    void play();
    void _remove() { pause_.cancel(); }

    // The clip "ENDING".
    std::shared_ptr<rt::Clip> mc;

  private:
    MainSound& sound_;
    std::function<void()> endingPlayEnd_;
    ClipPause pause_;
};

}  // namespace ravu
