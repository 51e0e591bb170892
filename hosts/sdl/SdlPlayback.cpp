/*
 * Ties one mixer handle to a playback that ends once: stop() drops the completion handler, while a
 * true result from finishedNow() is the caller's cue to run complete().
 */
#include "hosts/sdl/SdlPlayback.h"

#include <algorithm>

namespace rt {

SdlPlayback::SdlPlayback(std::weak_ptr<SdlMixer> mixer, SdlMixer::Handle handle, double volume)
    : mixer_(std::move(mixer)),
      handle_(handle),
      volume_(std::clamp(volume, 0.0, 1.0)),
      ended_(!handle) {}

void SdlPlayback::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (auto m = mixer_.lock(); m && !ended_) m->setVolume(handle_, volume_);
}

void SdlPlayback::stop() {
    if (ended_) return;
    ended_ = true;
    onComplete_ = nullptr;
    if (auto m = mixer_.lock()) m->stop(handle_);
}

bool SdlPlayback::isPlaying() const {
    if (ended_) return false;
    auto m = mixer_.lock();
    return m && m->playing(handle_);
}

void SdlPlayback::setOnComplete(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
}

bool SdlPlayback::finishedNow() {
    // isPlaying() is also false once the mixer is gone, so a playback that outlives its mixer
    // counts as finished here. Setting ended_ makes the next poll return false.
    if (ended_ || isPlaying()) return false;
    ended_ = true;
    return true;
}

void SdlPlayback::complete() {
    // Moved out first: the handler may drop the last reference to this playback.
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    if (fn) fn();
}

}  // namespace rt
