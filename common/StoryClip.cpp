#include "common/StoryClip.h"

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"

namespace ravu {

StoryClip::StoryClip(rt::AssetLibrary& assets, const char* clipName, MainSound& sound)
    : mc(assets.makeClip(clipName)), sound_(sound), pause_(mc) {}

StoryClip::~StoryClip() {
    pause_.cancel();
    // Someone may still hold the clip; its scripts must not reach back into this object.
    mc->clearFrameScripts();
}

void StoryClip::play() {
    pause_.cancel();
    mc->gotoAndPlay(1);
}

void StoryClip::waitThenPlayOn() {
    pause_.wait([this] { mc->play(); });
}

}  // namespace ravu
