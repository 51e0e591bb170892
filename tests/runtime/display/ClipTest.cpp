/*
 * Checks when a clip enters its frames, when its frame scripts run, and how stop, play and goto
 * combine with the stage's own advance. The fixture puts a five-frame clip on a headless host,
 * each frame's script adding its number to a shared list. Tests step the host or call the clip
 * directly, then compare that list with the frames expected. The last two tests build their own
 * clips, for the order of advance across the tree and for a timeline placing named children.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

// A clip on the stage whose frame scripts record the frames entered.
struct ClipFixture : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<Clip> clip;
    std::vector<int> entered;

    void SetUp() override { make(5); }
    void make(int frames) {
        if (clip) clip->removeFromParent();
        clip = host.root().addChild(std::make_shared<Clip>(frames, "clip"));
        for (int f = 1; f <= frames; ++f)
            clip->addFrameScript(f, [this, f] { entered.push_back(f); });
    }
    // A second script on a frame takes the place of the first, so this one must record the frame
    // itself before the extra step; otherwise the frame would be missing from the list.
    void script(int frame, std::function<void()> extra) {
        clip->addFrameScript(frame, [this, frame, extra = std::move(extra)] {
            entered.push_back(frame);
            extra();
        });
    }
};

TEST_F(ClipFixture, EntersEachFrameOnceAndWrapsFromLastToFirst) {
    // The first step enters frame 1 instead of moving on to 2, so seven steps give 1 to 5, then 1
    // and 2.
    host.stepFrames(7);
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->totalFrames(), 5);
}

TEST_F(ClipFixture, StopOnTheFrameEnteredHoldsThatFrame) {
    script(3, [this] { clip->stop(); });
    host.stepFrames(6);
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    clip->play();
    host.stepFrames(1);
    EXPECT_EQ(clip->currentFrame(), 4);
}

TEST_F(ClipFixture, GotoFromInsideAScriptRunsAfterItAndEndsTheAdvance) {
    std::vector<int> seenInScript;
    script(2, [&] {
        clip->gotoAndStop(4);
        seenInScript.push_back(clip->currentFrame());  // still frame 2 while the script runs
    });
    script(4, [this] { clip->gotoAndPlay(1); });
    host.stepFrames(2);
    // 2 jumps to 4, whose script jumps to 1; all within the one stage frame.
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 4, 1}));
    EXPECT_EQ(seenInScript, (std::vector<int>{2}));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(ClipFixture, LaterCallsInAScriptOverrideEarlierOnes) {
    script(2, [this] {
        clip->gotoAndStop(4);
        clip->play();  // the goto's frame is kept, the stop is not
    });
    // Step one enters 1, step two enters 2 and then 4, and step three reaches 5, which it could
    // not had the stop stood.
    host.stepFrames(3);
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(ClipFixture, GotoFromOutsideRunsTheScriptAtOnceAndOnlyOnChange) {
    host.stepFrames(1);
    clip->gotoAndStop(4);
    EXPECT_EQ(entered, (std::vector<int>{1, 4}));
    clip->gotoAndStop(4);  // the frame already shown
    clip->gotoAndPlay(4);
    EXPECT_EQ(entered, (std::vector<int>{1, 4}));
    clip->gotoAndStop(99);  // clamped to the last frame
    EXPECT_EQ(clip->currentFrame(), 5);
}

TEST_F(ClipFixture, GotoInAnEnterFrameHandlerShowsItsFrameForThatStageFrame) {
    host.stepFrames(1);
    bool once = true;
    host.stage().addEnterFrameListener([&] {
        if (once) clip->gotoAndPlay(4);
        once = false;
    });
    host.stepFrames(1);
    EXPECT_EQ(clip->currentFrame(), 4);  // not advanced past the frame it jumped to
    host.stepFrames(1);
    // Frame 2 is absent: the handler ran before the clip's turn, and its jump took the place of
    // that advance.
    EXPECT_EQ(entered, (std::vector<int>{1, 4, 5}));
}

TEST_F(ClipFixture, ScriptMayRemoveItsOwnClip) {
    std::weak_ptr<Clip> weak = clip;
    script(2, [this] {
        clip->removeFromParent();
        clip.reset();  // the last owner goes while the script runs
    });
    host.stepFrames(3);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(entered, (std::vector<int>{1, 2}));
}

TEST_F(ClipFixture, AClipTakenOffTheStageDuringTheFrameDoesNotAdvance) {
    // Added after the fixture's clip, so its turn comes second. Both enter frame 1 on the first
    // step; on the second, the script removes this one before its turn.
    auto later = host.root().addChild(std::make_shared<Clip>(5, "later"));
    script(2, [&] { later->removeFromParent(); });
    host.stepFrames(2);
    EXPECT_EQ(later->currentFrame(), 1);
}

TEST_F(ClipFixture, ScriptsThatJumpForeverStopTheClip) {
    script(1, [this] { clip->gotoAndPlay(2); });
    script(2, [this] { clip->gotoAndPlay(1); });
    // The jumps between 1 and 2 never settle, so this step returns only because the clip gives up
    // and stops playing.
    host.stepFrames(1);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(ClipFixture, ClipsOffTheStageDoNotAdvance) {
    auto loose = std::make_shared<Clip>(3);
    host.stepFrames(2);
    EXPECT_EQ(loose->currentFrame(), 1);
    clip->removeFromParent();
    host.stepFrames(2);
    EXPECT_EQ(clip->currentFrame(), 2);
}

// The clips advanced each frame, in tree order, follow every change made to the tree
// between frames, and none made, the same clips advance again.
TEST(ClipOrder, FollowsTheTreeAsItChangesBetweenFrames) {
    HeadlessHost host;
    std::vector<std::string> log;
    // Both frames log the name, so an advance leaves one entry whichever frame it enters. The
    // script holds its own copy of the name, as the argument may be gone once this call ends.
    auto clip = [&](const std::string& name) {
        auto c = std::make_shared<Clip>(2, name);
        for (int f = 1; f <= 2; ++f) c->addFrameScript(f, [&log, name] { log.push_back(name); });
        return c;
    };
    auto box = host.root().addChild(std::make_shared<Node>("box"));
    auto a = host.root().addChild(clip("a"));
    auto b = host.root().addChild(clip("b"));
    auto c = box->addChild(clip("c"));
    struct Step {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> advanced;
    };
    auto d = clip("d");
    // The steps build on each other, each starting from the tree the one before left. The box is
    // the root's first child, so c leads at first; once a is gone and the box moves to index 1, b
    // and its child d come before c.
    const Step steps[] = {
        {"first frame", [] {}, {"c", "a", "b"}},
        {"nothing", [] {}, {"c", "a", "b"}},
        {"added", [&] { b->addChild(d); }, {"c", "a", "b", "d"}},
        {"removed", [&] { a->removeFromParent(); }, {"c", "b", "d"}},
        {"moved in order", [&] { host.root().setChildIndex(*box, 1); }, {"b", "d", "c"}},
        {"moved under another", [&] { box->addChild(d); }, {"b", "c", "d"}},
        {"all gone", [&] { box->removeChildren(); }, {"b"}},
    };
    for (const Step& s : steps) {
        s.make();
        log.clear();
        host.stepFrames(1);
        EXPECT_EQ(log, s.advanced) << s.change;
    }
}

TEST(ClipTimeline, LabelsAndTracksDriveTheChildren) {
    HeadlessHost host;
    // Tracks drive the children of the same name. The hand blends from its first keyframe to its
    // second, so frame 3, halfway from 1 to 5, gives (20, 10). The hat has a single keyframe and
    // appears there.
    Track walk{"hand", {{1, {true, 0, 0}, true}, {5, {true, 40, 20}, false}}};
    Track late{"hat", {{3, {true, 7, 7}, false}}};
    auto timeline = std::make_shared<Timeline>(6, std::vector<Track>{walk, late},
                                               std::map<std::string, int, std::less<>>{{"end", 5}});
    auto clip = host.root().addChild(std::make_shared<Clip>(timeline));
    auto hand = clip->addChild(std::make_shared<Node>("hand"));
    auto hat = clip->addChild(std::make_shared<Node>("hat"));
    clip->applyTimeline();
    EXPECT_FALSE(hat->visible);  // not on the timeline before its first keyframe

    host.stepFrames(3);  // frames 1, 2, 3
    EXPECT_DOUBLE_EQ(hand->x, 20);
    EXPECT_DOUBLE_EQ(hand->y, 10);
    EXPECT_TRUE(hat->visible);
    EXPECT_DOUBLE_EQ(hat->x, 7);

    clip->gotoAndStop("end");
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_EQ(clip->currentLabel(), "end");
    EXPECT_DOUBLE_EQ(hand->x, 40);
    clip->gotoAndStop("nowhere");  // ignored
    EXPECT_EQ(clip->currentFrame(), 5);
    // A script past the last of the six frames throws, whereas a goto past the end is clamped.
    EXPECT_THROW(clip->addFrameScript(7, [] {}), std::out_of_range);
}

}  // namespace
}  // namespace rt
