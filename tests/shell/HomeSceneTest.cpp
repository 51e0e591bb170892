/*
 * Drives the title screen with simulated taps and checks when it answers them and how it starts,
 * covers and ends the opening clip. The stored shokaiKidou value is set before the start and
 * decides which way into the opening a test uses. Clicks, chimes and playing tracks serve as
 * evidence of which taps got through.
 */
#include "shell/HomeScene.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/Openning.h"
#include "runtime/display/Clip.h"
#include "tests/shell/ShellFixture.h"

namespace ravu {
namespace {

class HomeSceneTest : public ShellFixture {
  protected:
    void startSeen() {
        // Has to come before start(), so that the app already finds the value 1 when it comes up.
        // The tests that use this open the clip with the play button.
        storeBeforeStart([](Record& r) { r.set("shokaiKidou", 1); });
        start();
        ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
    }
};

TEST_F(HomeSceneTest, NothingAnswersATapWhileTheLoadingCoverIsUp) {
    start();
    // Unlike the other tests, this one does not wait for the loading to end, so the cover is still
    // there.
    host->tap(320, 480);
    host->stepFrames(1);
    EXPECT_EQ(sound().count("ClickSound"), 0);
    EXPECT_FALSE(main->homeScene->openning);
}

TEST_F(HomeSceneTest, AReplayPlaysTheSameClipEachTimeAndTheTitleMusicComesBack) {
    startSeen();
    ASSERT_TRUE(node("HomeScene.play_btn")->visible);
    // Holding the first clip keeps it alive, so a newly made clip could not take its address and
    // pass for the same one.
    std::shared_ptr<rt::Clip> first;
    for (int round = 1; round <= 2; ++round) {
        host->tap("HomeScene.play_btn");
        EXPECT_EQ(sound().count("ClickSound"), round);
        ASSERT_TRUE(main->homeScene->openning);
        auto clip = main->homeScene->openning->mc;
        if (!first) first = clip;
        EXPECT_EQ(clip, first);
        EXPECT_TRUE(node("HomeScene.op_pop")->visible);
        EXPECT_TRUE(tracksPlaying().empty()) << "the opening starts silent";

        // Tapping through all twelve pauses must also close the opening: the chime sounds, the
        // cover goes away and the title music plays again.
        EXPECT_EQ(tapThrough(*clip), 12);
        EXPECT_EQ(sound().count("ChimeSound"), round);
        EXPECT_FALSE(node("HomeScene.op_pop")->visible);
        EXPECT_TRUE(main->homeScene);
        EXPECT_EQ(tracksPlaying(), std::vector<std::string>{"MemorySound"});
    }
    // A replay is not the first start.
    EXPECT_EQ(stored().intOf("shokaiKidou"), 1);
}

// The opening fills the stage only; a taller screen still shows the title's tap area above
// and below it and the lower part of the moved-down buttons.
TEST_F(HomeSceneTest, OnATallScreenTheTitleAroundTheOpeningTakesNoTaps) {
    rt::HeadlessHost::Options tall;
    tall.screenWidth = 1080;
    tall.screenHeight = 1920;
    // With 0 the opening is reached through the title's tap area, with 1 through the play button.
    // Each round begins with a new process, so nothing carries over from the round before.
    for (int seen : {0, 1}) {
        newProcess(tall);
        storeBeforeStart([seen](Record& r) { r.set("shokaiKidou", seen); });
        start();
        ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
        host->tap(seen ? "HomeScene.play_btn" : "HomeScene._touch");
        // Counted after the tap that opened the clip, so only clicks caused by the taps around the
        // stage can change it.
        const int clicks = sound().count("ClickSound");
        host->stepFrames(30);
        rt::Clip& clip = *main->homeScene->openning->mc;
        const int frame = clip.currentFrame();
        // Above the stage, below it, and the parts of both buttons below the stage.
        for (auto [x, y] : {std::pair{320.0, -40.0}, std::pair{320.0, 1090.0},
                            std::pair{160.0, 1000.0}, std::pair{480.0, 1000.0}})
            host->tap(x, y);
        EXPECT_EQ(sound().count("ClickSound"), clicks) << seen;
        ASSERT_TRUE(main->homeScene) << seen;
        EXPECT_EQ(clip.currentFrame(), frame) << seen;
        EXPECT_EQ(sound().count("ChimeSound"), 1) << seen;
        // Still twelve pauses to go through, so none of the outside taps used one up.
        EXPECT_EQ(tapThrough(clip), 12) << seen;
    }
}

TEST_F(HomeSceneTest, LeavingTheTitleTakesTheOpeningWithIt) {
    startSeen();
    host->tap("HomeScene.play_btn");
    host->stepFrames(60);  // waiting on a page
    // This copy keeps the clip alive after the title screen is gone, so its state can still be
    // checked.
    auto clip = main->homeScene->openning->mc;
    main->toRavun();
    host->stepFrames(1);
    EXPECT_EQ(clip->parent(), nullptr);
    // Being off the display is not enough; a listener left behind would keep the clip tied to
    // taps.
    EXPECT_FALSE(clip->hasEventListener(rt::EventType::Press));
}

TEST_F(HomeSceneTest, TheOtherAppsButtonOnlyClicksForNow) {
    startSeen();
    host->tap("HomeScene.jisha_btn");
    EXPECT_EQ(sound().count("ClickSound"), 1);
    // Gives a delayed change of scene time to show up before the checks.
    host->stepFrames(30);
    EXPECT_TRUE(main->homeScene);
    EXPECT_FALSE(main->homeScene->openning);
}

}  // namespace
}  // namespace ravu
