#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace rt {

// One playback of a library sound; its volume can change while it plays.
class SoundPlayback {
  public:
    virtual ~SoundPlayback() = default;
    virtual void setVolume(double volume) = 0;  // 0..1
    virtual double volume() const = 0;
    virtual void stop() = 0;  // no completion callback after stop()
    virtual bool isPlaying() const = 0;
    // Called once when the last repetition ends by itself.
    virtual void setOnComplete(std::function<void()> onComplete) = 0;
};

// The platform's sound output (a port set by the host in Application::ports().sound).
class SoundPort {
  public:
    virtual ~SoundPort() = default;
    // Plays a library sound by name: `plays` times in a row (at least once), each repetition
    // starting again at startMs, at volume 0..1. An unknown name yields a playback that has
    // already ended (never null).
    virtual std::shared_ptr<SoundPlayback> play(std::string_view name, double startMs, int plays,
                                                double volume) = 0;
    // The same for a long background track, which the port may stream from its file instead
    // of decoding it whole; one track at a time, starting one ends the one before.
    virtual std::shared_ptr<SoundPlayback> playTrack(std::string_view name, double startMs,
                                                     int plays, double volume) {
        return play(name, startMs, plays, volume);
    }
    virtual bool has(std::string_view name) const = 0;
    // Mix with other audio and follow the mute switch (iOS); others may ignore it.
    virtual void setAmbient(bool ambient) { (void)ambient; }
    virtual void stopAll() = 0;
};

}  // namespace rt
