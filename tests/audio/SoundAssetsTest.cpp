// Checks on the game's own music and effects as the build rendered them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/audio/SoundAnalysis.h"
#include "tools/soundgen/WavFile.h"

namespace ravu::soundgen {
namespace {

using namespace analysis;
constexpr size_t kRate = Pcm::kRate;

struct Track {
    const char* name;
    double repeatFromMs;  // where the game starts every round of the track
    bool playedOnce;      // the ending: heard once, it comes to rest instead of running on
};
const Track kTracks[] = {{"KodaiSound", 50, false},
                         {"MemorySound", 30, false},
                         {"Op1Sound", 40, false},
                         {"EndingSound", 0, true}};

const std::vector<const char*> kEffects = {
    "ClickSound",   "UntouchSound", "OhSound",   "DaySound",   "ChimeSound",
    "TalkSound",    "ShoutSound",   "E1Sound",   "BuySound",   "WriteSound",
    "GaugeUpSound", "LevelUpSound", "FallSound", "KaihouSound"};

const Pcm& load(const std::string& name) {
    static std::map<std::string, Pcm> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Pcm pcm;
    std::string error;
    EXPECT_TRUE(readWav(std::string(RAVU_SOUND_WAV_DIR) + "/" + name + ".wav", pcm, error))
        << error;
    return cache.emplace(name, std::move(pcm)).first->second;
}

// Frames in an Ogg Vorbis file: the granule position of its last page.
int64_t oggFrames(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t page = bytes.rfind("OggS");
    if (page == std::string::npos || page + 14 > bytes.size()) return -1;
    int64_t granule = 0;
    for (int i = 7; i >= 0; --i)
        granule = granule << 8 | static_cast<unsigned char>(bytes[page + 6 + i]);
    return granule;
}

// Each sound is in the asset folder, encoded frame for frame: the tracks' repeat points and
// seams survive only if the encoder neither pads nor trims.
TEST(SoundAssetsTest, EverySoundOfTheGameIsInTheAssetFolder) {
    const char* dir = std::getenv("RAVU_ASSET_DIR");
    ASSERT_NE(dir, nullptr);
    std::vector<std::string> names;
    for (const Track& t : kTracks) names.push_back(t.name);
    names.insert(names.end(), std::begin(kEffects), std::end(kEffects));
    for (const std::string& name : names) {
        std::filesystem::path ogg = std::filesystem::path(dir) / "sound" / (name + ".ogg");
        ASSERT_TRUE(std::filesystem::exists(ogg)) << ogg;
        EXPECT_EQ(oggFrames(ogg), static_cast<int64_t>(load(name).frames())) << ogg;
    }
}

// Every track plays a minute or more before it comes round, and comes round without a seam:
// from its last frame back to the frame the game restarts it at, the level and the waveform
// run on as they do anywhere else in the music. The ending, played once, dies away instead.
TEST(SoundAssetsTest, TracksLastAMinuteAndLoopWithoutASeam) {
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.name);
        const Pcm& pcm = load(t.name);
        ASSERT_GT(pcm.frames(), kRate);
        const size_t start = static_cast<size_t>(t.repeatFromMs * kRate / 1000);
        const size_t end = pcm.frames();
        EXPECT_GE(double(end - start) / kRate, 60.0);

        const size_t w = kRate / 4;
        if (t.playedOnce) {
            EXPECT_LT(rmsDb(pcm, end - w, end), -50.0) << "cut off instead of dying away";
        } else {
            EXPECT_NEAR(rmsDb(pcm, start, start + w), rmsDb(pcm, end - w, end), 6.0);
        }
        // The lead-in before the restart point is the end of the loop itself.
        for (size_t i = 0; i < start; i += 31) {
            EXPECT_NEAR(pcm.left[i], pcm.left[end - start + i], 1e-4) << i;
            EXPECT_NEAR(pcm.right[i], pcm.right[end - start + i], 1e-4) << i;
        }
        const double seam = jumpAcross(pcm, end, start);
        const double around =
            std::max(largestJump(pcm, end - kRate, end), largestJump(pcm, start, start + kRate));
        EXPECT_LE(seam, around) << "a click where the track comes round";
    }
}

TEST(SoundAssetsTest, TracksSoundClearlyDifferent) {
    // Measured over the first twelve seconds each: the tracks differ in their spread of
    // energy over the octaves, not only in their tunes.
    std::map<std::string, std::vector<double>> prints;
    for (const Track& t : kTracks) {
        const Pcm& pcm = load(t.name);
        Pcm head;
        head.resize(12 * kRate);
        std::copy_n(pcm.left.begin(), std::min(pcm.frames(), 12 * kRate), head.left.begin());
        std::copy_n(pcm.right.begin(), std::min(pcm.frames(), 12 * kRate), head.right.begin());
        prints[t.name] = fingerprint(head);
    }
    for (auto a = prints.begin(); a != prints.end(); ++a)
        for (auto b = std::next(a); b != prints.end(); ++b)
            EXPECT_GT(fingerprintDistance(a->second, b->second), 0.15)
                << a->first << " " << b->first;
}

// What the players are meant to hear in each: the field the most percussive of the four by a
// clear margin, and the opening climbing, each third of it louder and brighter than the last.
TEST(SoundAssetsTest, TracksKeepTheirCharacter) {
    std::map<std::string, double> drums;
    for (const Track& t : kTracks)
        drums[t.name] = percussiveness(load(t.name), 0, load(t.name).frames());
    for (const Track& t : kTracks) {
        if (std::string(t.name) != "KodaiSound") {
            EXPECT_GT(drums["KodaiSound"], 1.4 * drums[t.name]) << t.name;
        }
    }

    const Pcm& op = load("Op1Sound");
    const size_t third = op.frames() / 3;
    for (size_t k = 1; k < 3; ++k) {
        EXPECT_GT(rmsDb(op, k * third, (k + 1) * third), rmsDb(op, (k - 1) * third, k * third));
        EXPECT_GT(crossingRate(op, k * third, (k + 1) * third),
                  1.2 * crossingRate(op, (k - 1) * third, k * third));
    }
}

// Effects answer a tap at once, stay short, end in silence and never sound like one another.
TEST(SoundAssetsTest, EffectsAreShortPromptAndMutuallyDistinct) {
    std::map<std::string, std::vector<double>> prints;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const Pcm& pcm = load(name);
        ASSERT_GT(pcm.frames(), kRate / 50);
        EXPECT_LE(double(pcm.frames()) / kRate, 3.0);
        EXPECT_GT(rmsDb(pcm, 0, kRate / 50), -40.0) << "silent at the start";
        EXPECT_LT(rmsDb(pcm, pcm.frames() - kRate / 100, pcm.frames()), -45.0) << "cut off";
        prints[name] = fingerprint(pcm);
    }
    for (auto a = prints.begin(); a != prints.end(); ++a)
        for (auto b = std::next(a); b != prints.end(); ++b)
            EXPECT_GT(fingerprintDistance(a->second, b->second), 0.25)
                << a->first << " " << b->first;
}

}  // namespace
}  // namespace ravu::soundgen
