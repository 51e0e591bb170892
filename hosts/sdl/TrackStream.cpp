/*
 * Plays one track out of memory in small pieces. open() picks a decoder by the first bytes, seeks
 * it to the start offset and, where sound is heard, sets up an SDL converter to the device's
 * format. From then on mixInto() drives everything: refill() moves decoded samples into the
 * converter until it can supply the bytes asked for, and these are mixed into the device's buffer.
 * Without sound, keepTime() moves a frame counter instead. Both paths count down playsLeft_ at the
 * end of a pass and raise finished_ after the last; finished_ and volume_ are atomic because other
 * threads use them during play.
 */
#include "hosts/sdl/TrackStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

// Source samples, 16-bit signed native order, interleaved, from a given frame on.
class TrackStream::Decoder {
  public:
    virtual ~Decoder() = default;
    virtual int rate() const = 0;
    virtual int channels() const = 0;
    // A frame is one sample for each channel, so a 16-bit stereo frame takes 4 bytes.
    virtual std::int64_t frames() const = 0;
    virtual bool seek(std::int64_t frame) = 0;
    // Up to `bytes` bytes of samples into out; 0 at the end of the track, -1 on an error.
    virtual long read(Uint8* out, int bytes) = 0;
};

namespace {

// Holds the compressed bytes and lets libvorbisfile read them like a file, through callbacks that
// move pos_. The callbacks keep pos_ between 0 and the size of bytes_.
class VorbisDecoder : public TrackStream::Decoder {
  public:
    static std::unique_ptr<VorbisDecoder> open(std::vector<std::uint8_t> bytes) {
        std::unique_ptr<VorbisDecoder> d(new VorbisDecoder(std::move(bytes)));
        ov_callbacks cb{};
        // Follows fread: the result counts items of `size` bytes, and 0 tells the library that the
        // data is at its end.
        cb.read_func = [](void* to, size_t size, size_t n, void* self) -> size_t {
            auto& me = *static_cast<VorbisDecoder*>(self);
            const size_t want = size * n;
            const size_t left = me.bytes_.size() - me.pos_;
            const size_t got = std::min(want, left);
            std::memcpy(to, me.bytes_.data() + me.pos_, got);
            me.pos_ += got;
            return size ? got / size : 0;
        };
        // A target equal to the size is allowed, since the library seeks to the end to learn the
        // length. A target outside the data fails and leaves pos_ as it was.
        cb.seek_func = [](void* self, ogg_int64_t offset, int whence) -> int {
            auto& me = *static_cast<VorbisDecoder*>(self);
            ogg_int64_t base = whence == SEEK_SET   ? 0
                               : whence == SEEK_CUR ? ogg_int64_t(me.pos_)
                                                    : ogg_int64_t(me.bytes_.size());
            const ogg_int64_t to = base + offset;
            if (to < 0 || to > ogg_int64_t(me.bytes_.size())) return -1;
            me.pos_ = size_t(to);
            return 0;
        };
        cb.tell_func = [](void* self) -> long {
            return long(static_cast<VorbisDecoder*>(self)->pos_);
        };
        // There is nothing to close: bytes_ belongs to the decoder and goes with it.
        cb.close_func = nullptr;
        // The decoder's own address is what the callbacks receive as self, so it must stay where
        // it is on the heap. opened_ is set only after success, because ov_clear must not run on a
        // file that failed to open.
        if (ov_open_callbacks(d.get(), &d->file_, nullptr, 0, cb) != 0) return nullptr;
        d->opened_ = true;
        const vorbis_info* info = ov_info(&d->file_, -1);
        // The start offset and the repetitions both rely on seeking, so a stream that can't seek
        // is refused.
        if (!info || info->channels < 1 || info->rate < 1 || !ov_seekable(&d->file_))
            return nullptr;
        d->rate_ = int(info->rate);
        d->channels_ = info->channels;
        d->frames_ = ov_pcm_total(&d->file_, -1);
        return d;
    }
    ~VorbisDecoder() override {
        if (opened_) ov_clear(&file_);
    }
    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::int64_t frames() const override { return frames_; }
    bool seek(std::int64_t frame) override { return ov_pcm_seek(&file_, frame) == 0; }
    long read(Uint8* out, int bytes) override {
        int section = 0;
        const bool big = SDL_BYTEORDER == SDL_BIG_ENDIAN;
        for (;;) {
            // The 2 and 1 ask for 16-bit signed samples, which is what the converter is told to
            // expect. A call may return fewer bytes than asked for; only 0 means the end.
            const long n =
                ov_read(&file_, reinterpret_cast<char*>(out), bytes, big, 2, 1, &section);
            if (n != OV_HOLE) return n < 0 ? -1 : n;  // a hole is a glitch in the data: go on
        }
    }

