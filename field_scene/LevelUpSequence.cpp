/*
 * Runs the scene's level-up from the announcement to the rebuilt field, and the ending at the top
 * level. announce plays a clip whose frame script opens the level pop-up; closing that leads to
 * the money speed pop-up, and closing this one starts the blackout. From there AnimationLoopFlg
 * drives animation_loop: 1 darkens and reloads the fields, 2 lightens, 5 shows the ending, 8 and 9
 * darken and lighten around a wait that whiteOutEnded ends, and 0 rests. endingPlayFlg, kept in
 * the record, lets the ending start by itself only once.
 */
#include "field_scene/LevelUpSequence.h"

#include <algorithm>
#include <string>

#include "common/ENDING.h"
#include "common/MainBase.h"
#include "common/MyUtil.h"
#include "data/Tables.h"
#include "field_scene/PopUp.h"
#include "field_scene/RavunScene.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "save/MyFileObject.h"
#include "world/StageParts.h"
#include "world/mapField.h"

namespace ravu {

namespace {

// Twelve additions of 1/12 need not give exactly 1, so the ends of a fade are compared with this
// margin.
constexpr double kEpsilon = 1e-9;

// The levels at which a new field opens.
bool opensField(int level) {
    // These are the development levels at which a column of the field table first leaves 0, such
    // as level 4 for the farm and 43 for the rock field. A change to that table has to be repeated
    // here. The village is open from level 0 and has no entry.
    for (int lv : {4, 8, 13, 18, 24, 30, 36, 43})
        if (lv == level) return true;
    return false;
}

}  // namespace

LevelUpSequence::LevelUpSequence(const RavunScene& ravun)
    : ravun_(ravun),
      announcement_(ravun.mc->require<rt::Clip>("_levelup")),
      levelPop_(ravun.mc->require("nextMonth_pop")),
      marker_(levelPop_->require<rt::Clip>("_levelup")),
      zouka_(ravun.mc->require("zouka_pop")),
      black_(ravun.mc->require("blackOut")),
      edPop_(ravun.mc->require("ed_pop")),
      tutorial_(ravun.mc->require("tutorial_pop")) {
    announcement_->gotoAndStop(1);
    announcement_->visible = false;
    // A clip shorter than 24 frames would never reach frame 24, and the level pop-up would never
    // open; the last frame then takes its place.
    announcement_->addFrameScript(std::min(24, announcement_->totalFrames()), [this] {
        announcement_->visible = false;
        announcement_->stop();
        LevelUpAnimation();
    });
    for (rt::Node* node : {levelPop_.get(), zouka_.get(), black_.get(), edPop_.get()})
        pop::hide(*node);
    marker_->stop();
}

LevelUpSequence::~LevelUpSequence() {
    _remove();
}

void LevelUpSequence::_remove() {
    // The script holds a pointer to this object, while the clip belongs to the scene's layout and
    // may live longer.
    announcement_->clearFrameScripts();
    if (endingMC) {
        endingMC->_remove();
        endingMC->mc->removeFromParent();
        endingMC.reset();
    }
}

// Reads the row of the current grow_Lv, so the level has to be raised first. The record gets all
// ten entries with the leading 0: level 4 stores 0, 0, 1, 0, 0, 3, 0, 0, 0, 0.
void LevelUpSequence::levelUp_So_Save() {
    const FieldRow& row = ravun_.main._tables->fldLvArray.at(ravun_.grow_Lv);
    Array copy(row.begin(), row.end());
    ravun_.so->data.set(keys::fieldLvArray, Value(std::move(copy)));
    ravun_.so->flush();
}

void LevelUpSequence::announce() {
    ravun_.main.sound.lvSE();
    pop::show(*announcement_, 320, 520);
    announcement_->gotoAndPlay(1);
}

void LevelUpSequence::LevelUpAnimation() {
    ravun_.main.banners.ad_fotter._stop();
    nextMonth_popStanby();
}

void LevelUpSequence::fillLevelPop() {
    const int lv = ravun_.grow_Lv;
    auto in = levelPop_->require("_in");
    auto detail = levelPop_->require("_detail");
    pop::clear(*in);
    pop::clear(*detail);
    in->addChild(std::make_shared<rt::Picture>(ravun_.main.pictures.levelBitmapDataArray.at(lv)));
    detail->addChild(
        std::make_shared<rt::Picture>(ravun_.main.pictures.detailBitmapDataArray.at(lv)));
}

void LevelUpSequence::nextMonth_popStanby() {
    marker_->visible = true;
    fillLevelPop();
    marker_->gotoAndStop(opensField(ravun_.grow_Lv) ? 2 : 1);
    ravun_.main.sound.noticeSE();
    pop::show(*levelPop_);
}

// Shows the same pop-up for the current level without the level-up marker.
void LevelUpSequence::introduce() {
    marker_->visible = false;
    fillLevelPop();
    pop::show(*levelPop_);
    ravun_.main.sound.noticeSE();
}

void LevelUpSequence::_closeMonthPop() {
    // While this flag is 1, closing the pop-up leads to the tutorial, and neither the money speed
    // nor the blackout follows.
    if (ravun_.so->data.intOf(keys::shokaiKidou) == 1) {
        ravun_.main.sound.clickSE();
        pop::hide(*levelPop_);
        pop::show(*tutorial_);
        return;
    }
    const auto& speed = ravun_.main._tables->MoneySpeedArray;
    const int lv = ravun_.grow_Lv;
    pop::setText(*zouka_->require("after_txt"), MyUtil::split3degitNumber(speed.at(lv)) + "/秒");
    // Level 2 shows 3 after 1. The lower limit keeps level 0 from asking for entry -1.
    pop::setText(*zouka_->require("before_txt"),
                 MyUtil::split3degitNumber(speed.at(std::max(lv - 1, 0))) + "/秒");
    pop::show(*zouka_, 320, 480);
    ravun_.main.sound.ohSE();
}

void LevelUpSequence::_closeZouka() {
    ravun_.main.sound.clickSE();
    pop::hide(*levelPop_);
    pop::hide(*zouka_);
    showBlack();
    AnimationLoopFlg = 1;
}

void LevelUpSequence::awaitWhiteOut() {
    if (endingPlayFlg == 0) AnimationLoopFlg = 8;
}

void LevelUpSequence::showBlack() {
    pop::show(*black_);
    black_->alpha = 0;
}

// The sign of the step names the goal: upwards ends at opaque, downwards at clear, where the black
// is also hidden. Returns true only on reaching that end, so callers can change state on it.
bool LevelUpSequence::fade(double step) {
    black_->alpha = std::clamp(black_->alpha + step, 0.0, 1.0);
    if (step > 0 && black_->alpha >= 1 - kEpsilon) {
        black_->alpha = 1;
        return true;
    }
    if (step < 0 && black_->alpha <= kEpsilon) {
        black_->alpha = 0;
        pop::hide(*black_);
        return true;
    }
    return false;
}

void LevelUpSequence::animation_loop() {
    switch (AnimationLoopFlg) {
        case 1:
            if (!fade(1.0 / 12)) return;
            AnimationLoopFlg = 2;
            // The fields are exchanged while the black is opaque, so the change itself is not
            // seen.
            ravun_.stageParts->fields->field_reload();
            // Has to follow the switch to state 2, because startEnding replaces that state with 5.
            if (ravun_.grow_Lv >= RavunScene::MAX_LEVEL && endingPlayFlg == 0) startEnding();
            return;
        case 2:
            if (fade(-1.0 / 12)) AnimationLoopFlg = 0;
            return;
        case 5:
            // The black lifts once, then the ending clip plays.
            if (black_->visible && fade(-1.0 / 24)) endingMC->play();
            return;
        case 8:
            if (fade(1.0 / 12)) AnimationLoopFlg = 9;
            return;
        case 9:
            // State 9 does not end by itself; it stays until whiteOutEnded is called.
            if (black_->visible) fade(-1.0 / 12);
            return;
        default:
            return;
    }
}

bool LevelUpSequence::announcing() const {
    return announcement_->visible || levelPop_->visible || zouka_->visible;
}

void LevelUpSequence::whiteOutEnded() {
    // A call in any other state is ignored, so it cannot restart a blackout that is already
    // running.
    if (AnimationLoopFlg != 9) return;
    showBlack();
    AnimationLoopFlg = 1;
}

void LevelUpSequence::startEnding() {
    AnimationLoopFlg = 5;
    pop::show(*edPop_);
    edPop_->alpha = 1;

    // The ending counts as played from here, whether or not it is watched to its end.
    endingPlayFlg = 1;
    ravun_.so->data.set(keys::endingPlayFlg, 1);
    ravun_.so->flush();

    auto holder = edPop_->require("edMC");
    pop::clear(*holder);
    // The callback uses this object, which owns the ending and removes it in _remove.
    endingMC = std::make_unique<ENDING>(ravun_.main.assets(), ravun_.main.sound,
                                        [this] { endingPlayEnd(); });
    // The ending is drawn in screen coordinates: it fills the pop-up from its corner.
    holder->addChild(endingMC->mc);
    endingMC->mc->gotoAndStop(1);

    ravun_.main.sound.setMainSound(MainSound::SILENCE);
    ravun_.main.banners.ad_fotter._stop();
}

// Each call takes away only 1/24 of the opacity, so the ending has to keep calling: 24 calls fade
// the pop-up and the next one hides it. endingMC is left alive here, since this runs inside its
// own callback.
void LevelUpSequence::endingPlayEnd() {
    edFinishFlg = 1;
    if (edPop_->alpha > kEpsilon) {
        edPop_->alpha = std::max(0.0, edPop_->alpha - 1.0 / 24);
        return;
    }
    pop::hide(*edPop_);
    edFinishFlg = 0;
    ravun_.main.sound.setMainSound(MainSound::FIELD);
    // If another state has taken over meanwhile, it is left alone and the banner stays as it is.
    if (AnimationLoopFlg == 5) {
        AnimationLoopFlg = 0;
        ravun_.main.banners.ad_fotter._start();
    }
}

// Catches a record that is already at the top level but has not played the ending, and starts the
// countdown for it.
void LevelUpSequence::checkPending() {
    endingPlayFlg = ravun_.so->data.intOf(keys::endingPlayFlg);
    if (ravun_.grow_Lv >= RavunScene::MAX_LEVEL && endingPlayFlg == 0) clearedPlayerFlg = 1;
}

void LevelUpSequence::pending_loop() {
    if (clearedPlayerFlg == 0) return;
    // A drop, its reaction or a month's end that is still to come goes first: the ending
    // follows once the field is free again.
    if (!ravun_.playFree()) return;
    // Counts only frames in which the field is free; busy frames pause the count without resetting
    // it. Starting from 1, the 24th free frame reaches 25 and starts the blackout, which leads
    // into the ending.
    if (++clearedPlayerFlg <= 24) return;
    showBlack();
    AnimationLoopFlg = 1;
    clearedPlayerFlg = 0;
}

}  // namespace ravu
