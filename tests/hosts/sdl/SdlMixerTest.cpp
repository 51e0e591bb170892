#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "hosts/sdl/SdlMixer.h"
#include "hosts/sdl/TrackStream.h"
#include "tests/hosts/HeadlessDrivers.h"
#include "tests/hosts/sdl/MonoWav.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV whose sample n has the value n (mod 30000), so output positions can
// be traced back to source positions.
std::string writeRampWav(const fs::path& path, int frames, int rate = 44100) {
    return test::writeMonoWav(path, frames, rate,
                              [](std::uint32_t n) { return std::int16_t(n % 30000); });
}

class SdlMixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ravu_mixer_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SdlMixerTest, EffectsOverlapAndHandlesDoNotOutliveTheirPlayback) {
    SdlMixer mixer;
    ASSERT_TRUE(mixer.open());
    std::string wav = writeRampWav(dir / "long.wav", 44100 * 20);
    auto a = mixer.play(wav, 0, 1, 1.0);
    auto b = mixer.play(wav, 0, 1, 0.5);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a.channel, b.channel);
    EXPECT_TRUE(mixer.playing(a));
    EXPECT_TRUE(mixer.playing(b));

    mixer.stop(a);
    EXPECT_FALSE(mixer.playing(a));
    EXPECT_TRUE(mixer.playing(b));

    // A new playback may take the freed channel; the old handle must not reach it.
    auto c = mixer.play(wav, 0, 1, 1.0);
    ASSERT_TRUE(c);
    mixer.stop(a);
    EXPECT_TRUE(mixer.playing(c));
    mixer.setVolume(b, 0.2);
    EXPECT_TRUE(mixer.playing(b));

    EXPECT_NEAR(mixer.lengthMs(wav), 20000, 1);
    EXPECT_FALSE(mixer.play(wav, 25000, 1, 1.0)) << "an offset past the end plays nothing";
    EXPECT_FALSE(mixer.play((dir / "missing.ogg").string(), 0, 1, 1.0));
    mixer.stopAll();
    EXPECT_FALSE(mixer.playing(b));
}

