#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/SoundPort.h"

namespace rt {

// A playback that only remembers what was asked of it.
class RecordedPlayback : public SoundPlayback {
  public:
    RecordedPlayback(std::string name, double startMs, int plays, double volume, bool known);
    void setVolume(double volume) override { volume_ = volume; }
    double volume() const override { return volume_; }
    void stop() override;
    bool isPlaying() const override { return playing_; }
    void setOnComplete(std::function<void()> onComplete) override;

    const std::string& name() const { return name_; }
    double startMs() const { return startMs_; }
    int plays() const { return plays_; }
    double initialVolume() const { return initialVolume_; }
    bool stopped() const { return stopped_; }  // by stop(), not by ending
    bool track() const { return track_; }      // played as a streamed background track
    void finish();                             // the sound ends by itself: completion runs

  private:
    std::string name_;
    double startMs_;
    int plays_;
    double initialVolume_;
    double volume_;
    bool playing_;
    bool stopped_ = false;
    bool track_ = false;
    std::function<void()> onComplete_;
    friend class RecordingSoundPort;
};

// Records every sound played, in order, with its current volume and state.
class RecordingSoundPort : public SoundPort {
  public:
    // known: the sound names that exist; empty means every name exists.
    explicit RecordingSoundPort(std::vector<std::string> known = {});

    std::shared_ptr<SoundPlayback> play(std::string_view name, double startMs, int plays,
                                        double volume) override;
    // Recorded like play(), marked as a track.
    std::shared_ptr<SoundPlayback> playTrack(std::string_view name, double startMs, int plays,
                                             double volume) override;
    bool has(std::string_view name) const override;
    void setAmbient(bool ambient) override { ambient_ = ambient; }
    void stopAll() override;

    const std::vector<std::shared_ptr<RecordedPlayback>>& played() const { return played_; }
    std::vector<std::shared_ptr<RecordedPlayback>> playing() const;
    int count(std::string_view name) const;  // playbacks of that name so far
    std::shared_ptr<RecordedPlayback> last(std::string_view name = {}) const;  // or nullptr
    bool ambient() const { return ambient_; }
    void clear() { played_.clear(); }

  private:
    std::vector<std::string> known_;
    std::vector<std::shared_ptr<RecordedPlayback>> played_;
    bool ambient_ = false;
};

}  // namespace rt
