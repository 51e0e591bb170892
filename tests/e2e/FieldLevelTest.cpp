// Level rises in the field: the announcement, the level and increase pop-ups, the map
// refresh under black, and the one ending at level 50.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/ENDING.h"
#include "data/Tables.h"
#include "modern_scene/ModernScene.h"
#include "runtime/display/Rect.h"
#include "save/Count.h"
#include "tests/field_scene/FieldFixture.h"

namespace ravu {
namespace {

using FieldLevel = FieldFixture;

// The experience a level needs.
int need(int level) {
    // Level 1 needs 20, for example. The tests store 5 less than the need, exactly what one banana
    // at rank 1 brings, so a single use raises the level.
    return Tables().levelUpTableArray.at(level);
}

// The two texts are the money speeds of the level left and the level reached: for level 4 these
// are entries 3 and 4 of MoneySpeedArray, 6 and 10.
struct RiseCase {
    int to;
    int marker;  // 2 where a field opens
    const char* before;
    const char* after;
};

class FieldRise : public FieldFixture, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(FieldRise, ABananaInTheMiddleOfAMonthRaisesTheLevel) {
    const RiseCase& c = GetParam();
    enterField([&](Record& r) {
        r.set(keys::growLv, c.to - 1);
        r.set(keys::growExp, need(c.to - 1) - 5);
    });
    use(1, 1);
    EXPECT_EQ(scene().grow_Lv, c.to);
    EXPECT_EQ(sound().count("LevelUpSound"), 1);
    EXPECT_EQ(scene().movieStartFlg, 0);
    // The announcement runs about a second, then the level pop-up shows the new level.
    EXPECT_NEAR(stepUntil([this] { return node("RavunScene.nextMonth_pop")->visible; }), 23, 1);
    EXPECT_FALSE(node("RavunScene._levelup")->visible);
    EXPECT_EQ(clipFrame("RavunScene.nextMonth_pop._levelup"), c.marker);
    EXPECT_EQ(node("RavunScene.nextMonth_pop._in")->numChildren(), 1);
    EXPECT_EQ(sound().count("KaihouSound"), 1);
    EXPECT_EQ(main->banners.ad_fotter.StartFlg, 0);

    tap("RavunScene.nextMonth_pop.close_btn");
    EXPECT_TRUE(node("RavunScene.nextMonth_pop")->visible);
    EXPECT_EQ(text("RavunScene.zouka_pop.before_txt"), c.before);
    EXPECT_EQ(text("RavunScene.zouka_pop.after_txt"), c.after);
    tap("RavunScene.zouka_pop.close_btn");
    EXPECT_FALSE(node("RavunScene.nextMonth_pop")->visible);
    EXPECT_EQ(scene().levelUp.AnimationLoopFlg, 1);

    // The map takes on the new fields once the screen is black (12 frames, the first with the
    // tap), then it clears again.
    EXPECT_FALSE(mapShowsLevel(c.to));
    EXPECT_EQ(stepUntil([&] { return mapShowsLevel(c.to); }), 11);
    EXPECT_DOUBLE_EQ(node("RavunScene.blackOut")->alpha, 1);
    EXPECT_EQ(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 0; }), 12);
    EXPECT_FALSE(node("RavunScene.blackOut")->visible);

    const FieldRow row = main->_tables->fldLvArray.at(c.to);
    for (int f = 0; f <= 9; ++f) EXPECT_EQ(record().get(keys::fieldLvArray).at(f).toInt(), row[f]);
}

// Level 2 raises a field that is already open, so its marker is 1. Levels 4 and 13 open the farm
// and the sea, which gives marker 2.
INSTANTIATE_TEST_SUITE_P(Levels, FieldRise,
                         ::testing::Values(RiseCase{2, 1, "1/秒", "3/秒"},
                                           RiseCase{4, 2, "6/秒", "10/秒"},
                                           RiseCase{13, 2, "102/秒", "130/秒"}),
                         [](const auto& info) { return "To" + std::to_string(info.param.to); });

