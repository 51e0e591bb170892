#include "common/ENDING.h"

#include "common/MainSound.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"

namespace ravu {

ENDING::ENDING(rt::AssetLibrary& assets, MainSound& sound, std::function<void()> endingPlayEnd)
    : mc(assets.makeClip("ENDING")),
      sound_(sound),
      endingPlayEnd_(std::move(endingPlayEnd)),
      pause_(mc) {
    for (int frame = 475; frame <= 480; ++frame) {
        mc->addFrameScript(frame, [this] {
            sound_.talkSE();
            pause_.wait([this] { mc->play(); });
        });
    }
    mc->addFrameScript(481, [this] { sound_.setMainSound(MainSound::ENDING); });
    // The clip stays on its last frame after the tap; the owner fades it out or hides it.
    mc->addFrameScript(TOTAL_FRAMES, [this] {
        pause_.wait([this] {
            if (endingPlayEnd_) endingPlayEnd_();
        });
    });
}

ENDING::~ENDING() {
    pause_.cancel();
    // Someone may still hold the clip; its scripts must not reach back into this object.
    mc->clearFrameScripts();
}

void ENDING::play() {
    pause_.cancel();
    mc->gotoAndPlay(1);
}

}  // namespace ravu
