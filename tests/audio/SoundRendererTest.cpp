#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/audio/SoundAnalysis.h"
#include "tools/soundgen/SoundRenderer.h"
#include "tools/soundgen/SoundScript.h"
#include "tools/soundgen/WavFile.h"

namespace ravu::soundgen {
namespace {

using namespace analysis;
constexpr size_t kRate = Pcm::kRate;

double peakDb(const Pcm& pcm) {
    float peak = 0;
    for (size_t i = 0; i < pcm.frames(); ++i)
        peak = std::max({peak, std::fabs(pcm.left[i]), std::fabs(pcm.right[i])});
    return 20.0 * std::log10(peak);
}

// Two bars at 120 (4 s). The first bar is silent; the organ's last note and the room ring on
// past the end, so a loop that only cut the tail off would restart from silence with a click.
const char* kTailOverTheEnd = R"(music Tail
tempo 120
bars 2
level -3
repeatfrom 0.05
space size=0.8 wet=1
voice organ harmonics=1,0.5,0.3 attack=0.02 decay=1 sustain=0.9 release=1.5
pattern last steps=4
  . . c4+g4 -
part drone organ reverb=0.6 : _ last
)";

TEST(SoundRendererTest, MusicLoopsWithoutASeamFromItsRepeatPoint) {
    Pcm pcm = renderSound(parseSoundScript(kTailOverTheEnd));
    const size_t lead = kRate / 20;
    ASSERT_TRUE(pcm.loops);
    EXPECT_EQ(pcm.loopStart, lead);
    EXPECT_EQ(pcm.frames(), 4 * kRate + lead);
    EXPECT_NEAR(peakDb(pcm), -3.0, 0.01);

    const size_t end = pcm.frames(), start = pcm.loopStart, w = kRate / 50;
    // The release and the room carry on over the join at the level they had (the key is let go
    // right at the join, so the level starts to fall there)...
    double before = rmsDb(pcm, end - w, end), after = rmsDb(pcm, start, start + w);
    EXPECT_GT(before, -30.0);
    EXPECT_NEAR(after, before, 2.0);
    // ...and the waveform runs on as smoothly as anywhere else in the tail.
    EXPECT_LE(jumpAcross(pcm, end, start), 1.2 * largestJump(pcm, start, start + kRate / 2));
    // The lead-in is the loop's own end, so playing from 0 is seamless too.
    for (size_t i = 0; i < lead; i += 97) EXPECT_EQ(pcm.left[i], pcm.left[end - lead + i]);
}

// Loosely played first notes can land a little before the first beat; round and round, that is
// the end of the previous round, but a piece played once must not end on its own first notes.
TEST(SoundRendererTest, MusicPlayedOnceNeitherWrapsItsFirstNotesNorItsTail) {
    const std::string once = R"(music Once
tempo 120
bars 2
plays once
voice organ harmonics=1,0.3 attack=0.005 decay=1 sustain=0.8 release=0.3
pattern first steps=4
  c4 . . . | . . . .
pattern last steps=4
  . . g4 -
part d organ human=0.03 : first
part f organ human=0.03 : first
part x organ : _ last
)";  // the wobble drawn for parts d and f pushes their notes early
    std::string looped = once;
    looped.replace(looped.find("plays once"), 10, "plays loop");
    auto c4AtTheEnd = [](const Pcm& pcm) {
        return toneLevel(mid(pcm, pcm.frames() - kRate / 20, pcm.frames()), 261.63);
    };
    Pcm round = renderSound(parseSoundScript(looped));
    Pcm pcm = renderSound(parseSoundScript(once));
    ASSERT_GT(c4AtTheEnd(round), 0.01) << "no first note was played early: the case is not made";
    EXPECT_LT(c4AtTheEnd(pcm), c4AtTheEnd(round) / 100);
    EXPECT_FALSE(pcm.loops);
    EXPECT_EQ(pcm.frames(), 4 * kRate);
    EXPECT_EQ(pcm.left.back(), 0.0f);
    // The held g4 is cut at the end instead of ringing over the first bar.
    EXPECT_LT(toneLevel(mid(pcm, 0, kRate / 2), 392.0), 1e-4);
    EXPECT_GT(toneLevel(mid(round, 0, kRate / 10), 392.0), 1e-3);
}

TEST(SoundRendererTest, EffectLastsUntilItsLongestLayerHasDiedAway) {
    Pcm pcm = renderSound(parseSoundScript(R"(effect Blip
level -6
layer at=0 dur=0.1 freq=880>440 attack=0.001 decay=0.2 sustain=0 release=0.05
layer at=0.1 dur=0.2 notes=c5,e5 repeat=2 every=0.1 attack=0.001 decay=0.3 sustain=0.5
      release=0.25
)"));
    // The second layer's last repeat starts at 0.2 s and sounds 0.2 s plus a 0.25 s release.
    EXPECT_NEAR(double(pcm.frames()) / kRate, 0.65, 0.01);
    EXPECT_FALSE(pcm.loops);
    EXPECT_NEAR(peakDb(pcm), -6.0, 0.01);
    EXPECT_GT(rmsDb(pcm, 0, kRate / 100), -30.0);  // it answers the tap at once
    EXPECT_LT(std::fabs(pcm.left.back()) + std::fabs(pcm.right.back()), 1e-3f);
}

TEST(SoundRendererTest, ChordSymbolsAreVoicedInsideThePartsWindowAfterTransposing) {
    // C major a tone up is D major; voiced from g3 it holds a3, d4 and f#4 and nothing else.
    Pcm pcm = renderSound(parseSoundScript(R"(music Chord
tempo 60
bars 1
transpose 2
voice sine attack=0.01 decay=1 sustain=1 release=0.01
pattern p steps=1
  C
part a sine window=g3 : p
)"));
    auto x = mid(pcm, kRate / 4, kRate * 3 / 4);
    auto level = [&](const char* note) {
        double midi = 0;
        EXPECT_TRUE(parseNoteName(note, midi));
        return toneLevel(x, 440.0 * std::exp2((midi - 69) / 12));
    };
    const double sounding = std::min({level("a3"), level("d4"), level("f#4")});
    for (const char* absent : {"d3", "f#3", "a4", "d5", "c4", "e4", "g3"})
        EXPECT_LT(level(absent), sounding / 30) << absent;
}

TEST(WavFileTest, WritesAndReadsBackSixteenBitStereo) {
    Pcm pcm;
    pcm.resize(1000);
    for (size_t i = 0; i < 1000; ++i) {
        pcm.left[i] = std::sin(i * 0.05f) * 0.5f;
        pcm.right[i] = i % 2 ? 1.5f : -1.5f;  // clipped, not wrapped round
    }
    auto path = (std::filesystem::temp_directory_path() / "ravu-wav-test.wav").string();
    std::string error;
    ASSERT_TRUE(writeWav(pcm, path, error)) << error;
    Pcm back;
    ASSERT_TRUE(readWav(path, back, error)) << error;
    ASSERT_EQ(back.frames(), 1000u);
    for (size_t i = 0; i < 1000; i += 37) {
        EXPECT_NEAR(back.left[i], pcm.left[i], 1.0 / 32767);
        EXPECT_FLOAT_EQ(back.right[i], i % 2 ? 1.0f : -1.0f);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("not a wave", f);
    std::fclose(f);
    EXPECT_FALSE(readWav(path, back, error));
    EXPECT_NE(error.find("not a WAV"), std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace ravu::soundgen