  private:
    explicit VorbisDecoder(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::vector<std::uint8_t> bytes_;
    size_t pos_ = 0;
    OggVorbis_File file_{};
    bool opened_ = false;
    int rate_ = 0, channels_ = 0;
    std::int64_t frames_ = 0;
};

// A WAV's samples are its bytes already: only its format is read, through SDL.
class WavDecoder : public TrackStream::Decoder {
  public:
    static std::unique_ptr<WavDecoder> open(const std::vector<std::uint8_t>& bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        if (!rw) return nullptr;
        std::unique_ptr<WavDecoder> d(new WavDecoder);
        Uint8* buf = nullptr;
        Uint32 len = 0;
        // The 1 makes SDL free rw whether or not loading succeeds. The samples land in a buffer of
        // SDL's, so the file's bytes aren't needed afterwards.
        if (!SDL_LoadWAV_RW(rw, 1, &d->spec_, &buf, &len)) return nullptr;
        // Whatever the file holds becomes 16-bit samples, the one format the stream reads.
        SDL_AudioCVT cvt;
        // Channels and rate are the same on both sides, so only the sample format changes. The
        // result is negative on failure, 0 when the samples already fit and 1 when they need
        // converting.
        const int built = SDL_BuildAudioCVT(&cvt, d->spec_.format, d->spec_.channels, d->spec_.freq,
                                            AUDIO_S16SYS, d->spec_.channels, d->spec_.freq);
        if (built < 0) {
            SDL_FreeWAV(buf);
            return nullptr;
        }
        // SDL converts in place and may need more room on the way than the result takes, hence
        // len_mult. 1000 bytes of 8-bit samples end as 2000 bytes, the length len_cvt gives.
        d->samples_.resize(size_t(len) * std::max(1, cvt.len_mult));
        std::memcpy(d->samples_.data(), buf, len);
        SDL_FreeWAV(buf);
        if (built > 0) {
            cvt.buf = d->samples_.data();
            cvt.len = int(len);
            if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
            d->samples_.resize(size_t(cvt.len_cvt));
        } else {
            d->samples_.resize(len);
        }
        d->frameBytes_ = 2 * std::max<int>(1, d->spec_.channels);
        if (d->spec_.channels < 1 || d->spec_.freq < 1) return nullptr;
        return d;
    }
    int rate() const override { return spec_.freq; }
    int channels() const override { return spec_.channels; }
    // The division drops an incomplete frame at the end, and read() stops at the same place.
    std::int64_t frames() const override { return std::int64_t(samples_.size() / frameBytes_); }
    bool seek(std::int64_t frame) override {
        // The position just past the last frame is accepted; the next read then returns 0.
        if (frame < 0 || frame > frames()) return false;
        pos_ = size_t(frame) * frameBytes_;
        return true;
    }
    long read(Uint8* out, int bytes) override {
        const size_t end = size_t(frames()) * frameBytes_;
        const size_t n = std::min(size_t(std::max(0, bytes)), end - pos_);
        std::memcpy(out, samples_.data() + pos_, n);
        pos_ += n;
        return long(n);
    }

