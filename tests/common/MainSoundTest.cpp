/*
 * Drives MainSound against a port that records every playback, and checks which sound was asked
 * for, where it starts, how often it repeats and how loud it is. setMainSound takes 1 to 4 for a
 * background track and 99 to restart the current one, while the other numbers tried here bring
 * silence. Effects are separate playbacks that overlap each other and the track. The port has to
 * be set before the first sound; without one, MainSound still remembers the track number but plays
 * nothing.
 */
#include "common/MainSound.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "hosts/files/FolderAssetSource.h"
#include "hosts/headless/RecordingSoundPort.h"
#include "runtime/assets/AssetLibrary.h"

namespace ravu {
namespace {

class MainSoundTest : public ::testing::Test {
  protected:
    // The port is shared: the sound plays into it and the tests read from it what was played.
    MainSoundTest() { sound.setPort(port); }
    std::shared_ptr<rt::RecordingSoundPort> port = std::make_shared<rt::RecordingSoundPort>();
    MainSound sound;
};

struct Track {
    int number;
    const char* name;
    double startMs;
    int plays;
    double volume;
};

// GoogleTest finds this by its name and argument type, so it must stay in the namespace of Track.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Track& t, std::ostream* os) {
    *os << "track " << t.number;
}

// Joins the fixture with a parameter, so each track is a test of its own with a new port and no
// earlier playback.
class TrackTable : public MainSoundTest, public ::testing::WithParamInterface<Track> {};

TEST_P(TrackTable, EachTrackStartsWhereItsLoopBeginsAtItsLevel) {
    const Track& t = GetParam();
    sound.setMainSound(t.number);
    ASSERT_EQ(port->played().size(), 1u);
    auto p = port->last();
    EXPECT_EQ(p->name(), t.name);
    EXPECT_EQ(p->startMs(), t.startMs);
    EXPECT_EQ(p->plays(), t.plays);
    EXPECT_DOUBLE_EQ(p->initialVolume(), t.volume);
    EXPECT_EQ(sound.mainSoundFlg, t.number);
}

// The first three tracks repeat 10000 times, which serves as looping; the ending plays once from
// its beginning.
INSTANTIATE_TEST_SUITE_P(Table, TrackTable,
                         ::testing::Values(Track{1, "KodaiSound", 50, 10000, 0.3},
                                           Track{2, "MemorySound", 30, 10000, 1},
                                           Track{3, "Op1Sound", 40, 10000, 0.5},
                                           Track{4, "EndingSound", 0, 1, 1}));

TEST_F(MainSoundTest, TheSameTrackKeepsPlayingAndNinetyNineStartsItAgain) {
    sound.setMainSound(2);
    auto first = port->last();
    // Asking for the track that is already on changes nothing, so callers may repeat the request
    // without a break in the music.
    sound.setMainSound(2);
    EXPECT_EQ(port->played().size(), 1u);
    EXPECT_TRUE(first->isPlaying());

    sound.setMainSound(99);
    ASSERT_EQ(port->played().size(), 2u);
    EXPECT_TRUE(first->stopped());
    EXPECT_EQ(port->last()->name(), "MemorySound");
    EXPECT_EQ(port->last()->startMs(), 30);
    // 99 is a command and is never stored as the track: the flag still says 2, so a further
    // restart would work as well.
    EXPECT_EQ(sound.mainSoundFlg, 2);

    // A change of track stops the old one.
    sound.setMainSound(1);
    EXPECT_EQ(port->playing().size(), 1u);
    EXPECT_EQ(port->playing()[0]->name(), "KodaiSound");
}

TEST_F(MainSoundTest, SilenceStopsTheTrackAndARestartOfSilenceStaysSilent) {
    sound.setMainSound(99);  // before any track: nothing to restart
    EXPECT_TRUE(port->played().empty());
    sound.setMainSound(3);
    // 98 stops track 3, and the others find nothing to stop. 99 comes last on purpose: after
    // silence it has no track to bring back, so the count of playbacks stays at 1.
    for (int n : {98, 5, 9, 99}) {
        sound.setMainSound(n);
        EXPECT_TRUE(port->playing().empty()) << n;
    }
    EXPECT_EQ(port->played().size(), 1u);
}

TEST_F(MainSoundTest, WithSoundOffTheTrackRunsSilentlyAndComesBackAtTheMainLevel) {
    // Turned off before anything plays. The track must start all the same, at volume 0, because
    // turning the sound on again only raises its volume and does not start it.
    sound.setLevels(false);
    sound.setMainSound(1);
    sound.writeSE();
    auto track = port->last("KodaiSound");
    auto effect = port->last("WriteSound");
    EXPECT_TRUE(track->isPlaying());
    EXPECT_EQ(track->volume(), 0);
    EXPECT_EQ(effect->volume(), 0);

    sound.setLevels(true);
    EXPECT_DOUBLE_EQ(track->volume(), 0.3);
    EXPECT_EQ(port->played().size(), 2u);  // not restarted
    // An effect keeps the level it started with.
    EXPECT_EQ(effect->volume(), 0);
}

TEST_F(MainSoundTest, TheBackgroundStopsTheTrackAndTheReturnRestartsItFromItsStart) {
    sound.setMainSound(2);
    auto before = port->last();
    // Stopping the track must not clear its number, because the 99 on return depends on it. The
    // levels go down after the stop and up again before the restart, so the new playback starts
    // audible.
    sound.stopMainSound();
    sound.setLevels(false);
    EXPECT_TRUE(before->stopped());
    sound.setLevels(true);
    sound.setMainSound(99);
    // A new playback from the start position, 30 ms, and not the old one resumed.
    EXPECT_NE(port->last(), before);
    EXPECT_TRUE(port->last()->isPlaying());
    EXPECT_EQ(port->last()->startMs(), 30);
}

struct Effect {
    void (MainSound::*play)();
    const char* name;
};

TEST_F(MainSoundTest, EveryEffectIsANewPlaybackOfItsOwnSound) {
    const Effect effects[] = {
        {&MainSound::clickSE, "ClickSound"},   {&MainSound::untouchSE, "UntouchSound"},
        {&MainSound::ohSE, "OhSound"},         {&MainSound::daySE, "DaySound"},
        {&MainSound::chimeSE, "ChimeSound"},   {&MainSound::talkSE, "TalkSound"},
        {&MainSound::itemFallSE, "E1Sound"},   {&MainSound::buySE, "BuySound"},
        {&MainSound::writeSE, "WriteSound"},   {&MainSound::gaugeSE, "GaugeUpSound"},
        {&MainSound::lvSE, "LevelUpSound"},    {&MainSound::fallSE, "FallSound"},
        {&MainSound::noticeSE, "KaihouSound"},
    };
    // Each effect is called twice, so a method that reused its playback would show a count of 1.
    // None is stopped by the next: 13 effects times 2 gives the 26 still playing at the end.
    for (const Effect& e : effects) {
        (sound.*e.play)();
        (sound.*e.play)();
        EXPECT_EQ(port->count(e.name), 2) << e.name;
        auto p = port->last(e.name);
        EXPECT_EQ(p->startMs(), 0) << e.name;
        EXPECT_EQ(p->plays(), 1) << e.name;
        EXPECT_EQ(p->initialVolume(), 1) << e.name;
    }
    EXPECT_EQ(port->playing().size(), 26u);  // they overlap
}

TEST_F(MainSoundTest, TheShoutPlaysAsManyTimesInARowAsAskedAndTheClickHasItsOwnLevel) {
    // The argument is the repeat count of a single playback: shoutSE(2) adds one entry with 2
    // plays, not two entries, and the call without an argument plays once.
    sound.shoutSE(2);
    sound.shoutSE();
    ASSERT_EQ(port->count("ShoutSound"), 2);
    EXPECT_EQ(port->played()[0]->plays(), 2);
    EXPECT_EQ(port->played()[1]->plays(), 1);

    // The level is read when the click starts, so a change applies from the next click on.
    sound.clickSoundTransform = 0.25;
    sound.clickSE();
    EXPECT_EQ(port->last("ClickSound")->initialVolume(), 0.25);
}

TEST(MainSoundAssets, EverySoundThatPlaysShipsWithTheGame) {
    rt::AssetLibrary assets(rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()));
    // The port is given the names of the sounds in the asset folder, so isPlaying can tell a sound
    // that ships from one that does not.
    auto port =
        std::make_shared<rt::RecordingSoundPort>(assets.names(rt::AssetLibrary::Kind::Sound));
    MainSound sound;
    sound.setPort(port);
    for (int track : {1, 2, 3, 4}) {
        sound.setMainSound(track);
        EXPECT_TRUE(port->last()->isPlaying()) << port->last()->name();
        EXPECT_TRUE(port->last()->track()) << "a background track streams";
    }
    // The list needs pointers of one type. shoutSE takes a parameter and so has another type,
    // which is why it is called separately below.
    for (auto play :
         {&MainSound::clickSE, &MainSound::untouchSE, &MainSound::ohSE, &MainSound::daySE,
          &MainSound::chimeSE, &MainSound::talkSE, &MainSound::itemFallSE, &MainSound::buySE,
          &MainSound::writeSE, &MainSound::gaugeSE, &MainSound::lvSE, &MainSound::fallSE,
          &MainSound::noticeSE}) {
        (sound.*play)();
        EXPECT_TRUE(port->last()->isPlaying()) << port->last()->name();
    }
    sound.shoutSE();
    EXPECT_TRUE(port->last()->isPlaying()) << port->last()->name();
}

TEST(MainSoundWithoutPort, StaysQuiet) {
    MainSound sound;
    sound.setMainSound(1);
    sound.clickSE();
    sound.setLevels(false);
    // The number is remembered even though nothing plays and no channel exists.
    EXPECT_EQ(sound.mainSoundFlg, 1);
    EXPECT_EQ(sound.mainChannel, nullptr);
}

}  // namespace
}  // namespace ravu
