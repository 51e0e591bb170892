/*
 * Counts the four uses that make up a month and plays the white-out that closes it. Normally
 * waitStep() lets 25 frames pass after the last use and calls _nextMonth(), which stores the new
 * counts and raises nextMonthFlg. From then on the scene calls nextMonth_loop() each frame, and
 * fadeOutFlg leads it from the fade-in (0) through the summary (1) and the wait for OK (2) to the
 * fade-out (3). A whiteoutCnt of 0 means the white-out is not set up yet, so finish() must clear
 * the counters for the next one.
 */
#include "field_scene/MonthCycle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/MainBase.h"
#include "field_scene/LevelUpSequence.h"
#include "field_scene/PopUp.h"
#include "field_scene/RavunScene.h"
#include "runtime/display/Node.h"
#include "save/Count.h"
#include "save/MyFileObject.h"
#include "world/StageParts.h"
#include "world/mapField.h"

namespace ravu {

namespace {

// The white-out's backing fades in to this opacity in about a second.
constexpr double kWhiteBack = 0.8;
constexpr double kEpsilon = 1e-9;

}  // namespace

MonthCycle::MonthCycle(const RavunScene& ravun)
    : ravun_(ravun),
      dayLabel_(ravun.mc->require("count_down")),
      whiteOut_(ravun.mc->require("whiteOut")),
      whiteBack_(whiteOut_->require("whiteBack")),
      caption_(whiteOut_->require("endMonthText")),
      result_(whiteOut_->require("_result")),
      hum1_(whiteOut_->require("_hum1")),
      hum2_(whiteOut_->require("_hum2")),
      okBtn_(whiteOut_->require("ok_btn")),
      adIcon_(whiteOut_->require("ad_icon")) {
    pop::hide(*whiteOut_);
    // The icon only marks a place in the layout: placeAd() reads its bounds.
    adIcon_->visible = false;
}

// Only the upper end is cut: a stored 0 is kept, because readMonth() takes it as a month whose end
// is still to come.
void MonthCycle::load() {
    const Record& data = ravun_.so->data;
    oddMonth = countOf(data.get(keys::oddMonth));
    // A record with more uses than a month has counts as a full month.
    oddWeek = std::min(data.intOf(keys::oddWeek), RavunScene::ITEM_USE_MAX);
}

void MonthCycle::writeOddMonth() {
    pop::setText(*dayLabel_,
                 oddWeek <= 0 ? std::string("次の日へ") : std::to_string(oddMonth) + "日目");
}

void MonthCycle::_nextWeek() {
    --oddWeek;
    writeOddMonth();
}

// The counter is not reset here, so whoever puts the scene in state 4 must zero it first. Calls 1
// to 24 return false and the 25th ends the month.
bool MonthCycle::waitStep() {
    ++nextMonthWaitCnt;
    if (nextMonthWaitCnt <= 24) return false;
    placeAd();
    _nextMonth();
    return true;
}

void MonthCycle::placeAd() {
    // In the white-out's own space: it is shown at (0, 0), maybe only on the next frame.
    const auto place = adIcon_->bounds(whiteOut_.get());
    if (!place) return;
    ravun_.main.banners.ad_600_500._set(
        static_cast<int>(std::lround(place->x)), static_cast<int>(std::lround(place->y)),
        static_cast<int>(std::lround(place->w)), static_cast<int>(std::lround(place->h)), 60);
}

// Both counts are stored before the white-out is drawn, so a game ended during it resumes in the
// new month with full uses. From here on oddMonth is already the new day, which setUp() allows
// for.
void MonthCycle::_nextMonth() {
    oddWeek = RavunScene::ITEM_USE_MAX;
    oddMonth = addCount(oddMonth, 1);
    Record& data = ravun_.so->data;
    data.set(keys::oddWeek, oddWeek);
    data.set(keys::oddMonth, oddMonth);
    ravun_.so->flush();

    nextMonthFlg = 1;
    ravun_.main.banners.ad_fotter._stop();
    ravun_.main.sound.setMainSound(MainSound::SILENCE);
}

bool MonthCycle::nextMonth_loop() {
    // fadeIn() sets whiteoutCnt to 1, which keeps setUp() to the first step.
    if (whiteoutCnt == 0) setUp();
    switch (fadeOutFlg) {
        case 0:
            fadeIn();
            break;
        case 1:
            summary();
            break;
        case 3:
            return fadeOut();
        default:
            break;  // waiting for the OK button
    }
    return false;
}

void MonthCycle::setUp() {
    ravun_.main.sound.daySE();
    pop::show(*whiteOut_);
    whiteOut_->alpha = 1;
    caption_->visible = false;
    whiteBack_->alpha = 0;
    result_->visible = hum1_->visible = hum2_->visible = false;
    okBtn_->visible = false;
    for (int k = 1; k <= 4; ++k)
        pop::setText(*result_->require("item" + std::to_string(k) + "_txt"), "");
    // The day that has just ended, one digit a field from the right.
    std::string ended = std::to_string(oddMonth - 1);
    // With day 12 ended, k = 1 takes the "2" at index 1 and k = 2 the "1" at index 0. From k = 3
    // the index is negative and the field is emptied, so no digit of an earlier day remains.
    for (int k = 1; k <= 8; ++k) {
        const int at = static_cast<int>(ended.size()) - k;
        const std::string digit = at >= 0 ? ended.substr(at, 1) : std::string();
        pop::setText(*caption_->require("dig" + std::to_string(k) + "_txt"), digit);
    }
    fadeOutFlg = 0;
}

void MonthCycle::fadeIn() {
    whiteoutCnt = 1;
    whiteBack_->alpha += kWhiteBack / 24;
    // Rounding may leave 24 additions of 0.8 / 24 a hair below 0.8; the tolerance saves a further
    // frame.
    if (whiteBack_->alpha >= kWhiteBack - kEpsilon) {
        whiteBack_->alpha = kWhiteBack;
        fadeOutFlg = 1;
    }
}

void MonthCycle::summary() {
    ++whiteoutCnt;
    const Record& data = ravun_.so->data;
    switch (whiteoutCnt) {
        case 18:
            result_->visible = hum1_->visible = hum2_->visible = true;
            break;
        case 28:
        case 38:
        case 48:
        case 58: {
            const int line = (whiteoutCnt - 18) / 10;
            pop::setText(*result_->require("item" + std::to_string(line) + "_txt"),
                         data.get(keys::usedHistoryArray).at(line).toText());
            break;
        }
        case 68:
            ravun_.main.banners.ad_600_500._start();
            break;
        case 83:
            caption_->visible = true;
            break;
        case 98:
            okBtn_->visible = true;
            ravun_.main.sound.ohSE();
            // Since oddWeek is full again, the label changes from "次の日へ" to the new day.
            writeOddMonth();
            fadeOutFlg = 2;
            break;
        default:
            break;
    }
}

void MonthCycle::_whiteOutEnd() {
    // Taps before the button is offered, or again during the fade-out, do nothing.
    if (fadeOutFlg != 2) return;
    ravun_.main.sound.clickSE();
    fadeOutFlg = 3;
    ravun_.main.banners.ad_fotter._stop();
}

// Steps 1 to 24 each take 1/24 of the opacity; the 25th finishes.
bool MonthCycle::fadeOut() {
    ++waitingCnt;
    if (waitingCnt <= 24) {
        if (waitingCnt == 1) ravun_.main.banners.ad_600_500._stop();
        whiteOut_->alpha -= 1.0 / 24;
        return false;
    }
    finish();
    return true;
}

void MonthCycle::finish() {
    ravun_.main.sound.setMainSound(MainSound::FIELD);
    nextMonthFlg = 0;
    pop::hide(*whiteOut_);
    whiteoutCnt = fadeOutFlg = waitingCnt = 0;
    ravun_.main.banners.ad_fotter._start();
    ravun_.stageParts->timeShift();
    ravun_.stageParts->fields->dayChange();
}

}  // namespace ravu
