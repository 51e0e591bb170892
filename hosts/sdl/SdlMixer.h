#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
struct SDL_Thread;

namespace rt {

class TrackStream;

// Playback on SDL_mixer. Effects are decoded once into a chunk each and overlap on free
// channels; a playback that starts at an offset plays a view into its chunk, so each
// repetition starts again at the offset without a gap. A background track is streamed from
// its file's bytes instead (one at a time, in SDL_mixer's music slot), with the same offset
// and repetition rules. Without a sound card it opens SDL's dummy driver instead, so the
// game runs on silently, its sounds keeping their lengths. The device opens on a thread of
// its own beside the game's start (where there is no sound card, finding that out takes up
// to a tenth of a second); a track asked for before then starts as soon as it is open, and
// the mixer waits for it only where anything else is first used.
class SdlMixer {
  public:
    struct Handle {
        int channel = -1;  // kTrack for the streamed track
        std::uint64_t serial = 0;
        explicit operator bool() const { return channel >= 0 || channel == kTrack; }
    };
    static constexpr int kTrack = -2;

    // Reads a sound file's bytes (from any thread); the default reads the file system.
    using Reader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)>;

    SdlMixer();
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool open() const;
    // Before the first sound is decoded.
    void setReader(Reader reader) { reader_ = std::move(reader); }
    // The audio driver in use ("pulseaudio", "alsa", "dummy", ...), empty when none opened.
    const std::string& driver() const;

    // Decodes the file (OGG or WAV) once; false when it cannot be read. A file that the
    // background decoder is still working on is waited for.
    bool load(const std::string& file);
    // Decodes these files in the background (once the device is open), so that an effect is
    // ready when the game first plays it instead of holding up that frame. Files larger than
    // kStreamedBytes are left alone: they are tracks, streamed when played.
    void preload(std::vector<std::string> files);
    static constexpr size_t kStreamedBytes = 256 * 1024;

    // Plays `times` times in a row (0 or less: once) from offsetMs at volume 0..1.
    // Returns an empty handle when the file cannot be loaded or no channel is free.
    Handle play(const std::string& file, double offsetMs, int times, double volume);
    // The same for a background track, streamed: it replaces the track that plays now.
    // Before the device is open it is noted, plays (for playing()) and starts at poll().
    Handle playTrack(const std::string& file, double offsetMs, int times, double volume);
    // Once per loop of the game: starts the track that waited for the device, once open.
    void poll();
    void setVolume(Handle h, double volume);
    void stop(Handle h);
    bool playing(Handle h) const;
    void stopAll();

    // Length of a loaded sound in milliseconds (0 when not loaded).
    double lengthMs(const std::string& file);

  private:
    struct Sound;
    struct Channel;
    void openDevice();    // on the sound thread
    void settle() const;  // waits until the device is open (or failed to open)
    bool ready() const;   // whether it is, without waiting
    Handle startTrack(const std::string& file, double offsetMs, int times, double volume,
                      std::uint64_t serial);
    bool current(Handle h) const;
    int freeChannel();
    Mix_Chunk* decode(const std::string& file) const;
    void stopTrack();

    bool open_ = false;
    bool silent_ = false;  // nothing is heard (SDL's dummy driver)
    bool ownsAudio_ = false;
    std::string driver_;
    int frequency_ = 0;
    int bytesPerFrame_ = 4;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;

    // Shared with the sound thread.
    mutable std::mutex mutex_;
    mutable std::condition_variable decoded_;
    bool opened_ = false;           // the sound thread is done opening the device
    mutable bool settled_ = false;  // this thread has seen that
    bool preloaded_ = false;
    std::map<std::string, Mix_Chunk*> ready_;  // decoded, not yet taken into sounds_
    std::set<std::string> pending_;            // queued or being decoded
    std::string current_;                      // being decoded now
    bool quit_ = false;
    std::vector<std::string> queue_;
    // Opens the device, then decodes what preload() asked for. An SDL thread, not a
    // std::thread: SDL frees the error text it keeps per thread only for its own threads.
    SDL_Thread* worker_ = nullptr;
    void decodeQueue();
    std::vector<Channel> channels_;
    std::uint64_t nextSerial_ = 1;
    Reader reader_;
    std::unique_ptr<TrackStream> track_;  // mixed on the audio thread while hooked in
    std::uint64_t trackSerial_ = 0;
    struct WaitingTrack {
        std::string file;
        double offsetMs;
        int times;
        double volume;
        std::uint64_t serial;
    };
    std::optional<WaitingTrack> waiting_;  // asked for before the device was open
    int outFormat_ = 0;
    int outChannels_ = 2;
};

}  // namespace rt
