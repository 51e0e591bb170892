#pragma once

#include <functional>
#include <memory>

#include "hosts/sdl/SdlMixer.h"
#include "runtime/sound/SoundPort.h"

namespace rt {

// One playback on the SDL mixer. It ends by itself when its last repetition is over; the
// port notices that on its next update and calls the completion handler.
class SdlPlayback : public SoundPlayback {
  public:
    // An empty handle (unknown sound, no device) makes a playback that has already ended.
    SdlPlayback(std::weak_ptr<SdlMixer> mixer, SdlMixer::Handle handle, double volume);

    void setVolume(double volume) override;
    double volume() const override { return volume_; }
    void stop() override;
    bool isPlaying() const override;
    void setOnComplete(std::function<void()> onComplete) override;

    // The port's poll: true once, when the playback has just ended by itself.
    bool finishedNow();
    void complete();

  private:
    std::weak_ptr<SdlMixer> mixer_;
    SdlMixer::Handle handle_;
    double volume_;
    bool ended_;
    std::function<void()> onComplete_;
};

}  // namespace rt