TEST_F(FieldLevel, NoDropWhileTheLevelUpShows) {
    // One use left after this one: a drop during the announcement would end the month
    // under the level pop-ups and count it twice.
    enterField([](Record& r) {
        r.set(keys::growExp, 15);
        r.set(keys::oddWeek, 2);
    });
    use(1, 1);
    ASSERT_TRUE(node("RavunScene._levelup")->visible);
    tap("RavunScene.food_btn");
    EXPECT_FALSE(scene().itemMenu);
    tap("RavunScene.period_btn");
    EXPECT_FALSE(scene().periodBox);
    scene().dropStart(1, 1);
    EXPECT_EQ(scene().dropStartFlg, 0);
    EXPECT_EQ(scene().month.oddWeek, 1);

    closeLevelPopUps();
    ASSERT_GT(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 0; }), 0);
    tap("RavunScene.food_btn");
    EXPECT_TRUE(scene().itemMenu);
}

TEST_F(FieldLevel, LevelFiftyInTheMiddleOfAMonthPlaysTheEndingOnce) {
    enterField([](Record& r) {
        r.set(keys::growLv, 49);
        r.set(keys::growExp, need(49) - 5);
    });
    use(1, 1);
    EXPECT_EQ(text("RavunScene._statusMenu.level_txt"), "LvMAX");
    closeLevelPopUps();
    ASSERT_GT(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 5; }), 0);
    // The ending counts as played before its clip starts.
    EXPECT_EQ(record().intOf(keys::endingPlayFlg), 1);
    EXPECT_TRUE(mapShowsLevel(50));
    EXPECT_TRUE(node("RavunScene.ed_pop")->visible);
    EXPECT_TRUE(tracksPlaying().empty());
    ASSERT_TRUE(scene().levelUp.endingMC);
    rt::Clip& clip = *scene().levelUp.endingMC->mc;
    EXPECT_FALSE(clip.isPlaying());
    // The black lifts over 24 frames, then the ending plays.
    EXPECT_EQ(stepUntil([&] { return clip.isPlaying(); }), 24);
    tapThrough(clip);
    host->tap(320, 480);
    EXPECT_EQ(scene().levelUp.edFinishFlg, 1);
    ASSERT_GT(stepUntil([this] { return scene().levelUp.edFinishFlg == 0; }), 0);
    EXPECT_FALSE(node("RavunScene.ed_pop")->visible);
    EXPECT_EQ(scene().levelUp.AnimationLoopFlg, 0);
    EXPECT_EQ(tracksPlaying(), std::vector<std::string>{"KodaiSound"});
    EXPECT_EQ(main->banners.ad_fotter.StartFlg, 1);

    // The next start at level 50 plays it no more, and neither does a drop.
    newProcess();
    enterField();
    use(1, 1);
    host->stepFrames(60);
    EXPECT_EQ(scene().levelUp.AnimationLoopFlg, 0);
    EXPECT_FALSE(scene().levelUp.endingMC);
}

TEST_F(FieldLevel, AGameEndedBeforeTheEndingPlaysItAfterTheNextStart) {
    enterField([](Record& r) {
        r.set(keys::growLv, 50);
        r.set(keys::endingPlayFlg, 0);
    });
    // The countdown began on the frame the scene started.
    EXPECT_EQ(scene().levelUp.clearedPlayerFlg, 2);
    ASSERT_EQ(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 1; }), 23);
    EXPECT_TRUE(node("RavunScene.blackOut")->visible);
    ASSERT_GT(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 5; }), 0);
    EXPECT_EQ(record().intOf(keys::endingPlayFlg), 1);
}

