#include "common/ENDING.h"

#include "common/MainSound.h"
#include "runtime/display/Clip.h"

namespace ravu {

ENDING::ENDING(rt::AssetLibrary& assets, MainSound& sound, std::function<void()> endingPlayEnd)
    : StoryClip(assets, "ENDING", sound), endingPlayEnd_(std::move(endingPlayEnd)) {
    for (int frame = 475; frame <= 480; ++frame) {
        mc->addFrameScript(frame, [this] {
            sound_.talkSE();
            waitThenPlayOn();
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

}  // namespace ravu