TEST_F(SdlMixerTest, NoSoundDeviceFallsBackToSilence) {
    // A driver that does not exist stands for a machine without a sound card.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlMixer mixer;
        EXPECT_TRUE(mixer.open());
        EXPECT_EQ(mixer.driver(), "dummy");
        std::string wav = writeRampWav(dir / "s.wav", 4410);
        EXPECT_TRUE(mixer.play(wav, 0, 1, 1.0));
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// The disk driver writes the mixed output to a file as fast as it can, so the test can
// look at what a listener would hear. An effect (a decoded chunk) and a streamed track keep
// the same rules.
std::vector<int> heardLeft(const fs::path& dir, const std::function<void(SdlMixer&)>& play) {
    std::string out = (dir / "out.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
        SdlMixer mixer;
        EXPECT_EQ(mixer.driver(), "disk");
        play(mixer);
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<int> left;
    std::ifstream g(out, std::ios::binary);
    std::int16_t s[2];
    while (g.read(reinterpret_cast<char*>(s), 4)) left.push_back(s[0]);
    return left;
}

// Generous: on a loaded machine the audio thread may fall far behind the wall clock.
void waitWhilePlaying(SdlMixer& mixer, SdlMixer::Handle h) {
    const Uint64 end = SDL_GetTicks64() + 60'000;
    while (mixer.playing(h) && SDL_GetTicks64() < end) SDL_Delay(1);
    EXPECT_FALSE(mixer.playing(h));
}

TEST_F(SdlMixerTest, EachRepetitionStartsAgainAtTheOffset) {
    std::string wav = writeRampWav(dir / "ramp.wav", 4410);  // 100 ms
    for (bool track : {false, true}) {
        SCOPED_TRACE(track ? "streamed track" : "decoded effect");
        const std::vector<int> left = heardLeft(dir, [&](SdlMixer& mixer) {
            auto h = track ? mixer.playTrack(wav, 50, 2, 1.0) : mixer.play(wav, 50, 2, 1.0);
            ASSERT_TRUE(h);
            waitWhilePlaying(mixer, h);
        });
        // The sound is heard as 2205..4409 twice, then silence. (SDL's mono-to-stereo
        // conversion may shift the last sample or two by one step.)
        size_t start = 0;
        while (start < left.size() && left[start] == 0) ++start;
        ASSERT_GE(left.size(), start + 2 * 2205);
        for (int rep = 0; rep < 2; ++rep)
            for (int n = 0; n < 2205; ++n)
                ASSERT_NEAR(left[start + rep * 2205 + n], 2205 + n, 1)
                    << "repetition " << rep << " sample " << n;
        for (size_t i = start + 2 * 2205; i < left.size(); ++i)
            ASSERT_EQ(left[i], 0) << "after the end, at " << i;
    }
}

TEST_F(SdlMixerTest, AStreamedTrackFollowsItsVolumeWhilePlayingAndGivesWayToTheNext) {
    const std::string loud = test::writeMonoWav(dir / "loud.wav", 44100 * 30, 44100,
                                                [](std::uint32_t) { return std::int16_t(8000); });
    const fs::path out = dir / "out.raw";
    // Waits until the driver has written a few more buffers of output (not for a fixed
    // time: on a loaded machine the audio thread may not run for a while).
    const auto hearSome = [&] {
        std::error_code ec;
        const auto from = fs::file_size(out, ec);
        const Uint64 end = SDL_GetTicks64() + 60'000;
        while (SDL_GetTicks64() < end) {
            if (fs::file_size(out, ec) > from + 4 * 4096) return;
            SDL_Delay(1);
        }
        ADD_FAILURE() << "the driver wrote nothing more";
    };
    const std::vector<int> left = heardLeft(dir, [&](SdlMixer& mixer) {
        auto h = mixer.playTrack(loud, 0, 1, 1.0);
        ASSERT_TRUE(h);
        hearSome();
        mixer.setVolume(h, 0.5);
        hearSome();
        // The next track replaces it: the old handle reaches nothing any more.
        auto next = mixer.playTrack(loud, 0, 1, 0.0);
        ASSERT_TRUE(next);
        EXPECT_FALSE(mixer.playing(h));
        mixer.setVolume(h, 1.0);
        EXPECT_TRUE(mixer.playing(next));
        hearSome();
        mixer.stop(next);
        EXPECT_FALSE(mixer.playing(next));
    });
    // Full, then half, then nothing: never full again once turned down.
    size_t i = 0;
    while (i < left.size() && left[i] == 0) ++i;
    ASSERT_LT(i, left.size());
    EXPECT_NEAR(left[i], 8000, 2);
    while (i < left.size() && left[i] > 6000) ++i;
    ASSERT_LT(i, left.size()) << "the volume never went down";
    EXPECT_NEAR(left[i], 4000, 2);
    for (; i < left.size(); ++i) ASSERT_LE(left[i], 4002) << "at " << i;
}

TEST_F(SdlMixerTest, AnOggTrackStreamsFromItsOffset) {
    // 300 ms of a tone, encoded the way the game's music is.
    const std::string wav = test::writeMonoWav(dir / "tone.wav", 13230, 44100, [](std::uint32_t n) {
        return std::int16_t(n % 100 < 50 ? 8000 : -8000);
    });
    const std::string ogg = (dir / "tone.ogg").string();
    if (std::system(("oggenc -Q -o '" + ogg + "' '" + wav + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "oggenc is not installed";
    const std::vector<int> left = heardLeft(dir, [&](SdlMixer& mixer) {
        EXPECT_FALSE(mixer.playTrack(ogg, 400, 1, 1.0)) << "an offset past the end plays nothing";
        auto h = mixer.playTrack(ogg, 100, 2, 1.0);
        ASSERT_TRUE(h);
        waitWhilePlaying(mixer, h);
    });
    size_t first = 0, last = 0;
    for (size_t i = 0; i < left.size(); ++i)
        if (std::abs(left[i]) > 3000) {
            if (!first) first = i;
            last = i;
        }
    // Twice the 200 ms after the offset, give or take the codec's edges.
    EXPECT_NEAR(double(last - first), 2 * 8820, 300);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// Counts mixed output samples louder than a limit (SDL_mixer's post-mix hook).
std::atomic<long> loudSamples{0};
void countLoud(void*, Uint8* stream, int len) {
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    for (int i = 0; i < len / 2; ++i)
        if (s[i] > 1000) ++loudSamples;
}

TEST_F(SdlMixerTest, ASoundStartsAtItsOwnVolumeNotTheChannelsLast) {
    // The disk driver without delay mixes as fast as it can, so the audio thread is
    // always about to take the next buffer when the game starts a sound.
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    const std::string loud = test::writeMonoWav(dir / "loud.wav", 44100, 44100,
                                                [](std::uint32_t) { return std::int16_t(1000); });
    const std::string muted = test::writeMonoWav(dir / "muted.wav", 44100, 44100,
                                                 [](std::uint32_t) { return std::int16_t(7777); });
    {
        SdlMixer mixer;
        ASSERT_EQ(mixer.driver(), "disk");
        Mix_SetPostMix(countLoud, nullptr);
        // Each muted playback takes the channel the full-volume one has just left.
        for (int i = 0; i < 100000; ++i) {
            mixer.stop(mixer.play(loud, 0, 1, 1.0));
            mixer.stop(mixer.play(muted, 0, 1, 0.0));
        }
        Mix_SetPostMix(nullptr, nullptr);
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(loudSamples.load(), 0) << "a sound played at volume 0 was heard";
}

TEST_F(SdlMixerTest, BackgroundDecodingHandsOverOrIsTakenOver) {
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i)
        files.push_back(writeRampWav(dir / ("t" + std::to_string(i) + ".wav"), 44100 * 3));
    files.push_back((dir / "missing.ogg").string());
    {
        SdlMixer mixer;
        mixer.preload(files);
        // The last one is still queued: the game's thread decodes it itself.
        EXPECT_NEAR(mixer.lengthMs(files[5]), 3000, 1);
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(mixer.play(files[i], 0, 1, 0.1)) << i;
        EXPECT_FALSE(mixer.load(files.back()));
    }
    // A mixer that goes away while its decoder works stops it cleanly.
    SdlMixer quitter;
    quitter.preload(files);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// Output bytes a track gives before it ends, fed to it a buffer at a time as the device
// would (no device needed).
long bytesUntilEnd(const std::vector<std::uint8_t>& file, double offsetMs, int plays, int rate,
                   bool heard) {
    SDL_AudioSpec out{};
    out.freq = rate;
    out.format = AUDIO_S16SYS;
    out.channels = 2;
    auto t = TrackStream::open(file, offsetMs, plays, 1.0, out, heard);
    if (!t) return -1;
    std::vector<Uint8> buffer(4096);
    long total = 0;
    while (!t->finished() && total < 100'000'000) {
        std::fill(buffer.begin(), buffer.end(), Uint8(0));
        t->mixInto(buffer.data(), int(buffer.size()));
        total += long(buffer.size());
    }
    return total;
}

TEST_F(SdlMixerTest, WhereNothingIsHeardATrackEndsWhenItsSamplesWould) {
    const std::string wav = writeRampWav(dir / "t.wav", 44100);  // 1 s
    std::ifstream f(wav, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                          std::istreambuf_iterator<char>());
    struct Case {
        double offsetMs;
        int plays, rate;
    };
    for (const Case c : {Case{0, 1, 44100}, Case{250, 3, 44100}, Case{100, 2, 48000}}) {
        SCOPED_TRACE(std::to_string(c.offsetMs) + " ms, " + std::to_string(c.plays) + " plays, " +
                     std::to_string(c.rate) + " Hz");
        const long heard = bytesUntilEnd(bytes, c.offsetMs, c.plays, c.rate, true);
        const long silent = bytesUntilEnd(bytes, c.offsetMs, c.plays, c.rate, false);
        ASSERT_GT(heard, 0);
        // Within the converter's edges and one buffer of each other.
        EXPECT_NEAR(double(silent), double(heard), 2 * 4096);
        const double want = (1000 - c.offsetMs) / 1000 * c.plays * c.rate * 4;
        EXPECT_NEAR(double(silent), want, 4096 + 4);
    }
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// A track asked for at once, while the device may still be opening, plays out once it is
// open; one stopped before that never starts.
TEST_F(SdlMixerTest, ATrackAskedForWhileTheDeviceOpensPlaysOnceItIsOpen) {
    const std::string wav = writeRampWav(dir / "short.wav", 4410);  // 100 ms
    auto pollWhilePlaying = [](SdlMixer& mixer, SdlMixer::Handle h) {
        const Uint64 end = SDL_GetTicks64() + 60'000;
        while (mixer.playing(h) && SDL_GetTicks64() < end) {
            mixer.poll();
            SDL_Delay(1);
        }
    };
    {
        SdlMixer mixer;
        auto h = mixer.playTrack(wav, 0, 1, 0.5);
        ASSERT_TRUE(h);
        EXPECT_TRUE(mixer.playing(h));
        mixer.setVolume(h, 0.2);
        pollWhilePlaying(mixer, h);
        EXPECT_FALSE(mixer.playing(h)) << "it never ended";
    }
    {
        SdlMixer mixer;
        auto h = mixer.playTrack(wav, 0, 1, 0.5);
        mixer.stop(h);
        EXPECT_FALSE(mixer.playing(h));
        for (int i = 0; i < 50; ++i) {
            mixer.poll();
            SDL_Delay(1);
        }
        EXPECT_FALSE(mixer.playing(h)) << "a stopped track started after all";
        // And a new one replaces it as usual.
        auto next = mixer.playTrack(wav, 0, 1, 0.5);
        EXPECT_TRUE(mixer.playing(next));
        EXPECT_FALSE(mixer.playing(h));
    }
}

}  // namespace
}  // namespace rt
