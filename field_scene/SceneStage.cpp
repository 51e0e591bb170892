/*
 * Times a drop's fall with a frame counter in which 0 means that nothing falls, then hands the
 * item to the scene's reaction.
 */
#include "field_scene/SceneStage.h"

#include "field_scene/RavunScene.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"

namespace ravu {

StageParts::StageParts(RavunScene& parentMC)
    : mc(std::make_shared<rt::Node>("stageParts")), parentMC_(parentMC) {}

void StageParts::timeShift() {
    const int uses = parentMC_.month.oddWeek;
    if (uses < 1 || uses > 4) return;
    // An oddWeek of 4 shows frame 1, and 1 shows frame 4.
    if (auto icon = parentMC_.mc->find<rt::Clip>("count_down._time")) icon->gotoAndStop(5 - uses);
}

void StageParts::play_loop() {
    if (fallCnt_ == 0) return;
    // The count starts at 1, so the 30th call reaches 31 and ends the fall.
    if (++fallCnt_ <= FALL_FRAMES) return;
    fallCnt_ = 0;
    parentMC_.dropStartFlg = 0;
    parentMC_._playItemMovie(genre_, itemNo_, rank_);
}

void StageParts::dropItemStart(int itemNo, int genre) {
    genre_ = genre;
    itemNo_ = itemNo;
    rank_ = parentMC_.rankOf(genre, itemNo);
    fallCnt_ = 1;
}

}  // namespace ravu
