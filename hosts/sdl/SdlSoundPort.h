#pragma once

#include <memory>
#include <vector>

#include "runtime/sound/SoundPort.h"

namespace rt {

class AssetLibrary;
class SdlMixer;
class SdlPlayback;

// Library sounds through SDL_mixer: names resolve to the asset library's sound files, read
// through its source. Effects are decoded once; tracks are streamed. The host calls update()
// once per loop so that completion handlers run on the game's thread.
class SdlSoundPort : public SoundPort {
  public:
    explicit SdlSoundPort(std::shared_ptr<AssetLibrary> assets);
    ~SdlSoundPort() override;

    std::shared_ptr<SoundPlayback> play(std::string_view name, double startMs, int plays,
                                        double volume) override;
    std::shared_ptr<SoundPlayback> playTrack(std::string_view name, double startMs, int plays,
                                             double volume) override;
    bool has(std::string_view name) const override;
    void stopAll() override;

    // Runs the completion handlers of playbacks that have ended since the last call.
    void update();

    SdlMixer& mixer() { return *mixer_; }

  private:
    std::shared_ptr<SoundPlayback> start(std::string_view name, double startMs, int plays,
                                         double volume, bool track);

    std::shared_ptr<AssetLibrary> assets_;
    std::shared_ptr<SdlMixer> mixer_;
    std::vector<std::weak_ptr<SdlPlayback>> active_;
    std::weak_ptr<SdlPlayback> track_;  // the track that plays now, if any
};

}  // namespace rt