TEST_F(FieldLevel, APendingEndingWaitsForAPendingMonthsEnd) {
    // Ended during the level pop-ups of level 50 reached on the month's last use.
    enterField([](Record& r) {
        r.set(keys::growLv, 50);
        r.set(keys::endingPlayFlg, 0);
        r.set(keys::oddWeek, 0);
    });
    ASSERT_GT(stepUntil([this] { return scene().month.nextMonthFlg == 1; }, 30), 0);
    ASSERT_GT(stepUntil([this] { return scene().month.fadeOutFlg == 2; }), 0);
    EXPECT_EQ(scene().levelUp.AnimationLoopFlg, 0);
    EXPECT_FALSE(node("RavunScene.ed_pop")->visible);
    EXPECT_EQ(record().intOf(keys::endingPlayFlg), 0);
    tap("RavunScene.whiteOut.ok_btn");
    ASSERT_GT(stepUntil([this] { return scene().month.nextMonthFlg == 0; }), 0);
    ASSERT_GT(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 5; }), 0);
    EXPECT_TRUE(node("RavunScene.ed_pop")->visible);
    EXPECT_EQ(record().intOf(keys::endingPlayFlg), 1);
    EXPECT_TRUE(tracksPlaying().empty());
}

TEST_F(FieldLevel, APendingEndingWaitsForADropMadeBeforeIt) {
    enterField([](Record& r) {
        r.set(keys::growLv, 50);
        r.set(keys::endingPlayFlg, 0);
    });
    drop(1, 1);
    ASSERT_GT(stepUntil([this] { return scene().reaction.moviePlayCnt > 25; }), 0);
    EXPECT_EQ(scene().levelUp.AnimationLoopFlg, 0);
    EXPECT_FALSE(node("RavunScene.blackOut")->visible);
    dismissReaction();
    ASSERT_GT(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 5; }), 0);
    EXPECT_EQ(record().intOf(keys::endingPlayFlg), 1);
}

TEST_F(FieldLevel, ALevelRiseOnTheMonthsLastUseWaitsForTheWhiteOut) {
    enterField([](Record& r) {
        r.set(keys::growLv, 49);
        r.set(keys::growExp, need(49) - 5);
        r.set(keys::oddWeek, 1);
    });
    use(1, 1);
    closeLevelPopUps();
    EXPECT_EQ(scene().levelUp.AnimationLoopFlg, 8);
    ASSERT_GT(stepUntil([this] { return scene().month.fadeOutFlg == 2; }), 0);
    EXPECT_FALSE(mapShowsLevel(50));
    EXPECT_EQ(record().intOf(keys::endingPlayFlg), 0);
    tap("RavunScene.whiteOut.ok_btn");
    ASSERT_GT(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 5; }), 0);
    EXPECT_TRUE(mapShowsLevel(50));
    EXPECT_EQ(record().intOf(keys::endingPlayFlg), 1);
}

struct CountCase {
    const char* name;
    // Two values cover both outcomes: 3 leaves 2 uses and an ordinary start, 1 leaves none and a
    // month's end that is still due.
    int usesLeft;  // before the use that raises the level
};

class FieldRiseCount : public FieldFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FieldRiseCount, TheUseThatRaisesTheLevelIsStoredWhenItsReactionLeaves) {
    const CountCase& c = GetParam();
    enterField([&](Record& r) {
        r.set(keys::growExp, need(1) - 5);
        r.set(keys::oddWeek, c.usesLeft);
    });
    use(1, 1);
    ASSERT_EQ(scene().grow_Lv, 2);
    EXPECT_EQ(stored().intOf(keys::oddWeek), c.usesLeft - 1);

