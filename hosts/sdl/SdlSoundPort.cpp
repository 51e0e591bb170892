#include "hosts/sdl/SdlSoundPort.h"

#include <algorithm>

#include "hosts/sdl/SdlMixer.h"
#include "hosts/sdl/SdlPlayback.h"
#include "runtime/assets/AssetLibrary.h"

namespace rt {

SdlSoundPort::SdlSoundPort(std::shared_ptr<AssetLibrary> assets)
    : assets_(std::move(assets)), mixer_(std::make_shared<SdlMixer>()) {
    if (!assets_) return;
    // The mixer may read from its decoder thread; the source allows that. The library
    // outlives the mixer's use of it: the port holds both.
    const AssetLibrary* lib = assets_.get();
    mixer_->setReader([lib](const std::string& file) { return lib->source().read(file); });
    // The effects are decoded in the background from the start, so that the first click
    // plays at once; the tracks are left to stream.
    std::vector<std::string> files;
    for (const std::string& n : assets_->names(AssetLibrary::Kind::Sound))
        files.push_back(assets_->soundFile(n));
    mixer_->preload(std::move(files));
}

SdlSoundPort::~SdlSoundPort() = default;

bool SdlSoundPort::has(std::string_view name) const {
    return assets_ && assets_->has(AssetLibrary::Kind::Sound, name);
}

std::shared_ptr<SoundPlayback> SdlSoundPort::play(std::string_view name, double startMs, int plays,
                                                  double volume) {
    return start(name, startMs, plays, volume, false);
}

std::shared_ptr<SoundPlayback> SdlSoundPort::playTrack(std::string_view name, double startMs,
                                                       int plays, double volume) {
    return start(name, startMs, plays, volume, true);
}

std::shared_ptr<SoundPlayback> SdlSoundPort::start(std::string_view name, double startMs, int plays,
                                                   double volume, bool track) {
    // A new track ends the one before as a stop does: no completion for it.
    if (auto old = track_.lock(); old && track) old->stop();
    SdlMixer::Handle h;
    if (has(name)) {
        const std::string file = assets_->soundFile(std::string(name));
        startMs = std::max(0.0, startMs);
        plays = std::max(1, plays);
        h = track ? mixer_->playTrack(file, startMs, plays, volume)
                  : mixer_->play(file, startMs, plays, volume);
    }
    auto p = std::make_shared<SdlPlayback>(mixer_, h, volume);
    if (h) active_.push_back(p);
    if (track) track_ = p;
    return p;
}

void SdlSoundPort::stopAll() {
    for (auto& w : active_)
        if (auto p = w.lock()) p->stop();
    active_.clear();
    mixer_->stopAll();
}

void SdlSoundPort::update() {
    mixer_->poll();
    std::vector<std::shared_ptr<SdlPlayback>> done;
    std::erase_if(active_, [&](const std::weak_ptr<SdlPlayback>& w) {
        auto p = w.lock();
        if (!p) return true;
        if (p->finishedNow()) {
            done.push_back(std::move(p));
            return true;
        }
        return !p->isPlaying();
    });
    // Handlers may start new sounds, so they run after the list is settled.
    for (auto& p : done) p->complete();
}

}  // namespace rt