  private:
    WavDecoder() = default;
    SDL_AudioSpec spec_{};
    std::vector<Uint8> samples_;
    size_t pos_ = 0;
    int frameBytes_ = 4;
};

int toMixVolume(double v) {
    // Written this way round so that NaN also gives silence. With SDL's maximum of 128, 0.5
    // becomes 64 and anything above 1 stays at 128.
    if (!(v > 0)) return 0;
    return int(std::lround(std::min(v, 1.0) * SDL_MIX_MAXVOLUME));
}

bool isOgg(const std::vector<std::uint8_t>& b) {
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

}  // namespace

std::unique_ptr<TrackStream> TrackStream::open(std::vector<std::uint8_t> bytes, double offsetMs,
                                               int plays, double volume, const SDL_AudioSpec& out,
                                               bool heard) {
    std::unique_ptr<TrackStream> t(new TrackStream);
    if (isOgg(bytes))
        t->decoder_ = VorbisDecoder::open(std::move(bytes));
    else
        t->decoder_ = WavDecoder::open(bytes);
    if (!t->decoder_) return nullptr;
    Decoder& d = *t->decoder_;
    // 1500 ms at 44100 Hz is frame 66150. Zero or a negative offset starts at the beginning.
    t->startFrame_ = offsetMs > 0 ? std::int64_t(offsetMs * d.rate() / 1000.0) : 0;
    // Refusing an offset at the end leaves at least one frame in each pass, without which the loop
    // in keepTime() would take nothing off n in a pass.
    if (t->startFrame_ >= d.frames() || !d.seek(t->startFrame_)) return nullptr;
    t->outFormat_ = out.format;
    t->playsLeft_ = std::max(1, plays);
    t->setVolume(volume);
    // No converter is made here, so convert_ stays null and mixInto() must turn to keepTime()
    // before it touches it.
    if (!heard) {
        t->heard_ = false;
        t->outRate_ = std::max(1, out.freq);
        t->outFrameBytes_ = std::max(1, int(SDL_AUDIO_BITSIZE(out.format) / 8) * out.channels);
        t->at_ = t->startFrame_;
        return t;
    }
    t->convert_ = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(d.channels()), d.rate(), out.format,
                                     out.channels, out.freq);
    if (!t->convert_) return nullptr;
    // Whole frames only: the converter takes no partial ones.
    t->piece_.resize(size_t(4096) * 2 * d.channels());
    // Only a starting size: mixInto() enlarges it when the device asks for more.
    t->out_.resize(size_t(16384));
    return t;
}

TrackStream::~TrackStream() {
    if (convert_) SDL_FreeAudioStream(convert_);
}

void TrackStream::setVolume(double volume) {
    volume_.store(toMixVolume(volume));
}

bool TrackStream::refill() {
    const long n = decoder_->read(piece_.data(), int(piece_.size()));
    // SDL_AudioStreamPut returns 0 on success; a failure ends the track just as the last pass
    // does.
    if (n > 0) return SDL_AudioStreamPut(convert_, piece_.data(), int(n)) == 0;
    // The end of a pass (or a broken stretch): the next repetition starts at the offset.
    if (n == 0 && --playsLeft_ > 0 && decoder_->seek(startFrame_)) return true;
    // After a read error the count of plays is left alone and no repetition is tried. Between
    // passes the converter isn't flushed, so its resampling runs on across the join.
    return false;
}

void TrackStream::keepTime(int len) {
    const Decoder& d = *decoder_;
    // For 4096 bytes of 4-byte frames at 48000 Hz and a 44100 Hz source, 1024 * 44100 / 48000 =
    // 940.8 frames: 940 go by now and 0.8 waits in part_. The next such call gets 941.6. Without
    // the carry the track would run late.
    const double frames = double(len / outFrameBytes_) * d.rate() / outRate_ + part_;
    std::int64_t n = std::int64_t(frames);
    part_ = frames - double(n);
    // One call can cross the end of a pass, or of several short ones; what is left of n goes on
    // from the start offset.
    while (n > 0) {
        const std::int64_t left = d.frames() - at_;
        if (n < left) {
            at_ += n;
            return;
        }
        n -= left;
        if (--playsLeft_ <= 0) {
            finished_.store(true);
            return;
        }
        at_ = startFrame_;
    }
}

void TrackStream::mixInto(Uint8* stream, int len) {
    if (finished_.load()) return;
    if (!heard_) {
        keepTime(len);
        return;
    }
    // A refill may add nothing, as at the turn of a pass, so this loops until enough is ready or
    // the source has ended. The flush then releases the samples the converter still held back for
    // resampling.
    while (!flushed_ && SDL_AudioStreamAvailable(convert_) < len) {
        if (!refill()) {
            SDL_AudioStreamFlush(convert_);
            flushed_ = true;
        }
    }
    std::vector<Uint8>& got = out_;
    if (int(got.size()) < len) got.resize(size_t(len));
    const int n = SDL_AudioStreamGet(convert_, got.data(), len);
    // Near the end n can be less than len. Mixing adds to the stream, so the bytes beyond n keep
    // what was already there.
    if (n > 0) SDL_MixAudioFormat(stream, got.data(), outFormat_, Uint32(n), volume_.load());
    // The flush alone isn't the end: converted samples may remain for later calls.
    if (flushed_ && SDL_AudioStreamAvailable(convert_) == 0) finished_.store(true);
}

}  // namespace rt
