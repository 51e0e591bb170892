#include "hosts/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "hosts/sdl/TrackStream.h"

namespace rt {

struct SdlMixer::Sound {
    Mix_Chunk* chunk = nullptr;
    // Views into chunk->abuf by start offset; they borrow its samples.
    std::map<Uint32, Mix_Chunk*> views;
    ~Sound() {
        for (auto& [offset, view] : views) Mix_FreeChunk(view);
        Mix_FreeChunk(chunk);
    }
};

struct SdlMixer::Channel {
    std::uint64_t serial = 0;
};

namespace {
constexpr int kChannels = 32;

int toMixVolume(double v) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::lround(std::min(v, 1.0) * MIX_MAX_VOLUME));
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    const Sint64 size = SDL_RWsize(f);
    if (size > 0) {
        bytes.resize(size_t(size));
        if (SDL_RWread(f, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(f);
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

Mix_Chunk* decodeBytes(const std::vector<std::uint8_t>& bytes) {
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
}

void mixTrack(void* track, Uint8* stream, int len) {
    static_cast<TrackStream*>(track)->mixInto(stream, len);
}
}  // namespace

SdlMixer::SdlMixer() : reader_(readFile) {
    worker_ = SDL_CreateThread(
        [](void* self) {
            auto& me = *static_cast<SdlMixer*>(self);
            me.openDevice();
            {
                std::lock_guard lock(me.mutex_);
                me.opened_ = true;
            }
            me.decoded_.notify_all();
            me.decodeQueue();
            return 0;
        },
        "ravu-sound", this);
    if (!worker_) {
        // No thread: the device opens here, and every sound is decoded when first played.
        openDevice();
        opened_ = true;
    }
}

void SdlMixer::openDevice() {
    // The device or the first driver may be missing (a machine without a sound card);
    // the dummy driver keeps the game running silently.
    auto tryOpen = [&]() -> bool {
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Where nothing is heard, a buffer of about a frame wakes the mixer half as often
        // (a sound's end is still noticed within a frame); a sound card keeps a short one,
        // so that an effect is heard within about half a frame of its start.
        const char* d = SDL_GetCurrentAudioDriver();
        const bool heard = !d || std::strcmp(d, "dummy") != 0;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, heard ? 1024 : 2048) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        silent_ = !heard;
        return true;
    };
    if (!tryOpen()) {
        std::fprintf(stderr, "ravun: no sound device (%s); playing silently\n", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!tryOpen()) return;
    }
    open_ = ownsAudio_ = true;
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    outFormat_ = format;
    outChannels_ = channels;
    bytesPerFrame_ = std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * std::max(1, channels));
    Mix_AllocateChannels(kChannels);
    channels_.resize(kChannels);
    // The decoders load here, before the background decoding uses them.
    Mix_Init(MIX_INIT_OGG);
}

void SdlMixer::settle() const {
    if (settled_) return;
    std::unique_lock lock(mutex_);
    decoded_.wait(lock, [&] { return opened_; });
    settled_ = true;
}

bool SdlMixer::ready() const {
    if (settled_) return true;
    {
        std::lock_guard lock(mutex_);
        if (!opened_) return false;
    }
    settled_ = true;
    return true;
}

bool SdlMixer::open() const {
    settle();
    return open_;
}

const std::string& SdlMixer::driver() const {
    settle();
    return driver_;
}

SdlMixer::~SdlMixer() {
    if (worker_) {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        decoded_.notify_all();
        SDL_WaitThread(worker_, nullptr);
    }
    for (auto& [file, chunk] : ready_) Mix_FreeChunk(chunk);
    if (!open_) return;
    stopTrack();
    Mix_HaltChannel(-1);
    sounds_.clear();
    if (ownsAudio_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlMixer::preload(std::vector<std::string> files) {
    if (!worker_ || files.empty()) return;
    {
        std::lock_guard lock(mutex_);
        if (preloaded_) return;
        preloaded_ = true;
        pending_.insert(files.begin(), files.end());
        queue_ = std::move(files);
    }
    decoded_.notify_all();
}

void SdlMixer::decodeQueue() {
    {
        std::unique_lock lock(mutex_);
        decoded_.wait(lock, [&] { return quit_ || preloaded_; });
        if (!open_) pending_.clear();
    }
    for (const std::string& f : queue_) {
        {
            std::lock_guard lock(mutex_);
            if (quit_ || !open_) break;
            if (!pending_.count(f)) continue;  // the game's thread took it over
            current_ = f;
        }
        // Decoding touches no mixer state, only the file and the output format. A track is
        // streamed when it plays, never decoded whole.
        const auto bytes = reader_(f);
        Mix_Chunk* c = bytes && bytes->size() <= kStreamedBytes ? decodeBytes(*bytes) : nullptr;
        std::lock_guard lock(mutex_);
        if (c) ready_[f] = c;
        pending_.erase(f);
        current_.clear();
        decoded_.notify_all();
    }
    std::lock_guard lock(mutex_);
    pending_.clear();
    decoded_.notify_all();
}

bool SdlMixer::load(const std::string& file) {
    if (!open()) return false;
    if (sounds_.count(file)) return true;
    Mix_Chunk* c = nullptr;
    {
        std::unique_lock lock(mutex_);
        // Still queued: decode it here rather than wait for the ones before it.
        if (current_ != file) pending_.erase(file);
        decoded_.wait(lock, [&] { return !pending_.count(file); });
        if (auto it = ready_.find(file); it != ready_.end()) {
            c = it->second;
            ready_.erase(it);
        }
    }
    if (!c) c = decode(file);
    if (!c) return false;
    auto s = std::make_unique<Sound>();
    s->chunk = c;
    sounds_[file] = std::move(s);
    return true;
}

Mix_Chunk* SdlMixer::decode(const std::string& file) const {
    auto bytes = reader_(file);
    return bytes ? decodeBytes(*bytes) : nullptr;
}

double SdlMixer::lengthMs(const std::string& file) {
    if (!load(file) || frequency_ <= 0) return 0;
    const Mix_Chunk* c = sounds_[file]->chunk;
    return double(c->alen / bytesPerFrame_) * 1000.0 / frequency_;
}

SdlMixer::Handle SdlMixer::play(const std::string& file, double offsetMs, int times,
                                double volume) {
    if (!load(file)) return {};
    Sound& s = *sounds_[file];
    Mix_Chunk* chunk = s.chunk;
    Uint32 offset = 0;
    if (offsetMs > 0) {
        double frames = offsetMs * frequency_ / 1000.0;
        offset = static_cast<Uint32>(std::min<double>(frames, s.chunk->alen / bytesPerFrame_)) *
                 bytesPerFrame_;
    }
    if (offset >= s.chunk->alen) return {};
    if (offset > 0) {
        Mix_Chunk*& view = s.views[offset];
        if (!view) view = Mix_QuickLoad_RAW(s.chunk->abuf + offset, s.chunk->alen - offset);
        if (!view) return {};
        chunk = view;
    }
    // The channel's volume is set while it is still idle: a channel keeps the volume of its
    // last playback, and the audio thread could mix a buffer of the new sound at that one
    // between starting it and setting its own.
    const int ch = freeChannel();
    Mix_Volume(ch, toMixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, std::max(1, times) - 1) < 0) return {};
    if (ch >= int(channels_.size())) channels_.resize(ch + 1);
    channels_[ch].serial = nextSerial_++;
    return Handle{ch, channels_[ch].serial};
}

SdlMixer::Handle SdlMixer::playTrack(const std::string& file, double offsetMs, int times,
                                     double volume) {
    stopTrack();
    // The title's music is asked for before the first frame: that frame does not wait for
    // the device.
    if (!ready()) {
        waiting_ = WaitingTrack{file, offsetMs, times, volume, nextSerial_++};
        return Handle{kTrack, waiting_->serial};
    }
    return startTrack(file, offsetMs, times, volume, nextSerial_++);
}

void SdlMixer::poll() {
    if (!waiting_ || !ready()) return;
    const WaitingTrack w = std::move(*waiting_);
    waiting_.reset();
    startTrack(w.file, w.offsetMs, w.times, w.volume, w.serial);
}

SdlMixer::Handle SdlMixer::startTrack(const std::string& file, double offsetMs, int times,
                                      double volume, std::uint64_t serial) {
    if (!open_) return {};
    auto bytes = reader_(file);
    if (!bytes) return {};
    SDL_AudioSpec out{};
    out.freq = frequency_;
    out.format = SDL_AudioFormat(outFormat_);
    out.channels = Uint8(outChannels_);
    track_ = TrackStream::open(std::move(*bytes), std::max(0.0, offsetMs), std::max(1, times),
                               volume, out, !silent_);
    if (!track_) return {};
    Mix_HookMusic(mixTrack, track_.get());
    trackSerial_ = serial;
    return Handle{kTrack, trackSerial_};
}

void SdlMixer::stopTrack() {
    waiting_.reset();
    if (!track_) return;
    // Once unhooked the audio thread no longer touches the stream.
    Mix_HookMusic(nullptr, nullptr);
    track_.reset();
    trackSerial_ = 0;
}

int SdlMixer::freeChannel() {
    // Only this thread starts sounds, so a channel found idle stays idle until played.
    const int n = Mix_AllocateChannels(-1);
    for (int i = 0; i < n; ++i)
        if (!Mix_Playing(i)) return i;
    // Every channel busy: make room rather than drop the sound.
    Mix_AllocateChannels(n + 16);
    channels_.resize(n + 16);
    return n;
}

bool SdlMixer::current(Handle h) const {
    if (h.channel == kTrack) {
        if (waiting_) return h.serial == waiting_->serial;
        return ready() && open_ && track_ && h.serial == trackSerial_;
    }
    if (!open()) return false;
    return h.channel >= 0 && h.channel < int(channels_.size()) &&
           channels_[h.channel].serial == h.serial;
}

void SdlMixer::setVolume(Handle h, double volume) {
    if (!current(h)) return;
    if (h.channel == kTrack && waiting_)
        waiting_->volume = volume;
    else if (h.channel == kTrack)
        track_->setVolume(volume);
    else
        Mix_Volume(h.channel, toMixVolume(volume));
}

void SdlMixer::stop(Handle h) {
    if (!current(h)) return;
    if (h.channel == kTrack) {
        stopTrack();
        return;
    }
    Mix_HaltChannel(h.channel);
    channels_[h.channel].serial = 0;
}

bool SdlMixer::playing(Handle h) const {
    if (!current(h)) return false;
    if (h.channel == kTrack) return waiting_ || !track_->finished();
    return Mix_Playing(h.channel) != 0;
}

void SdlMixer::stopAll() {
    waiting_.reset();
    // Nothing plays before the device is open.
    if (!ready() || !open_) return;
    stopTrack();
    Mix_HaltChannel(-1);
    for (Channel& c : channels_) c.serial = 0;
}

}  // namespace rt
