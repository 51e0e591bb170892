/*
 * Runs the whole game on the headless host and checks start-up, scene switches, leaving and
 * returning, play time, saving and the preloaded pictures. Tests that need special stored values
 * write them before start(), drive the game with frames, taps and clock jumps, then look at the
 * live objects, the recorded sounds or the saved record. Reading the save through stored() closes
 * the running game's save object, so checks on the live record come before it. Tests that need
 * another screen or clock replace the host with newProcess() before starting.
 */
#include "shell/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "field_scene/RavunScene.h"
#include "runtime/assets/AssetError.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "save/Count.h"
#include "shell/HomeScene.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/StartingRecord.h"

namespace ravu {
namespace {

// Both helpers return with the scene's loading cover already gone. A failed ASSERT inside them
// leaves just the helper, so the calling test still runs on.
class MainTest : public ShellFixture {
  protected:
    // Title screen started, after the first frames of a run.
    void startAtTitle() {
        start();
        ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
    }
    // Field scene started, on a device whose opening has been seen.
    void startInField() {
        // The write has to come before start(): storeBeforeStart() flushes the change and forgets
        // the open save object, so the game opens the record afresh and finds the value.
        storeBeforeStart([](Record& r) { r.set(keys::shokaiKidou, 1); });
        startAtTitle();
        host->tap("HomeScene._touch");
        ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
        ASSERT_TRUE(main->ravunScene);
    }
};

TEST_F(MainTest, AFreshStartStoresExactlyTheStartingRecordAndShowsTheTitleOnceSettled) {
    // Read before the start because the expected record below is built from this time and compared
    // for exact equality.
    const double startWall = static_cast<double>(host->app().wallMs());
    start();
    EXPECT_EQ(Main::getInstance(), main.get());

    Record expected = startingRecord(startWall);
    expected.set(keys::soundNg, 0);
    Record got = stored();
    // These two keys must be present, but their values are not part of the comparison, so they are
    // taken out before the exact match. The converted flag below is dropped without even asking
    // whether it is there.
    for (RecordKey own : {keys::savelastIterator, keys::used_mfo_version_no_logx}) {
        EXPECT_TRUE(got.has(own)) << own.name();
        got.erase(own);
    }
    got.erase(keys::oldSharedObjectDataConvertedFlg);
    EXPECT_EQ(got, expected);
    // Every key the game stores has its name in the key table.
    for (const auto& entry : got) {
        EXPECT_TRUE(std::ranges::any_of(keys::all, [&](RecordKey k) {
            return k.name() == entry.first;
        })) << entry.first;
    }

    // 24 frames per second: the tenth frame is the one that settles.
    ASSERT_TRUE(main->homeScene);
    EXPECT_EQ(framesUntilStarted("HomeScene.loading"), 10);
    EXPECT_TRUE(sound().last("MemorySound")->isPlaying());
}

struct StoredRepair {
    RecordKey key;
    Value stored;
    Value after;
};

// GoogleTest finds PrintTo by argument type and uses it to describe the table row when a case
// fails.
void PrintTo(const StoredRepair& c, std::ostream* os) {
    *os << c.key.name() << " stored as " << c.stored.toText();
}

class MainRepairs : public MainTest, public ::testing::WithParamInterface<StoredRepair> {};

// The value is checked twice, in the running game's record and on the device, because a repair
// made in memory alone would come back broken at the next run. The live check goes first, since
// stored() closes that record.
TEST_P(MainRepairs, StartUpPutsTheStoredValueRightOnTheDevice) {
    const StoredRepair& c = GetParam();
    storeBeforeStart([&](Record& r) { r.set(c.key, c.stored); });
    start();
    EXPECT_EQ(main->so->data.get(c.key), c.after);
    EXPECT_EQ(stored().get(c.key), c.after);
}

// An out-of-range value does not simply move to the nearest limit: week -3 becomes 4 and sound
// flag 2 becomes 0. The last row shows that a valid 1 is kept.
INSTANTIATE_TEST_SUITE_P(Table, MainRepairs,
                         ::testing::Values(StoredRepair{keys::growLv, 0, 1},
                                           StoredRepair{keys::money, -40.5, 0},
                                           StoredRepair{keys::oddWeek, -3, 4},
                                           StoredRepair{keys::soundNg, 2, 0},
                                           StoredRepair{keys::soundNg, 1, 1}));

TEST_F(MainTest, SoundStoredOffStartsTheTitleMusicSilently) {
    storeBeforeStart([](Record& r) { r.set(keys::soundNg, 1); });
    start();
    EXPECT_EQ(main->soundNg, 1);
    EXPECT_EQ(sound().last("MemorySound")->volume(), 0);
}

TEST_F(MainTest, ADeviceThatNeverReachesTheFrameRateKeepsTheLoadingCover) {
    start();
    // A frame every 60 ms, 70 % of the rate: every window of 500 ms runs out before its tenth
    // frame.
    for (int k = 0; k < 240; ++k) {
        host->clock().advance(60);
        host->stepFrames(1);
    }
    EXPECT_TRUE(node("HomeScene.loading"));
    // Ten frames in one window would settle the scene, so a count of at most 9 fits a cover that
    // is still up.
    EXPECT_LE(main->settle.fpsCnt, 9);
    // Once the device keeps up, the next full window starts the scene.
    EXPECT_GT(framesUntilStarted("HomeScene.loading", 30), 0);
}

// Follows one trip to the background and back. The leaving time is stored in whole seconds
// (milliseconds / 1000, fraction dropped) and has to survive both a repeated notice and the
// return.
TEST_F(MainTest, TheBackgroundStopsFramesAndMusicAndStoresWhenItLeft) {
    startAtTitle();
    // Keeps hold of the track that is playing now: the return starts a new sound object, so last()
    // would no longer give this one.
    auto music = sound().last("MemorySound");
    const int64_t leftMs = host->app().wallMs();
    host->deactivate();
    EXPECT_EQ(host->app().frameRate(), 0);
    EXPECT_EQ(main->chudanFlg, 1);
    EXPECT_FALSE(host->app().keepAwake());
    EXPECT_TRUE(music->stopped());
    EXPECT_EQ(main->sound.soundTransform100, 0);
    EXPECT_EQ(main->so->data.intOf(keys::lastAppData), leftMs / 1000);

    // A second notice while away changes nothing.
    host->clock().advance(5000);
    // Five seconds have passed, so storing the time again here would show up as a value 5 higher.
    host->deactivate();
    EXPECT_EQ(main->so->data.intOf(keys::lastAppData), leftMs / 1000);

    host->activate();
    EXPECT_EQ(host->app().frameRate(), 24);
    EXPECT_TRUE(host->app().keepAwake());
    auto again = sound().last("MemorySound");
    EXPECT_NE(again, music);
    EXPECT_TRUE(again->isPlaying());
    EXPECT_EQ(again->startMs(), 30);
    EXPECT_DOUBLE_EQ(again->volume(), 1);
    EXPECT_EQ(main->sound.soundTransform100, 1);
    EXPECT_EQ(stored().intOf(keys::lastAppData), leftMs / 1000);
}

// One trip away: its length, and whether the game should come back to the title. The start clock
// defaults to the host's own, so only rows about late dates need a third value.
struct Absence {
    int64_t seconds;
    bool backToTitle;
    // The wall clock when the game starts.
    int64_t wallStartMs = rt::HeadlessHost::Options{}.wallStartMs;
};

void PrintTo(const Absence& a, std::ostream* os) {
    *os << a.seconds << " s away from " << a.wallStartMs << " ms";
}

class MainAbsence : public MainTest, public ::testing::WithParamInterface<Absence> {};

TEST_P(MainAbsence, AQuarterOfAnHourAwayReturnsToTheTitle) {
    rt::HeadlessHost::Options options;
    options.wallStartMs = GetParam().wallStartMs;
    // The fixture's constructor has already built a host with the default clock; this replaces it,
    // and must do so before the game starts.
    newProcess(options);
    startInField();
    // Kept for comparison, so that a short absence is shown to return to the very same scene and
    // not to a rebuilt one.
    auto field = main->ravunScene;
    host->deactivate();
    host->clock().advance(GetParam().seconds * 1000);
    host->activate();
    if (GetParam().backToTitle) {
        EXPECT_FALSE(main->ravunScene);
        ASSERT_TRUE(main->homeScene);
        EXPECT_GT(framesUntilStarted("HomeScene.loading"), 0);
    } else {
        EXPECT_EQ(main->ravunScene, field);
        EXPECT_FALSE(main->homeScene);
        EXPECT_TRUE(sound().last("KodaiSound")->isPlaying());
    }
}

// The limit is 15 x 60 = 900 seconds and belongs to the long side: 899 keeps the field, 900 gives
// the title. The late start of 2,200,000,000,000 ms is 2,200,000,000 s, above the 2,147,483,647 a
// signed 32-bit number can hold, and the limit must work the same there.
INSTANTIATE_TEST_SUITE_P(Table, MainAbsence,
                         ::testing::Values(Absence{899, false}, Absence{900, true},
                                           Absence{7200, true},
                                           // Seconds since 1970 beyond 2^31, in 2039.
                                           Absence{60, false, 2'200'000'000'000},
                                           Absence{900, true, 2'200'000'000'000}));

struct PlayFrames {
    int frames;
    int seconds;
};

void PrintTo(const PlayFrames& p, std::ostream* os) {
    *os << p.frames << " frames";
}

class MainPlayTime : public MainTest, public ::testing::WithParamInterface<PlayFrames> {};

// Whole seconds are stored on leaving: 24 frames give 0, 25 give 1, and 99 give 3 with 24 frames
// left over. The 100 frames stepped while away would add 4 seconds if they counted.
TEST_P(MainPlayTime, TwentyFiveFramesInTheForegroundMakeASecond) {
    start();
    host->stepFrames(GetParam().frames);
    host->deactivate();
    // Nothing counts while away.
    host->stepFrames(100);
    EXPECT_EQ(stored().intOf(keys::play_jikan), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Table, MainPlayTime,
                         ::testing::Values(PlayFrames{24, 0}, PlayFrames{25, 1},
                                           PlayFrames{99, 3}));

// The total goes on past the 32 bits of an int, and stops at the top of the whole numbers.
TEST_F(MainTest, ExitAddsThePlayTimeToWhatEarlierRunsStored) {
    const double top = static_cast<double>(kCountMax);
    for (auto [before, after] :
         {std::pair{100.0, 102.0}, {2147483647.0, 2147483649.0}, {top - 1, top}}) {
        // Each round is a new run in the same folder. The play time left by the round before is
        // still saved there, and the next line overwrites it.
        newProcess();
        storeBeforeStart([stored = before](Record& r) { r.set(keys::play_jikan, stored); });
        start();
        // 50 frames are 2 seconds, so 100 becomes 102 and 2147483647 becomes 2147483649. From top
        // - 1 the sum would be top + 1, and it is held at top.
        host->stepFrames(50);
        host->requestExit();
        EXPECT_EQ(host->exitCode(), 0);
        EXPECT_EQ(stored().numberOf(keys::play_jikan), after) << before;
    }
}

// startInField() has already waited for the field's cover to go, so these checks see the switch
// completed: one click from the one tap, the title's nodes gone and its music stopped.
TEST_F(MainTest, TheFieldSceneStartsBehindItsCoverAndTheTitleIsGone) {
    startInField();
    EXPECT_EQ(sound().count("ClickSound"), 1);
    EXPECT_FALSE(main->homeScene);
    EXPECT_FALSE(node("HomeScene"));
    EXPECT_TRUE(node("RavunScene.haikei"));
    EXPECT_TRUE(sound().last("KodaiSound")->isPlaying());
    EXPECT_TRUE(sound().last("MemorySound")->stopped());
}

// Where a scene asks for the switch from: `arm` makes the title call `ask` from there, `run`
// plays until it has been called.
class SwitchAtASafePoint;
// `arm` returns a subscription that the test holds until its end; a way of asking that needs none
// returns an empty one. `run` takes `asked` by reference because the flag changes while it is
// stepping.
struct SwitchFrom {
    const char* where;
    std::function<rt::Subscription(SwitchAtASafePoint&, std::function<void()> ask)> arm;
    std::function<void(SwitchAtASafePoint&, const bool& asked)> run;
};

// The table's lambdas stand outside the class and cannot reach the fixture's protected `main` and
// `host`, so the public methods here open what they need.
class SwitchAtASafePoint : public MainTest, public ::testing::WithParamInterface<SwitchFrom> {
  public:
    // Valid only while the title exists; after the switch homeScene is empty.
    rt::Node& title() { return *main->homeScene->mc; }
    rt::HeadlessHost& headless() { return *host; }
    // Frame by frame, until the request has been made (at most a second).
    void stepUntil(const bool& asked) {
        // The flag is tested before each step, so the loop ends on the very frame that asked. One
        // step more would already carry out the switch that the test wants to watch.
        for (int k = 0; k < 24 && !asked; ++k) host->stepFrames(1);
    }
};

// Destroying a scene from inside its own tap, frame script, frame listener or timer would pull the
// objects from under the running code. So toRavun() may only note the request, and the exchange
// waits for the start of the next frame. The four rows below ask from those four places.
TEST_P(SwitchAtASafePoint, TheTitleLivesOnUntilTheNextFrameThenTheFieldTakesOverBehindItsCover) {
    const SwitchFrom& from = GetParam();
    storeBeforeStart([](Record& r) { r.set(keys::shokaiKidou, 1); });
    startAtTitle();
    bool asked = false, titleWholeAfterAsking = false;
    rt::Subscription armed = from.arm(*this, [&] {
        // The frame listener stays armed and runs again on later frames, also after the title has
        // gone. Just the first call may ask for the switch.
        if (asked) return;
        asked = true;
        main->toRavun();
        // The scene whose code is running is still there, on the display.
        titleWholeAfterAsking = main->homeScene && main->homeScene->mc->parent() &&
                                !main->ravunScene && !node("RavunScene");
    });
    from.run(*this, asked);
    ASSERT_TRUE(asked);
    EXPECT_TRUE(titleWholeAfterAsking);

    // At the start of the next frame: the title is removed, the field built behind its cover.
    host->stepFrames(1);
    EXPECT_FALSE(main->homeScene);
    EXPECT_FALSE(node("HomeScene"));
    ASSERT_TRUE(main->ravunScene);
    EXPECT_TRUE(node("RavunScene.loading"));
    // The switch's own frame does not count toward the settle check.
    EXPECT_EQ(framesUntilStarted("RavunScene.loading"), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, SwitchAtASafePoint,
    ::testing::Values(
        SwitchFrom{
            "Tap",
            [](SwitchAtASafePoint& t, const std::function<void()>& ask) {
                return t.title().require("_touch")->listen(
                    rt::EventType::Press, [ask](rt::PointerEvent&) { ask(); }, 1);
            },
            [](SwitchAtASafePoint& t, const bool&) { t.headless().tap("HomeScene._touch"); }},
        SwitchFrom{"FrameScript",
                   [](SwitchAtASafePoint& t, std::function<void()> ask) {
                       auto clip = t.title().addChild(std::make_shared<rt::Clip>(5));
                       clip->addFrameScript(3, std::move(ask));
                       clip->play();
                       return rt::Subscription();
                   },
                   [](SwitchAtASafePoint& t, const bool& asked) { t.stepUntil(asked); }},
        SwitchFrom{"EnterFrame",
                   [](SwitchAtASafePoint& t, std::function<void()> ask) {
                       return t.headless().stage().listenEnterFrame(std::move(ask));
                   },
                   [](SwitchAtASafePoint& t, const bool& asked) { t.stepUntil(asked); }},
        SwitchFrom{"Timer",
                   [](SwitchAtASafePoint& t, std::function<void()> ask) {
                       // Due between two frames.
                       return t.headless().app().timeout(20, std::move(ask));
                   },
                   [](SwitchAtASafePoint& t, const bool&) { t.headless().advanceMs(30); }}),
    [](const auto& info) { return std::string(info.param.where); });

// The stage is 640 wide, so the height is 1920 x 640 / 1080 = 1137.8, cut to 1137. That is 177
// more than the normal 960, and the button moves down by half of it, 88.5.
TEST_F(MainTest, ATallScreenMovesTheTitleButtonsDown) {
    rt::HeadlessHost::Options tall;
    tall.screenWidth = 1080;
    tall.screenHeight = 1920;
    newProcess(tall);
    start();
    EXPECT_EQ(main->settings.displayWidth, 640);
    EXPECT_EQ(main->settings.displaynHeight, 1137);
    EXPECT_EQ(node("HomeScene.play_btn")->y, 852 + 88.5);
}

TEST_F(MainTest, ABrokenAssetFolderStopsTheStartAndLeavesNothingBehind) {
    // The private folder holds no layouts.
    host->ports().assets = std::make_shared<rt::AssetLibrary>(rt::FolderAssetSource::open(folder));
    // The constructor throws inside make_unique, so `main` stays empty. Whatever it had already
    // registered must be gone again, or the calls below would reach a destroyed object.
    EXPECT_THROW(start(), rt::AssetError);
    EXPECT_EQ(Main::getInstance(), nullptr);
    // Nothing of the failed start answers the lifecycle or the frames.
    host->stepFrames(2);
    host->deactivate();
    host->activate();
    host->requestExit();
    // An exit code would mean that something still answered the exit request.
    EXPECT_FALSE(host->exitCode());
}

TEST_F(MainTest, EveryPreloadedPictureIsInItsPlaceAndShared) {
    start();
    // True when a row has exactly `size` entries and none is empty from `first` on. Tables counted
    // from 1 pass first = 1, which leaves their entry 0 unchecked.
    auto all = [](const Pictures::BitmapRow& row, size_t size, size_t first) {
        if (row.size() != size) return false;
        for (size_t k = first; k < size; ++k)
            if (!row[k]) return false;
        return true;
    };
    for (const auto* row : {&main->pictures.bmDataFoodArray, &main->pictures.bmDataGoodsArray,
                            &main->pictures.bmDataMechaArray, &main->pictures.bmDataBookArray})
        EXPECT_TRUE(all(*row, 13, 0));
    EXPECT_TRUE(all(main->pictures.levelBitmapDataArray, 51, 1));
    EXPECT_TRUE(all(main->pictures.detailBitmapDataArray, 51, 1));
    EXPECT_TRUE(all(main->pictures.levelthumbBmArray, 53, 0));
    EXPECT_TRUE(all(main->pictures.humMaleBmpDataArray, 2, 0));
    EXPECT_TRUE(all(main->pictures.humFemaleBmpDataArray, 2, 0));
    // Ten rows for the numbers 1 to 9: the index is the number itself, and row 0 is passed over.
    // The variants in a row and the pictures in a variant count from 1 in the same way.
    ASSERT_EQ(main->pictures.animalBmpDataArray.size(), 10u);
    int animals = 0;
    for (int f = 1; f <= 9; ++f) {
        for (size_t v = 1; v < main->pictures.animalBmpDataArray[f].size(); ++v) {
            EXPECT_TRUE(all(main->pictures.animalBmpDataArray[f][v], 3, 1)) << f << "-" << v;
            ++animals;
        }
    }
    // Guards against rows that are too short: the loops above would pass without checking anything
    // if a row held no variants.
    EXPECT_EQ(animals, 15);
    for (const auto* table :
         {&main->pictures.Field2BmpDataArray, &main->pictures.Field2BmpDataArrayF,
          &main->pictures.Field3BmpDataArray, &main->pictures.Field8BmpDataArray,
          &main->pictures.Field6BmpDataArray}) {
        for (size_t k = 1; k < table->size(); ++k) EXPECT_TRUE(all((*table)[k], 3, 1));
    }
    EXPECT_EQ(main->pictures.Field6BmpDataArray.size(), 4u);
    // Loaded once: a scene asking the library later draws the very same pixels.
    EXPECT_EQ(main->pictures.bmDataBookArray[12], host->ports().assets->picture("book12"));
    // The indexes follow the picture's name: Animal9-4-2 is at [9][4][2].
    EXPECT_EQ(main->pictures.animalBmpDataArray[9][4][2],
              host->ports().assets->picture("Animal9-4-2"));
}

}  // namespace
}  // namespace ravu
