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

// The opening: twelve pages of story with sound cues, each page waiting for a tap. Its owner
// shows the clip, silences its own music before playing it, and hears of the last frame.
class Openning {
  public:
    static constexpr int TOTAL_FRAMES = 168;

    Openning(rt::AssetLibrary& assets, MainSound& sound, std::function<void()> openningEnd);
    ~Openning();
    Openning(const Openning&) = delete;
    Openning& operator=(const Openning&) = delete;

    // From the first frame, also for a replay.
    void play();
    // The owner lets the clip go: no tap is awaited any more.
    void _remove() { pause_.cancel(); }

    // The clip "Openning".
    std::shared_ptr<rt::Clip> mc;

  private:
    void waitForTap();

    MainSound& sound_;
    std::function<void()> openningEnd_;
    ClipPause pause_;
};

}  // namespace ravu
