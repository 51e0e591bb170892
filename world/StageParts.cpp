#include "world/StageParts.h"

#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "world/StageOwner.h"
#include "world/mapField.h"

namespace ravu {

StageParts::StageParts(StageOwner& owner)
    : parentMC(owner), main(owner.main()), mc(std::make_shared<rt::Node>("stage")) {}

StageParts::~StageParts() = default;

void StageParts::play_loop() {}
void StageParts::timeShift() {}
void StageParts::dropItemStart(int, int) {}
void StageParts::_remove() {
    handlers_.clear();
    moveHandler_.reset();
    fields.reset();
}
void StageParts::fallSound() {}
void StageParts::fallEnd() {}
void StageParts::showZoomSlider(bool) {}
void StageParts::onSwipeWin(double, double) {}
void StageParts::swipeHandlerWIN(double, double) {}
void StageParts::offSwipeWin(double, double) {}
void StageParts::offSwipeOUTWin(double, double) {}
void StageParts::_zoom_move(double) {}
void StageParts::_gestureZoom(double) {}
void StageParts::sky_loop() {}
void StageParts::_zoomActivation(double) {}
void StageParts::applyScale() {}
void StageParts::meterSynchro() {}
bool StageParts::anyHeld() const {
    return false;
}

}  // namespace ravu
