#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// One background track played straight from its file's bytes (OGG Vorbis, or WAV) and decoded
// a little at a time on the audio thread, converted to the device's format as it goes. Each
// repetition starts again at the start offset, sample exact and without a gap, and the volume
// can change while it plays. A two-minute track costs its compressed bytes and a few buffers
// instead of twenty megabytes of samples. Where nothing is heard (no sound card) it decodes
// nothing and only keeps time, ending when the samples would have.
class TrackStream {
  public:
    // Null when the bytes are neither OGG Vorbis nor WAV, or the offset lies past the end.
    static std::unique_ptr<TrackStream> open(std::vector<std::uint8_t> bytes, double offsetMs,
                                             int plays, double volume, const SDL_AudioSpec& out,
                                             bool heard = true);
    ~TrackStream();
    TrackStream(const TrackStream&) = delete;
    TrackStream& operator=(const TrackStream&) = delete;

    // Audio thread: adds the next len bytes of the track to the stream at its volume.
    void mixInto(Uint8* stream, int len);

    void setVolume(double volume);  // 0..1, from any thread
    bool finished() const { return finished_.load(); }

    // Where the samples come from (OGG Vorbis or WAV).
    class Decoder;

  private:
    TrackStream() = default;
    bool refill();  // one more piece of source samples into the converter; false at the end
    void keepTime(int len);  // where nothing is heard: len bytes of output go by

    std::unique_ptr<Decoder> decoder_;
    SDL_AudioStream* convert_ = nullptr;
    SDL_AudioFormat outFormat_ = AUDIO_S16SYS;
    std::int64_t startFrame_ = 0;
    int playsLeft_ = 1;
    bool flushed_ = false;
    bool heard_ = true;
    int outRate_ = 0, outFrameBytes_ = 4;
    std::int64_t at_ = 0;       // where nothing is heard: the source frame that plays now
    double part_ = 0;           // and the part of the next one gone by
    std::vector<Uint8> piece_;  // source samples on their way into the converter
    std::vector<Uint8> out_;    // converted samples on their way to the device
    std::atomic<int> volume_{SDL_MIX_MAXVOLUME};
    std::atomic<bool> finished_{false};
};

}  // namespace rt
