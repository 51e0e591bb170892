// The development diary: the places of each page, the diary page and its steps, and the
// replays of the opening and the ending inside the scene.
#include "common/ENDING.h"
#include "common/Openning.h"
#include "runtime/display/Clip.h"
#include "tests/modern_scene/ModernFixture.h"

namespace ravu {
namespace {

constexpr const char* kPage = "ModernScene.diary_carnelPage";

class DiaryTest : public ModernFixture {
  protected:
    // The record is changed before the game starts, so the scene is built with this level and
    // ending flag already in place.
    void openAt(int level, int endingPlayFlg = 0) {
        open(ModernScene::DIARY, [=](Record& r) {
            r.set(keys::growLv, level);
            r.set(keys::endingPlayFlg, endingPlayFlg);
        });
    }
    // Places are numbered 1 to 9 on every page, whatever level they show.
    std::string thumb(int i) { return std::string(kPage) + ".thumb" + std::to_string(i); }
    std::string label(int i) { return textOf(thumb(i) + "._level.txt1"); }
    // Which preloaded thumbnail a place shows (-1: another picture or none).
    int thumbIndex(int i) {
        // Compares the image objects, not their pixels: a place counts as showing a preloaded
        // thumbnail when it shares that very image.
        auto image = imageIn(thumb(i) + "._in");
        for (int n = 0; n < static_cast<int>(main->pictures.levelthumbBmArray.size()); ++n)
            if (image && main->pictures.levelthumbBmArray[n] == image) return n;
        return -1;
    }
    // Goes forward only and does nothing when the page is already reached. The clicks made on the
    // way are thrown away, so they do not appear in the next look at the effects.
    void goToPage(int page) {
        while (scene().diary.diaryPageNo < page) host->tap(std::string(kPage) + ".next_btn");
        effects();
    }
};

// The places run on through the pages with the opening first, so place i of page p shows level (p
// - 1) * 9 + i - 1. Among the thumbnails, 0 is the locked picture, 1 to 50 are the levels, 51 is
// the opening and 52 the ending.
TEST_F(DiaryTest, AtLevelOneTheOpeningAndLevelOneAreOpenTheRestLocked) {
    openAt(1);
    EXPECT_TRUE(shown(kPage));
    EXPECT_FALSE(shown("ModernScene.items_page"));
    EXPECT_EQ(textOf(std::string(kPage) + ".page_txt"), "1/6");
    EXPECT_EQ(label(1), "ＯＰ");
    EXPECT_EQ(thumbIndex(1), 51);
    EXPECT_EQ(label(2), "Lv.1");
    EXPECT_EQ(thumbIndex(2), 1);
    for (int i = 3; i <= 9; ++i) {
        EXPECT_TRUE(shown(thumb(i)));
        EXPECT_EQ(label(i), "Lv." + std::to_string(i - 1));
        EXPECT_EQ(thumbIndex(i), 0) << i;
    }
    // The five fields of a label always agree.
    for (int f = 2; f <= 5; ++f)
        EXPECT_EQ(textOf(thumb(1) + "._level.txt" + std::to_string(f)), "ＯＰ");

    // Place 3 is level 2, not reached yet: the tap is answered with another sound and opens
    // nothing.
    host->tap(thumb(3));
    EXPECT_EQ(effects(), "UntouchSound");
    EXPECT_FALSE(shown("ModernScene.diary_page"));
    host->tap(thumb(2));
    EXPECT_EQ(effects(), "ClickSound");
    EXPECT_TRUE(shown("ModernScene.diary_page"));
    // The picture names begin with the level, here 1, followed by 1 for the diary and 2 for the
    // detail.
    EXPECT_EQ(pictureIn("ModernScene.diary_page._diary"), "D-1-1");
    EXPECT_EQ(pictureIn("ModernScene.diary_page._detail"), "D-1-2");
    // Level 1 is the only one reached: no step either way.
    EXPECT_FALSE(shown("ModernScene.diary_page.prev_btn"));
    EXPECT_FALSE(shown("ModernScene.diary_page.next_btn"));
}

TEST_F(DiaryTest, TheLastPageShowsTheEndingOnlyOnceItWasSeen) {
    for (int seen : {0, 1}) {
        SCOPED_TRACE(seen);
        // Each round needs a new game, because the flag is read from the record the game starts
        // with.
        newProcess();
        openAt(50, seen);
        goToPage(6);
        EXPECT_EQ(textOf(std::string(kPage) + ".page_txt"), "6/6");
        EXPECT_FALSE(shown(std::string(kPage) + ".next_btn"));
        EXPECT_TRUE(shown(std::string(kPage) + ".prev_btn"));
        for (int i = 1; i <= 6; ++i) {
            // Page 6 begins at level 5 * 9 + 1 - 1 = 45, so its first six places end at level 50.
            EXPECT_EQ(label(i), "Lv." + std::to_string(44 + i));
            EXPECT_EQ(thumbIndex(i), 44 + i);
        }
        // An ending not yet seen is hidden altogether, unlike a level not yet reached, which shows
        // its place with the locked picture.
        EXPECT_EQ(shown(thumb(7)), seen == 1);
        if (seen) {
            EXPECT_EQ(label(7), "ＥＤ");
            EXPECT_EQ(thumbIndex(7), 52);
        }
        // Six pages have 54 places, but the opening, 50 levels and the ending fill 52, so the last
        // two stay empty.
        EXPECT_FALSE(shown(thumb(8)));
        EXPECT_FALSE(shown(thumb(9)));
    }
}

TEST_F(DiaryTest, TheDiaryPageStepsWithinOneAndTheLevelReached) {
    openAt(3);
    host->tap(thumb(4));  // level 3
    auto prev = std::string("ModernScene.diary_page.prev_btn");
    auto next = std::string("ModernScene.diary_page.next_btn");
    EXPECT_EQ(textOf("ModernScene.diary_page._level.txt5"), "Lv.3");
    EXPECT_TRUE(shown(prev));
    // Level 3 is the highest one reached, so the way forward ends here although the diary goes on
    // to level 50.
    EXPECT_FALSE(shown(next));
    host->tap(prev);
    EXPECT_EQ(scene().diary.loadNo, 2);
    EXPECT_TRUE(shown(prev));
    EXPECT_TRUE(shown(next));
    EXPECT_EQ(pictureIn("ModernScene.diary_page._diary"), "D-2-1");
    host->tap(prev);
    EXPECT_EQ(scene().diary.loadNo, 1);
    EXPECT_FALSE(shown(prev));
    host->tap(next);
    EXPECT_EQ(textOf("ModernScene.diary_page._level.txt1"), "Lv.2");
    // One sound for opening the page and one for each of the three steps.
    EXPECT_EQ(effects(), "ClickSound ClickSound ClickSound ClickSound");

    host->tap("ModernScene.diary_page.tapArea");
    EXPECT_EQ(effects(), "ClickSound");
    EXPECT_FALSE(shown("ModernScene.diary_page"));
    EXPECT_TRUE(shown(kPage));
}

TEST_F(DiaryTest, ThePageIsRememberedForTheRun) {
    openAt(50);
    goToPage(4);
    EXPECT_EQ(textOf(std::string(kPage) + ".page_txt"), "4/6");
    EXPECT_EQ(label(1), "Lv.27");
    // Leaving takes the scene down and a new one is built on return, so the page number has to be
    // kept outside the scene, in main.
    host->tap(std::string(kPage) + ".back_btn");
    ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
    toModern(ModernScene::DIARY);
    EXPECT_EQ(textOf(std::string(kPage) + ".page_txt"), "4/6");
    EXPECT_EQ(label(1), "Lv.27");
    host->tap(std::string(kPage) + ".prev_btn");
    EXPECT_EQ(main->diaryPageNo, 3);
    EXPECT_EQ(textOf(std::string(kPage) + ".page_txt"), "3/6");
}

TEST_F(DiaryTest, TheOpeningReplaysWithOneClipAndTheDiaryMusicComesBack) {
    openAt(1);
    std::shared_ptr<rt::Clip> first;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Empties the list of played sounds, so the count below covers this round's tap alone.
        effects();
        host->tap(thumb(1));
        EXPECT_EQ(sound().count("ClickSound"), 0) << "the clip opens with its own sound";
        ASSERT_TRUE(scene().diary.opMC);
        auto clip = scene().diary.opMC->mc;
        if (!first) first = clip;
        // The second replay uses the same clip again, and it has to be wound back to frame 1,
        // since the first replay left it at its end.
        EXPECT_EQ(clip, first);
        EXPECT_EQ(clip->currentFrame(), 1);
        EXPECT_TRUE(shown("ModernScene.op_pop"));
        EXPECT_FALSE(shown(kPage));
        EXPECT_EQ(main->banners.ad_fotter.StartFlg, 0);
        // The pop-up sits at 320, 480 while the clip's own corner lands at 0, so the clip has to
        // be shifted by as much the other way.
        EXPECT_EQ(node("ModernScene.op_pop")->x, 320);
        EXPECT_EQ(node("ModernScene.op_pop")->y, 480);
        // The clip is drawn from the stage's corner.
        EXPECT_EQ(clip->localToGlobal({0, 0}).x, 0);
        // The diary music has to stop before the clip plays and start again when the clip is over.
        EXPECT_TRUE(tracksPlaying().empty());

        EXPECT_GT(tapThrough(*clip), 0);
        EXPECT_FALSE(shown("ModernScene.op_pop"));
        EXPECT_TRUE(shown(kPage));
        EXPECT_EQ(main->banners.ad_fotter.StartFlg, 1);
        EXPECT_EQ(tracksPlaying(), std::vector<std::string>{"MemorySound"});
    }
}

TEST_F(DiaryTest, TheEndingReplaysInsideTheSceneAndHandsBackToTheDiary) {
    openAt(50, 1);
    goToPage(6);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The second round taps without turning pages: the diary comes back on page 6, where the
        // ending has its place.
        host->tap(thumb(7));
        ASSERT_TRUE(scene().diary.edMC);
        auto clip = scene().diary.edMC->mc;
        EXPECT_EQ(clip->parent(), node("ModernScene.ed_pop.dmyMC").get());
        EXPECT_EQ(clip->currentFrame(), 1);
        EXPECT_TRUE(shown("ModernScene.ed_pop"));
        EXPECT_FALSE(shown(kPage));
        EXPECT_EQ(main->banners.ad_fotter.StartFlg, 0);
        EXPECT_EQ(clip->localToGlobal({0, 0}).y, 0);

        tapThrough(*clip);
        ASSERT_EQ(clip->currentFrame(), clip->totalFrames());
        // Unlike the opening, the ending stays on its last frame with the pop-up still open until
        // one more tap. The frame after that tap lets the hand-back take effect.
        host->tap(320, 480);  // the last tap hands back
        host->stepFrames(1);
        EXPECT_FALSE(shown("ModernScene.ed_pop"));
        EXPECT_TRUE(shown(kPage));
        EXPECT_EQ(main->banners.ad_fotter.StartFlg, 1);
        EXPECT_EQ(tracksPlaying(), std::vector<std::string>{"MemorySound"});
    }
}

TEST_F(DiaryTest, LeavingDuringAReplayLetsTheClipGo) {
    openAt(1);
    host->tap(thumb(1));
    // The test's own reference keeps the clip alive after the scene is gone, so its parent can
    // still be looked at.
    auto clip = scene().diary.opMC->mc;
    main->toRavun();
    host->stepFrames(1);
    EXPECT_EQ(clip->parent(), nullptr);
    ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
    // Taps where a replay would have listened, to show that the field scene goes on undisturbed
    // once the replay was cut short.
    host->tap(320, 480);
    host->stepFrames(5);
    EXPECT_TRUE(main->ravunScene);
}

}  // namespace
}  // namespace ravu
