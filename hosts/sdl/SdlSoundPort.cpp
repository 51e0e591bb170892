#include "hosts/sdl/SdlSoundPort.h"

#include <algorithm>

#include "hosts/sdl/SdlMixer.h"
#include "hosts/sdl/SdlPlayback.h"
#include "runtime/assets/AssetLibrary.h"

namespace rt {

SdlSoundPort::SdlSoundPort(std::shared_ptr<AssetLibrary> assets)
    : assets_(std::move(assets)), mixer_(std::make_shared<SdlMixer>()) {}

SdlSoundPort::~SdlSoundPort() = default;

bool SdlSoundPort::has(std::string_view name) const {
    return assets_ && assets_->has(AssetLibrary::Kind::Sound, name);
}

std::shared_ptr<SoundPlayback> SdlSoundPort::play(std::string_view name, double startMs, int plays,
                                                  double volume) {
    SdlMixer::Handle h;
    if (has(name))
        h = mixer_->play(assets_->soundFile(std::string(name)), std::max(0.0, startMs),
                         std::max(1, plays), volume);
    auto p = std::make_shared<SdlPlayback>(mixer_, h, volume);
    if (h) active_.push_back(p);
    return p;
}

void SdlSoundPort::stopAll() {
    for (auto& w : active_)
        if (auto p = w.lock()) p->stop();
    active_.clear();
    mixer_->stopAll();
}

void SdlSoundPort::update() {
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
