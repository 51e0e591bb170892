#include "world/StageParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/Genres.h"
#include "common/ItemRank.h"
#include "common/MainBase.h"
#include "data/Tables.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "save/MyFileObject.h"
#include "world/Human.h"
#include "world/StageOwner.h"
#include "world/mapField.h"

namespace ravu {

namespace {

constexpr double kKnobRange = 130;
constexpr double kMinScale = 0.3;
constexpr double kMaxScale = 3;
constexpr int kFadeSteps = 48;
constexpr int kFallEndFrame = 31;

// Where sun and moon stand for each time of day; hidden when absent.
struct SkyPlaces {
    bool sun;
    double sunX;
    bool moon;
    double moonX;
};
constexpr SkyPlaces kSkyPlaces[5] = {
    {false, 0, false, 0},         {true, 258.35, false, 0}, {true, 0, false, 0},
    {true, -266.1, true, 252.85}, {false, 0, true, -50},
};

// A heavenly body's height on its arc through the top of the sky: 320 above the centre at
// x = 0, level with the centre at |x| = half its width + 280.
double arcY(double x, double width) {
    const double t = x * std::sqrt(320.0) / (width / 2 + 280);
    return t * t - 320;
}

}  // namespace

StageParts::StageParts(StageOwner& owner) : parentMC(owner), main(owner.main()) {
    mc = main.assets().makeLayout("StageParts");
    findParts();
    listenInput();
    placeMap();
    placeSky();
    prepareFall();
}

void StageParts::findParts() {
    for (int t = 1; t <= 4; ++t) sky[t] = mc->require("sky" + std::to_string(t));
    Sun = mc->require("Sun");
    Moon = mc->require("Moon");
    _effect = mc->require<rt::Clip>("_effect");
    _effectIn = _effect->require("_item._in");
    _moveArea = mc->require("_moveArea");
    _zoom = mc->require("_zoom");
    _bar = _zoom->require("_bar");
}

void StageParts::listenInput() {
    // The knob follows a finger (or a held mouse button) that went down on the slider; a
    // mouse passing over it without a button leaves the zoom alone.
    handlers_.push_back(_zoom->listen(rt::EventType::Press, [this](rt::PointerEvent& e) {
        sliderHeld_ = true;
        _zoom_move(e.localY);
    }));
    handlers_.push_back(_zoom->listen(rt::EventType::Move, [this](rt::PointerEvent& e) {
        if (sliderHeld_) _zoom_move(e.localY);
    }));
    for (auto type : {rt::EventType::Release, rt::EventType::Leave})
        handlers_.push_back(
            _zoom->listen(type, [this](rt::PointerEvent&) { sliderHeld_ = false; }));
    handlers_.push_back(_moveArea->listen(
        rt::EventType::Press, [this](rt::PointerEvent& e) { onSwipeWin(e.stageX, e.stageY); }, 1));
    handlers_.push_back(_moveArea->listen(
        rt::EventType::Release, [this](rt::PointerEvent& e) { offSwipeWin(e.stageX, e.stageY); }));
    handlers_.push_back(_moveArea->listen(
        rt::EventType::Leave, [this](rt::PointerEvent& e) { offSwipeOUTWin(e.stageX, e.stageY); }));
    // A pinch, the mouse wheel and a trackpad pinch all arrive as one incremental factor.
    handlers_.push_back(
        mc->listen(rt::EventType::Zoom, [this](rt::PointerEvent& e) { _gestureZoom(e.scaleX); }));
}

// The map above the sky, the falling item above the map, the camera's controls on top.
void StageParts::placeMap() {
    fields = std::make_unique<mapField>(*this);
    fields->mc->x = 0;
    fields->mc->y = 0;
    fields->mc->visible = true;
    mc->addChild(fields->mc);

    mc->bringToFront(*_moveArea);
    mc->bringToFront(*_zoom);
    mc->removeChild(*_effect);
    mc->addChildAt(_effect, mc->childIndex(*fields->mc) + 1);
    // Taller or wider screens than the stage: the slider keeps to the visible right edge.
    _zoom->x += (main.settings.displayWidth - 640) / 2.0;

    _bar->y = 0;
    _zoomActivation(0);
}

void StageParts::placeSky() {
    Sun->visible = true;
    Sun->x = 420 + Sun->width() / 2;
    Sun->y = arcY(Sun->x, Sun->width());
    Moon->visible = false;
    // The morning sky alone until a time of day is chosen (none is while no drop is left).
    for (int t = 1; t <= 4; ++t) sky[t]->visible = t == 1;

    timeShift();
    sky_loop();
}

void StageParts::prepareFall() {
    _effect->addFrameScript(1, [this] { _effect->stop(); });
    _effect->addFrameScript(2, [this] { fallSound(); });
    _effect->addFrameScript(kFallEndFrame, [this] {
        _effect->visible = false;
        fallEnd();
    });
    _effect->gotoAndStop(1);
    _effect->stop();
    _effect->visible = false;
}

StageParts::~StageParts() {
    _remove();
    // The tree may outlive the stage in its owner's hands: its clip must not call back here.
    _effect->clearFrameScripts();
}

void StageParts::play_loop() {
    if (fields) fields->play_loop();
    sky_loop();
}

void StageParts::timeShift() {
    // Drops left 4 .. 1 are the times of day 1 .. 4; the layer of the time before fades out
    // in front of the new one.
    const int left = parentMC.oddWeek();
    if (left < 1 || left > 4) return;
    const int target = 5 - left;
    const int fading = target == 1 ? 4 : target - 1;
    changeTimeFlg = target;
    fadeStep_ = 0;
    for (int t = 1; t <= 4; ++t) {
        sky[t]->alpha = 1;
        sky[t]->visible = t == target || t == fading;
    }
    sky[target]->x = 0;
    sky[target]->y = 0;
    mc->setChildIndex(*sky[target], 0);
    mc->setChildIndex(*sky[fading], 1);
    if (rt::Clip* icon = parentMC.timeIcon()) icon->gotoAndStop(target);
}

void StageParts::sky_loop() {
    if (changeTimeFlg < 1 || changeTimeFlg > 4) return;
    const int target = changeTimeFlg;
    rt::Node& fading = *sky[target == 1 ? 4 : target - 1];
    if (fadeStep_ >= kFadeSteps) {
        fading.visible = false;
        changeTimeFlg = 0;
    } else {
        ++fadeStep_;
        fading.alpha = 1.0 - static_cast<double>(fadeStep_) / kFadeSteps;
    }
    const SkyPlaces& place = kSkyPlaces[target];
    Sun->visible = place.sun;
    if (place.sun) {
        Sun->x = place.sunX;
        Sun->y = arcY(Sun->x, Sun->width());
    }
    Moon->visible = place.moon;
    if (place.moon) {
        Moon->x = place.moonX;
        Moon->y = arcY(Moon->x, Moon->width());
    }
}

void StageParts::dropItemStart(int itemNo_, int genre) {
    if (genre < 1 || genre > Tables::kGenreCount) return;  // no such genre: nothing falls
    const Genre& g = genreOf(genre);
    const Pictures::BitmapRow& pictures = main.pictures.*g.pictures;
    if (itemNo_ < 1 || itemNo_ >= static_cast<int>(pictures.size()) || !pictures[itemNo_]) return;
    _effectIn->removeChildren();
    itemBitmap = std::make_shared<rt::Picture>(pictures[itemNo_], "itemBitmap");
    dropItemGenre = genre;
    resultNo = itemRank(main.so->data, genre, itemNo_);
    itemNo = itemNo_;
    _effectIn->addChild(itemBitmap);
    _effect->x = 0;
    _effect->y = -50;
    _effect->visible = true;
    _effect->gotoAndPlay(2);
}

void StageParts::fallSound() {
    main.sound.itemFallSE();
}

void StageParts::fallEnd() {
    parentMC.clearDropStartFlg();
    parentMC._playItemMovie(dropItemGenre, itemNo, resultNo);
}

void StageParts::_remove() {
    handlers_.clear();
    moveHandler_.reset();
    swipeFlg = 0;
    if (fields) {
        fields->mc->removeFromParent();
        fields.reset();
    }
}

void StageParts::showZoomSlider(bool shown) {
    _zoom->visible = shown;
}

void StageParts::onSwipeWin(double stageX, double stageY) {
    if (!fields) return;
    click_X = stageX;
    click_Y = stageY;
    swipeFlg = 1;
    moveHandler_ = _moveArea->listen(
        rt::EventType::Move, [this](rt::PointerEvent& e) { swipeHandlerWIN(e.stageX, e.stageY); });
    fields->_MouseDown(stageX, stageY);
    parentMC.multiAreaFormat();
}

bool StageParts::anyHeld() const {
    for (int f = 1; f <= mapField::kFields; ++f)
        for (const auto& h : fields->humanArray[f])
            if (h->holdFlg == 1) return true;
    return false;
}

void StageParts::swipeHandlerWIN(double stageX, double stageY) {
    if (swipeFlg != 1 || !fields) return;
    if (anyHeld()) {
        fields->_swipeHandler(stageX, stageY);
        return;
    }
    // The map follows the finger one to one on the screen, at any zoom.
    const double scale = fields->mc->scaleX;
    fields->_move((click_X - stageX) / scale, (click_Y - stageY) / scale);
    click_X = stageX;
    click_Y = stageY;
}

void StageParts::offSwipeWin(double stageX, double stageY) {
    if (swipeFlg != 1) return;
    swipeFlg = 0;
    moveHandler_.reset();
    if (fields) fields->_MouseUp(stageX, stageY);
}

void StageParts::offSwipeOUTWin(double stageX, double stageY) {
    offSwipeWin(stageX, stageY);
}

void StageParts::_zoom_move(double sliderY) {
    if (swipeFlg == 1) return;
    _bar->y = std::clamp(sliderY, -kKnobRange, kKnobRange);
    _zoomActivation(_bar->y);
}

void StageParts::_zoomActivation(double knobY) {
    // The lower half of the slider zooms out to 0.3, the upper half in to 3.
    scaleSize = knobY >= 0 ? 1 + 0.7 * (-knobY / kKnobRange) : 1 + 2 * (-knobY / kKnobRange);
    applyScale();
}

void StageParts::_gestureZoom(double factor) {
    if (!(factor > 0) || !std::isfinite(factor)) return;
    scaleSize = std::clamp(scaleSize * factor, kMinScale, kMaxScale);
    applyScale();
    meterSynchro();
}

void StageParts::applyScale() {
    if (!fields) return;
    fields->mc->scaleX = scaleSize;
    fields->mc->scaleY = scaleSize;
}

void StageParts::meterSynchro() {
    // Only close to the slider's own mapping: the next slider move sets the zoom from the knob.
    if (scaleSize > 1)
        _bar->y = -kKnobRange / 3 * scaleSize;
    else if (scaleSize < 1)
        _bar->y = kKnobRange * (kMinScale / scaleSize);
    else
        _bar->y = 0;
}

}  // namespace ravu
