/*
 * Plays the ending clip frame by frame on the headless host and checks where it pauses, which
 * sounds start and how often the end callback runs. SetUp waits for the title screen to start,
 * then puts the clip's node straight onto the display root; `ended` counts the callbacks. Both
 * tests begin with playFromStart(), which silences the title music before the clip starts.
 */
#include "common/ENDING.h"

#include <gtest/gtest.h>

#include "runtime/display/Clip.h"
#include "tests/shell/ShellFixture.h"

namespace ravu {
namespace {

// The ending shown over the title screen by a bare owner, as the field scene and the diary
// show it.
class ENDINGTest : public ShellFixture {
  protected:
    void SetUp() override {
        start();
        ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
        ending = std::make_unique<ENDING>(main->assets(), main->sound, [this] { ++ended; });
        host->root().addChild(ending->mc);
    }
    void TearDown() override {
        // TearDown runs before the fixture's destructor drops `main` and the host, so the ending
        // goes while the sound object it was built with still exists.
        ending->mc->removeFromParent();
        ending.reset();
    }
    void playFromStart() {
        main->sound.setMainSound(MainSound::SILENCE);
        ending->play();
    }

    std::unique_ptr<ENDING> ending;
    int ended = 0;
};

TEST_F(ENDINGTest, SixPausesThenTheMusicThenTheLastTapHandsBackOnce) {
    playFromStart();
    rt::Clip& clip = *ending->mc;
    // Taps on the way to the first pause skip nothing.
    for (int k = 1; k < 475; ++k) {
        // The first step still shows frame 1, so 474 steps end on frame 474, one short of the
        // first pause.
        host->stepFrames(1);
        ASSERT_EQ(clip.currentFrame(), k);
        host->tap(320, 480);
    }
    EXPECT_EQ(sound().count("TalkSound"), 0);
    for (int line = 1; line <= 6; ++line) {
        host->stepFrames(1);
        ASSERT_EQ(clip.currentFrame(), 474 + line);
        EXPECT_FALSE(clip.isPlaying());
        EXPECT_EQ(sound().count("TalkSound"), line);
        host->stepFrames(5);  // it waits
        EXPECT_EQ(clip.currentFrame(), 474 + line);
        EXPECT_EQ(sound().count("EndingSound"), 0);
        host->tap(320, 480);
    }
    host->stepFrames(1);
    EXPECT_EQ(clip.currentFrame(), 481);
    ASSERT_EQ(sound().count("EndingSound"), 1);
    EXPECT_EQ(sound().last("EndingSound")->plays(), 1);

    // 481 + 91 = 572, the last frame, where the clip stops without ending by itself.
    host->stepFrames(91);
    EXPECT_EQ(clip.currentFrame(), 572);
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(ended, 0);
    host->tap(320, 480);
    host->tap(320, 480);
    host->stepFrames(10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(clip.currentFrame(), 572);
}

TEST_F(ENDINGTest, AReplayStartsTheSameClipAgainWithTheMusicAt481) {
    playFromStart();
    // tapThrough() stops at the last frame without tapping it, so the six taps are the pauses and
    // the next tap is the one that ends.
    EXPECT_EQ(tapThrough(*ending->mc), 6);
    host->tap(320, 480);
    ASSERT_EQ(ended, 1);
    auto clip = ending->mc;
    playFromStart();
    EXPECT_EQ(ending->mc, clip);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(tapThrough(*clip), 6);
    EXPECT_EQ(sound().count("EndingSound"), 2);
    host->tap(320, 480);
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace ravu
