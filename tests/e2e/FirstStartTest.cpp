// The very first run of the game on a fresh device, from the title screen through the
// opening into the field, and the run after it.
#include <gtest/gtest.h>

#include "common/Openning.h"
#include "field_scene/RavunScene.h"
#include "runtime/display/Clip.h"
#include "shell/HomeScene.h"
#include "tests/shell/ShellFixture.h"

namespace ravu {
namespace {

using FirstStart = ShellFixture;

TEST_F(FirstStart, TheTitleTheOpeningWithItsTwelvePagesThenTheField) {
    start();
    EXPECT_EQ(framesUntilStarted("HomeScene.loading"), 10);
    EXPECT_FALSE(node("HomeScene.play_btn")->visible);
    EXPECT_TRUE(sound().last("MemorySound")->isPlaying());

    host->tap("HomeScene._touch");
    EXPECT_EQ(sound().count("ClickSound"), 0);
    ASSERT_TRUE(main->homeScene->openning);
    rt::Clip& clip = *main->homeScene->openning->mc;
    EXPECT_TRUE(node("HomeScene.op_pop")->visible);
    EXPECT_TRUE(tracksPlaying().empty());

    // Taps before the first page skip nothing.
    for (int k = 1; k <= 20; ++k) {
        host->stepFrames(1);
        host->tap(320, 480);
    }
    EXPECT_EQ(clip.currentFrame(), 20);
    EXPECT_EQ(sound().count("ChimeSound"), 1);

    EXPECT_EQ(tapThrough(clip), 12);
    EXPECT_EQ(sound().count("WriteSound"), 12);
    EXPECT_EQ(sound().count("Op1Sound"), 1);
    ASSERT_EQ(sound().count("ShoutSound"), 1);
    EXPECT_EQ(sound().last("ShoutSound")->plays(), 2);
    EXPECT_EQ(sound().count("BuySound"), 1);

    // The last frame marks the opening as seen and hands over to the field at the start of
    // the next frame.
    EXPECT_TRUE(main->homeScene);
    host->stepFrames(1);
    EXPECT_EQ(stored().intOf("shokaiKidou"), 1);
    EXPECT_FALSE(main->homeScene);
    ASSERT_TRUE(main->ravunScene);
    EXPECT_FALSE(node("HomeScene"));
    EXPECT_EQ(framesUntilStarted("RavunScene.loading"), 10);
    EXPECT_TRUE(node("RavunScene.haikei"));
    // The field music of the opening's last pages carries on.
    EXPECT_EQ(sound().count("KodaiSound"), 1);
    EXPECT_EQ(tracksPlaying(), std::vector<std::string>{"KodaiSound"});

    // The next run offers the replay and goes straight to the field with a click.
    newProcess();
    start();
    EXPECT_GT(framesUntilStarted("HomeScene.loading"), 0);
    EXPECT_TRUE(node("HomeScene.play_btn")->visible);
    host->tap("HomeScene._touch");
    EXPECT_EQ(sound().count("ClickSound"), 1);
    host->stepFrames(1);
    EXPECT_TRUE(main->ravunScene);
}

}  // namespace
}  // namespace ravu
