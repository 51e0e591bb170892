#include "hosts/sdl/SdlSoundPort.h"

#include <algorithm>
#include <filesystem>

#include "hosts/sdl/SdlMixer.h"
#include "hosts/sdl/SdlPlayback.h"
#include "runtime/assets/AssetLibrary.h"

namespace rt {

SdlSoundPort::SdlSoundPort(std::shared_ptr<AssetLibrary> assets)
    : assets_(std::move(assets)), mixer_(std::make_shared<SdlMixer>()) {
    // Every library sound is decoded in the background from the start: a two-minute track
    // takes most of a second, which would otherwise freeze the frame that first plays it.
    if (!assets_) return;
    std::vector<std::string> files;
    for (const std::string& n : assets_->names(AssetLibrary::Kind::Sound))
        files.push_back(assets_->soundFile(n));
    // Effects first: they are short and wanted at once.
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        std::error_code ea, eb;
        return std::filesystem::file_size(a, ea) < std::filesystem::file_size(b, eb);
    });
    mixer_->preload(std::move(files));
}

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
