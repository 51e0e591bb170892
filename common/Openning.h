#pragma once

#include <functional>

#include "common/StoryClip.h"

namespace ravu {

// The opening: twelve pages of story with sound cues, each page waiting for a tap. Its owner
// shows the clip, silences its own music before playing it, and hears of the last frame.
class Openning : public StoryClip {
  public:
    static constexpr int TOTAL_FRAMES = 168;

    Openning(rt::AssetLibrary& assets, MainSound& sound, std::function<void()> openningEnd);

  private:
    void waitForTap();

    std::function<void()> openningEnd_;
};

}  // namespace ravu
