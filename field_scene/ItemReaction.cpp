/*
 * Plays what follows a drop as frame-by-frame steps that the scene calls in order: start,
 * slideIn_loop until it returns true, show_loop, then _slideOut on a tap and slideOut_loop. Inside
 * show_loop the counter moviePlayCnt waits, books the experience once, and moves on only when
 * growGfinish says the gauge is at rest. The record holds the target and gaugeWidth chases it by
 * addGwidth per frame. When the bar fills a level, show_loop returns true, and the scene has to
 * raise the level and call refillGauge before the next frame.
 */
#include "field_scene/ItemReaction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/Genres.h"
#include "common/MainBase.h"
#include "common/MyUtil.h"
#include "data/Tables.h"
#include "field_scene/PopUp.h"
#include "field_scene/RavunScene.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "save/Count.h"
#include "save/MyFileObject.h"

namespace ravu {

namespace {

// The pop-up waits off the right edge and stops at the screen's middle.
constexpr double kOffRight = 990;
constexpr double kInPlace = 320;
constexpr double kTop = 465;
// Keeps a step above zero, so that the bar cannot stand still short of its target and block the
// pop-up from leaving.
constexpr double kMinStep = 0.05;
// Steps added up in floating point may end a hair below the target; without this margin the bar
// would take one step too many.
constexpr double kEpsilon = 1e-9;

}  // namespace

ItemReaction::ItemReaction(const RavunScene& ravun)
    : ravun_(ravun),
      pop_(ravun.mc->require("movie_pop")),
      holder_(pop_->require("_in")),
      star_(pop_->require<rt::Clip>("pop_star")),
      title_(pop_->require("title_txt")),
      msg_(pop_->require("msg_txt")),
      bar_(ravun.mc->require("_statusMenu.growth_gauge._in")),
      addTxt_(ravun.mc->require("_statusMenu.growth_gauge.add_txt")),
      glow_(ravun.mc->require<rt::Clip>("_statusMenu.growth_gauge._geffect")),
      lvEff_(ravun.mc->require<rt::Clip>("_statusMenu.growth_gauge.lv_eff")),
      effect_(ravun.mc->require<rt::Clip>("_statusMenu.growth_gauge._effect")) {
    pop::hide(*pop_);
    for (rt::Clip* clip : {glow_.get(), lvEff_.get(), effect_.get()}) pop::prepareEffect(*clip);
    // Taken before setGauge first changes scaleX, because all later widths are scaled from this
    // value.
    barScale_ = bar_->scaleX;
}

double ItemReaction::fullWidth() const {
    return bar_->width();
}

// An experience of 26 with a need of 52 fills half the bar. The top level shows a full bar
// whatever the record holds.
void ItemReaction::setUpGauge() {
    const double W = ravun_.MAX_GAUGE_WIDTH;
    if (ravun_.grow_Lv >= RavunScene::MAX_LEVEL) {
        setGauge(W);
    } else {
        const double E = static_cast<double>(countOf(ravun_.so->data.get(keys::growExp)));
        setGauge(W * E / ravun_.levelNeed());
    }
    pop::setText(*addTxt_, "");
}

void ItemReaction::setGauge(double width) {
    gaugeWidth = width;
    const double W = ravun_.MAX_GAUGE_WIDTH;
    // A width of zero for the full bar gives scale 0 instead of a division by zero.
    bar_->scaleX = W > 0 ? barScale_ * width / W : 0;
}

void ItemReaction::setMessage(const std::string& text) {
    pop::setText(*msg_, text);
}

void ItemReaction::start(int genre, int itemNo, int rank) {
    pop::clear(*holder_);
    rt::AssetLibrary& assets = ravun_.main.assets();
    std::string name = genreOf(genre).pictureName(itemNo, rank);
    if (!assets.has(rt::AssetLibrary::Kind::Picture, name))
        name = "TEST" + std::to_string(MyUtil::xGetRandom(1, 2));
    holder_->addChild(assets.makePicture(name));
    pop::show(*pop_, kOffRight, kTop);
    star_->gotoAndStop(rank + 1);
    pop::setText(*title_, ravun_.main._tables->nameArray(genre).at(itemNo));
}

bool ItemReaction::slideIn_loop() {
    // From 990 in steps of 40, the 17th call reaches 310, past the middle; the 18th puts it at
    // exactly 320 and reports the end.
    if (pop_->x > kInPlace) {
        pop_->x -= 40;
        return false;
    }
    pop_->x = kInPlace;
    return true;
}

// Calls 1 to 24 only count, call 25 books the experience, and the count then stays at 25 until the
// gauge is at rest. During the wait gaugeStep may already find the bar at its stored width and set
// growGfinish; bookExp sets it back to 0 when there is a gain.
bool ItemReaction::show_loop() {
    if (moviePlayCnt < 24) {
        ++moviePlayCnt;
    } else if (moviePlayCnt == 24) {
        moviePlayCnt = 25;
        bookExp();
    } else if (growGfinish == 1) {
        ++moviePlayCnt;
    }
    return growGfinish == 0 && gaugeStep();
}

bool ItemReaction::_slideOut() {
    // The pop-up stays until the gauge has finished moving.
    if (moviePlayCnt <= 25) return false;
    ravun_.main.sound.clickSE();
    // Starts the wait afresh for the next drop.
    moviePlayCnt = 0;
    return true;
}

bool ItemReaction::slideOut_loop() {
    // Leaves to the left: from 320 in steps of 15 it passes -320 at the 43rd call, and the next
    // call hides it and parks it on the right again.
    if (pop_->x >= -kInPlace) {
        pop_->x -= 15;
        return false;
    }
    pop_->visible = false;
    pop_->x = kOffRight;
    return true;
}

void ItemReaction::bookExp() {
    ravun_.main.sound.gaugeSE();
    addTxt_->visible = true;
    addTxt_->alpha = 1;
    pop::setText(*addTxt_, "");

    Record& data = ravun_.so->data;
    const std::int64_t stored = countOf(data.get(keys::growExp));
    const double E = static_cast<double>(stored);
    const int A = addExp;
    if (ravun_.grow_Lv < RavunScene::MAX_LEVEL) {
        const double W = ravun_.MAX_GAUGE_WIDTH;
        const double T = ravun_.levelNeed();
        // The bar covers the gain in 20 frames; more than one and a half levels still fill it
        // in 20 frames. The step never stops the bar (a record far past its level's need).
        addGwidth = std::max(W * ((E + A) / T - E / T) / 20, kMinStep);
        if (addGwidth > W * 1.5 / 20) addGwidth = std::max(W * (1.5 - E / T) / 20, kMinStep);
    }
    // Past the ending the experience keeps growing for as long as anyone plays.
    data.set(keys::growExp, addCount(stored, A));
    ravun_.so->flush();

    // A gain of 0 has nothing to move, so the pop-up may leave at once.
    growGfinish = A == 0 ? 1 : 0;
    pop::playEffect(*glow_);
}

// Moves the bar one step towards the record and returns true only on the frame it fills the level.
// While the record holds at least the level's need, the target is the full bar, or half of it if
// this use has already raised the level.
bool ItemReaction::gaugeStep() {
    if (ravun_.grow_Lv >= RavunScene::MAX_LEVEL) {
        growGfinish = 1;
        return false;
    }
    const double W = ravun_.MAX_GAUGE_WIDTH;
    const double E = static_cast<double>(countOf(ravun_.so->data.get(keys::growExp)));
    const int T = ravun_.levelNeed();
    if (E >= T) {
        if (levelUpedFlg == 1) {
            // One use raises the level once: what would reach a second level is cut to half
            // of the new level's need.
            if (gaugeWidth < W / 2 - kEpsilon) {
                setGauge(gaugeWidth + addGwidth);
            } else {
                // The record is cut only when the bar has reached the half, so both end at the
                // same place. A need of 95 leaves 47.
                ravun_.so->data.set(keys::growExp, static_cast<int>(T * 0.5));
                ravun_.so->flush();
                growGfinish = 1;
            }
        } else if (gaugeWidth < W - kEpsilon) {
            setGauge(gaugeWidth + addGwidth);
        } else {
            levelRise();
            return true;
        }
        return false;
    }
    if (gaugeWidth < W * E / T - kEpsilon) {
        setGauge(gaugeWidth + addGwidth);
    } else {
        growGfinish = 1;
    }
    return false;
}

void ItemReaction::levelRise() {
    Record& data = ravun_.so->data;
    // Subtracts the need of the level just filled, so grow_Lv must not have been raised yet. With
    // 26 gathered against a need of 20, 6 carry over.
    data.set(keys::growExp, countOf(data.get(keys::growExp)) - ravun_.levelNeed());
    pop::playEffect(*lvEff_);
    pop::playEffect(*effect_);
    levelUpedFlg = 1;
}

// Needs the new level in grow_Lv, since the ratio is taken against the new need. growGfinish stays
// 0 below the top level, so show_loop goes on moving the bar.
void ItemReaction::refillGauge() {
    const Record& data = ravun_.so->data;
    const double W = ravun_.MAX_GAUGE_WIDTH;
    if (ravun_.grow_Lv >= RavunScene::MAX_LEVEL) {
        setGauge(W);
        growGfinish = 1;
        return;
    }
    setGauge(0);
    // The bar refills from empty in about a second.
    const double ratio = static_cast<double>(countOf(data.get(keys::growExp))) / ravun_.levelNeed();
    // Below half, the bar arrives in 24 steps: W = 240 and a ratio of 0.25 give 2.5 a frame up to
    // 60. From half upwards the speed stays at 5 a frame, so a ratio of 0.8 takes 39 frames.
    addGwidth = std::max(ratio < 0.5 ? W * ratio / 24 : W / 2 / 24, kMinStep);
}

}  // namespace ravu
