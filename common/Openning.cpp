/*
 * Hangs the opening's cues on frames of its clip: sounds and music start, pages stop until a tap,
 * and the last frame tells the owner. The scripts capture this, so StoryClip's destructor clears
 * them from the clip.
 */
#include "common/Openning.h"

#include "common/MainSound.h"
#include "runtime/display/Clip.h"

namespace ravu {

Openning::Openning(rt::AssetLibrary& assets, MainSound& sound, std::function<void()> openningEnd)
    : StoryClip(assets, "Openning", sound), openningEnd_(std::move(openningEnd)) {
    mc->addFrameScript(1, [this] { sound_.chimeSE(); });
    mc->addFrameScript(50, [this] { sound_.setMainSound(MainSound::OPENING); });
    // These eight pages and the four below make up the twelve.
    for (int frame = 51; frame <= 58; ++frame) mc->addFrameScript(frame, [this] { waitForTap(); });
    mc->addFrameScript(103, [this] { sound_.setMainSound(MainSound::FIELD); });
    for (int frame : {112, 113, 131, 144}) mc->addFrameScript(frame, [this] { waitForTap(); });
    mc->addFrameScript(124, [this] { sound_.shoutSE(2); });
    mc->addFrameScript(132, [this] { sound_.buySE(); });
    // The end is reported on reaching this frame, with no tap awaited.
    mc->addFrameScript(TOTAL_FRAMES, [this] {
        mc->stop();
        // The owner may switch scenes from here; the clip is not touched afterwards.
        if (openningEnd_) openningEnd_();
    });
}

void Openning::waitForTap() {
    sound_.writeSE();
    waitThenPlayOn();
}

}  // namespace ravu
