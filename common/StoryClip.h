#pragma once

#include <memory>

#include "common/ClipPause.h"

namespace rt {
class AssetLibrary;
class Clip;
}  // namespace rt

namespace ravu {

class MainSound;

// A story told by one clip whose pages stop and wait for a tap. Its owner shows the clip,
// silences its own music before playing it, and hears of the end; one clip may be played
// again and again. The opening and the ending are such stories.
class StoryClip {
  public:
    StoryClip(const StoryClip&) = delete;
    StoryClip& operator=(const StoryClip&) = delete;

    // From the first frame, also for a replay.
    void play();
    // The owner lets the clip go: no tap is awaited any more.
    void _remove() { pause_.cancel(); }

    // The clip, named as the story.
    std::shared_ptr<rt::Clip> mc;

  protected:
    StoryClip(rt::AssetLibrary& assets, const char* clipName, MainSound& sound);
    ~StoryClip();

    // The clip stops on this page and plays on at the tap.
    void waitThenPlayOn();

    MainSound& sound_;
    ClipPause pause_;
};

}  // namespace ravu
