#pragma once

#include <functional>

#include "common/StoryClip.h"

namespace ravu {

// The ending: the story of the grown land, six lines that each wait for a tap, the ending
// music, and a last tap that hands back to the owner. The owner silences its music and plays
// the clip from the first frame.
class ENDING : public StoryClip {
  public:
    static constexpr int TOTAL_FRAMES = 572;

    ENDING(rt::AssetLibrary& assets, MainSound& sound, std::function<void()> endingPlayEnd);

  private:
    std::function<void()> endingPlayEnd_;
};

}  // namespace ravu