    // Ended while the level pop-ups show: the next start has no use to spare.
    ASSERT_GT(stepUntil([this] { return node("RavunScene.nextMonth_pop")->visible; }), 0);
    newProcess();
    enterField();
    EXPECT_EQ(scene().month.oddWeek, c.usesLeft - 1);
    EXPECT_EQ(scene().movieStartFlg, c.usesLeft == 1 ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Uses, FieldRiseCount,
                         ::testing::Values(CountCase{"InTheMiddleOfAMonth", 3},
                                           CountCase{"OnTheMonthsLastUse", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Past the ending every use still brings experience. It counts on exactly beyond the 32 bits of
// an int (some 18 uses of the top book after the ending) and stops at 2^53 - 1, the last whole
// number a stored real holds exactly, instead of losing units: it never turns negative, never
// goes back, never becomes infinite, and both gauges stay full inside their frames.
TEST_F(FieldLevel, PastTheEndingTheExperienceCountsOnBeyond32BitsAndStopsAtTheTop) {
    const std::int64_t A = 3 * std::int64_t{Tables().bookExpArray.at(12)};  // book 12 at rank 3
    const auto playFrom = [this](double exp) {
        enterField([&](Record& r) {
            r.set(keys::growLv, 50);
            r.set(keys::endingPlayFlg, 1);
            r.set(keys::growExp, exp);
            r.set(keys::oddWeek, 4);
            r[keys::BookKaihouArray].at(12) = 3;
        });
    };
    const auto modernGaugeIsFull = [this] {
        tap("RavunScene.period_btn");
        host->tap("RavunScene._multiArea.periodMenu._zukan");
        EXPECT_GT(framesUntilStarted("ModernScene.loading"), 0);
        auto bar = host->root().require<rt::Rect>("ModernScene._header.growth_gauge._in");
        return main->modernScene && bar->rectWidth() == main->modernScene->MAX_GAUGE_WIDTH;
    };
    const auto useAndExpect = [&](std::int64_t expected) {
        use(12, 4);
        EXPECT_EQ(record().numberOf(keys::growExp), static_cast<double>(expected));
        EXPECT_DOUBLE_EQ(gauge(), 1);
        EXPECT_EQ(text("RavunScene._statusMenu.level_txt"), "LvMAX");
    };

    std::int64_t expected = 2'100'000'000;
    playFrom(static_cast<double>(expected));
    for (int k = 1; k <= 3; ++k) useAndExpect(expected += A);
    EXPECT_GT(expected, std::int64_t{INT32_MAX} + A);
    EXPECT_TRUE(modernGaugeIsFull());
    EXPECT_EQ(stored().numberOf(keys::growExp), static_cast<double>(expected));

    // Near the top one use adds what still fits, and from then on the count stays there.
    newProcess();
    playFrom(static_cast<double>(kCountMax - A + 1));
    useAndExpect(kCountMax);
    useAndExpect(kCountMax);
    EXPECT_TRUE(modernGaugeIsFull());
    EXPECT_EQ(stored().numberOf(keys::growExp), static_cast<double>(kCountMax));
}

using FieldIntro = FieldFixture;

TEST_F(FieldIntro, TheFirstStartShowsTheLevelPicturesThenTheTutorial) {
    storeBeforeStart([](Record& r) { r.set(keys::shokaiKidou, 1); });
    for (int run = 1; run <= 2; ++run) {
        ::testing::ScopedTrace trace(__FILE__, __LINE__, "run " + std::to_string(run));
        // The run before ended without closing the tutorial: it comes again.
        if (run == 2) newProcess();
        start();
        ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
        host->tap("HomeScene._touch");
        host->stepFrames(1);
        ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
        EXPECT_TRUE(node("RavunScene.nextMonth_pop")->visible);
        EXPECT_FALSE(node("RavunScene.nextMonth_pop._levelup")->visible);
        EXPECT_EQ(sound().count("KaihouSound"), 1);
        tap("RavunScene.nextMonth_pop.close_btn");
        EXPECT_FALSE(node("RavunScene.nextMonth_pop")->visible);
        EXPECT_FALSE(node("RavunScene.zouka_pop")->visible);
        EXPECT_TRUE(node("RavunScene.tutorial_pop")->visible);
        EXPECT_EQ(main->so->data.intOf(keys::shokaiKidou), 1);
    }
    tap("RavunScene.tutorial_pop.close_btn");
    EXPECT_FALSE(node("RavunScene.tutorial_pop")->visible);
    EXPECT_EQ(stored().intOf(keys::shokaiKidou), 2);
}

}  // namespace
}  // namespace ravu
