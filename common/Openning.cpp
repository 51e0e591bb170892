#include "common/Openning.h"

#include "common/MainBase.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"

namespace ravu {

namespace {

std::shared_ptr<rt::Clip> makeOpenningClip(MainBase& main) {
    return main.assets().makeClip("Openning");
}

}  // namespace

Openning::Openning(MainBase& main, std::function<void()> openningEnd)
    : mc(makeOpenningClip(main)), main_(main), openningEnd_(std::move(openningEnd)), pause_(mc) {
    mc->addFrameScript(1, [this] { main_.sound.chimeSE(); });
    mc->addFrameScript(50, [this] { main_.sound.setMainSound(MainSound::OPENING); });
    for (int frame = 51; frame <= 58; ++frame) mc->addFrameScript(frame, [this] { waitForTap(); });
    mc->addFrameScript(103, [this] { main_.sound.setMainSound(MainSound::FIELD); });
    for (int frame : {112, 113, 131, 144}) mc->addFrameScript(frame, [this] { waitForTap(); });
    mc->addFrameScript(124, [this] { main_.sound.shoutSE(2); });
    mc->addFrameScript(132, [this] { main_.sound.buySE(); });
    mc->addFrameScript(TOTAL_FRAMES, [this] {
        mc->stop();
        // The owner may switch scenes from here; the clip is not touched afterwards.
        if (openningEnd_) openningEnd_();
    });
}

Openning::~Openning() {
    pause_.cancel();
    // Someone may still hold the clip; its scripts must not reach back into this object.
    mc->clearFrameScripts();
}

void Openning::play() {
    pause_.cancel();
    mc->gotoAndPlay(1);
}

void Openning::waitForTap() {
    main_.sound.writeSE();
    pause_.wait([this] { mc->play(); });
}

}  // namespace ravu
