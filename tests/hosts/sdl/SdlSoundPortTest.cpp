/*
 * Plays generated silent WAV files through the sound port and checks what the returned handles
 * report and when their completion callbacks run. A sound that ends by itself is reported once,
 * while the test keeps calling update() as a host's loop would. One that is stopped, or replaced
 * by the next track, ends without its callback. Sounds that cannot be played still give a handle,
 * one that is not playing.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "hosts/files/FolderAssetSource.h"
#include "hosts/sdl/SdlSoundPort.h"
#include "runtime/assets/AssetLibrary.h"
#include "tests/hosts/HeadlessDrivers.h"
#include "tests/hosts/sdl/MonoWav.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A silent mono WAV of the given length.
void writeWav(const fs::path& path, int ms) {
    // Multiplying before dividing keeps short lengths exact: 60 ms gives 22050 x 60 / 1000 = 1323
    // samples. The product is 32 bits wide, which limits ms to about 194,000.
    const std::uint32_t rate = 22050;
    test::writeMonoWav(path, rate * ms / 1000, rate, [](std::uint32_t) { return std::int16_t(0); });
}

class SdlSoundPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ravu_port_" + std::to_string(::getpid()));
        fs::create_directories(dir / "sound");
        // The short sound ends by itself within a test; the five-second one is still playing when
        // a test stops or replaces it.
        writeWav(dir / "sound/clickSE.wav", 60);
        writeWav(dir / "sound/kodai.wav", 5000);
        port = std::make_unique<SdlSoundPort>(
            std::make_shared<AssetLibrary>(FolderAssetSource::open(dir.string())));
    }
    void TearDown() override {
        // The port goes first, so that no sound is still using the files when the folder is
        // removed.
        port.reset();
        fs::remove_all(dir);
    }
    // Polls like the host's loop until the condition holds. The deadline is generous: on a
    // loaded machine the audio thread may fall far behind the wall clock.
    template <class Cond>
    bool pollUntil(Cond cond) {
        const Uint64 end = SDL_GetTicks64() + 10'000;
        while (SDL_GetTicks64() < end) {
            // The update comes before the check because it is what lets a finished sound's
            // callback run and change what cond looks at.
            port->update();
            if (cond()) return true;
            SDL_Delay(1);
        }
        return false;
    }
    fs::path dir;
    std::unique_ptr<SdlSoundPort> port;
};

TEST_F(SdlSoundPortTest, CompletionRunsOnceOnTheGamesThreadAndNotAfterStop) {
    ASSERT_TRUE(port->has("clickSE"));
    EXPECT_FALSE(port->has("nope"));
    int done = 0;
    auto click = port->play("clickSE", 0, 2, 0.8);
    click->setOnComplete([&] { ++done; });
    auto music = port->play("kodai", 1000, 1, 0.5);
    int stoppedDone = 0;
    music->setOnComplete([&] { ++stoppedDone; });
    EXPECT_TRUE(click->isPlaying());
    EXPECT_TRUE(music->isPlaying()) << "effects and music overlap";
    music->setVolume(0.25);
    EXPECT_EQ(music->volume(), 0.25);
    // No update() has been called yet, so a count here would mean that the callback ran somewhere
    // else.
    EXPECT_EQ(done, 0) << "no completion from inside play";

    EXPECT_TRUE(pollUntil([&] { return done > 0; }));
    EXPECT_FALSE(click->isPlaying());
    music->stop();
    // Further updates give a second completion of the click, or a late one of the stopped music,
    // the chance to show up.
    for (int i = 0; i < 5; ++i) port->update();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(stoppedDone, 0);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SdlSoundPortTest, UnknownSoundsAndStopAllEndQuietly) {
    auto none = port->play("nope", 0, 1, 1);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isPlaying());
    none->setVolume(2);
    // The handle was asked for at volume 1, so this shows that 2 did not get through, not whether
    // it was limited or ignored.
    EXPECT_EQ(none->volume(), 1);
    auto past = port->play("clickSE", 10'000, 1, 1);
    EXPECT_FALSE(past->isPlaying()) << "an offset past the end plays nothing";
    auto a = port->play("kodai", 0, 3, 1), b = port->play("kodai", 0, 1, 1);
    int completions = 0;
    a->setOnComplete([&] { ++completions; });
    port->stopAll();
    port->update();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(completions, 0);
}

TEST_F(SdlSoundPortTest, ANewTrackEndsTheOldOneAsAStopDoesAndATrackCompletesOnce) {
    auto first = port->playTrack("kodai", 0, 1, 0.3);
    int firstDone = 0;
    first->setOnComplete([&] { ++firstDone; });
    auto click = port->play("clickSE", 0, 1, 1);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(click->isPlaying()) << "effects play beside the track";

    // Short enough to end by itself within the poll.
    auto second = port->playTrack("clickSE", 0, 3, 0.3);
    // Three repetitions of 60 ms take about 180 ms, against the ten seconds that pollUntil()
    // waits.
    int secondDone = 0;
    second->setOnComplete([&] { ++secondDone; });
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(pollUntil([&] { return secondDone > 0; }));
    for (int i = 0; i < 5; ++i) port->update();
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 0) << "the replaced track did not end by itself";
    // The result is used without a null check: an unknown track gives a silent handle, as an
    // unknown effect does.
    EXPECT_FALSE(port->playTrack("nope", 0, 1, 1)->isPlaying());
}

}  // namespace
}  // namespace rt
