// The reaction to a drop and the development gauge it fills.
#include <gtest/gtest.h>

#include "tests/field_scene/FieldFixture.h"

namespace ravu {
namespace {

class FieldGauge : public FieldFixture {
  protected:
    // Drops the item and steps to the frame on which its experience is booked (the gauge's
    // first step is taken on that frame too).
    void dropAndBook(int itemNo, int genre) {
        drop(itemNo, genre);
        ASSERT_GT(stepUntil([this] { return scene().reaction.moviePlayCnt == 25; }), 0);
    }
    ItemReaction& reaction() { return scene().reaction; }
    double W() { return scene().MAX_GAUGE_WIDTH; }
};

TEST_F(FieldGauge, BananaAtLevelOneFillsAQuarterInTwentySteps) {
    enterField();
    dropAndBook(1, 1);
    EXPECT_EQ(record().intOf(keys::growExp), 5);
    EXPECT_EQ(sound().count("GaugeUpSound"), 1);
    EXPECT_DOUBLE_EQ(reaction().addGwidth, W() / 80);
    host->stepFrames(19);
    EXPECT_NEAR(gauge(), 0.25, 1e-9);
    EXPECT_EQ(reaction().growGfinish, 0);

    // A tap before the gauge's last step, and one at the start of the frame after it, leave
    // the pop-up where it is.
    tap("RavunScene.movie_pop");
    EXPECT_EQ(scene().movieStartFlg, 2);
    EXPECT_EQ(reaction().growGfinish, 1);
    tap("RavunScene.movie_pop");
    EXPECT_EQ(scene().movieStartFlg, 2);
    tap("RavunScene.movie_pop");
    EXPECT_EQ(scene().movieStartFlg, 3);
    EXPECT_EQ(scene().grow_Lv, 1);
}

TEST_F(FieldGauge, FortyAtLevelOneRisesOnceAtTheFifteenthStepAndRefills) {
    enterField([](Record& r) { r[keys::FoodKaihouArray].at(2) = 2; });
    dropAndBook(2, 1);
    EXPECT_EQ(record().intOf(keys::growExp), 40);
    EXPECT_DOUBLE_EQ(reaction().addGwidth, W() * 1.5 / 20);
    host->stepFrames(13);  // 14 steps: past full, still level 1
    EXPECT_GT(gauge(), 1);
    EXPECT_EQ(scene().grow_Lv, 1);
    host->stepFrames(1);
    EXPECT_EQ(scene().grow_Lv, 2);
    EXPECT_EQ(record().intOf(keys::growLv), 2);
    EXPECT_EQ(record().intOf(keys::growExp), 20);
    EXPECT_EQ(gauge(), 0);
    EXPECT_EQ(text("RavunScene._statusMenu.level_txt"), "Lv2");
    EXPECT_EQ(text("RavunScene._statusMenu.addMoney_txt"), "+3/秒");
    EXPECT_TRUE(node("RavunScene._statusMenu.growth_gauge.lv_eff")->visible);
    host->stepFrames(24);
    EXPECT_NEAR(gauge(), 20.0 / 52, 1e-9);
    EXPECT_EQ(reaction().growGfinish, 0);
    host->stepFrames(1);
    EXPECT_EQ(reaction().growGfinish, 1);
    EXPECT_EQ(reaction().levelUpedFlg, 1);
}

TEST_F(FieldGauge, AUseWorthTwoLevelsRaisesOneAndKeepsHalfTheNext) {
    enterField([](Record& r) { r[keys::FoodKaihouArray].at(3) = 1; });  // 79 a use
    dropAndBook(3, 1);
    ASSERT_GT(stepUntil([this] { return reaction().growGfinish == 1; }), 0);
    EXPECT_EQ(scene().grow_Lv, 2);
    EXPECT_EQ(record().intOf(keys::growExp), 26);
    EXPECT_NEAR(gauge(), 0.5, W() / 48 / W());
    EXPECT_GE(gauge(), 0.5 - 1e-9);
}

TEST_F(FieldGauge, ARecordFarPastItsLevelStillLetsTheReactionGo) {
    // The game ended while the gauge filled, with more than two levels' worth booked: the
    // next reaction completes the rise, and the bar still reaches its mark afterwards.
    enterField([](Record& r) {
        r.set(keys::growExp, 20 + 52 * 2);
        r[keys::FoodKaihouArray].at(3) = 2;  // 158 a use: three levels' worth at level 2
    });
    dropAndBook(3, 1);
    EXPECT_EQ(scene().grow_Lv, 2);
    EXPECT_GT(reaction().addGwidth, 0);
    EXPECT_GT(stepUntil([this] { return reaction().growGfinish == 1; }, 24 * 30), 0);
    EXPECT_EQ(record().intOf(keys::growExp), 26);
    dismissReaction();
}

TEST_F(FieldGauge, AtLevelFiftyTheExperienceCountsAndTheGaugeStaysFull) {
    enterField([](Record& r) {
        r.set(keys::growLv, 50);
        r.set(keys::growExp, 100);
        r.set(keys::endingPlayFlg, 1);
    });
    dropAndBook(1, 1);
    EXPECT_EQ(record().intOf(keys::growExp), 105);
    EXPECT_EQ(reaction().growGfinish, 1);
    EXPECT_DOUBLE_EQ(gauge(), 1);
    tap("RavunScene.movie_pop");
    EXPECT_EQ(scene().movieStartFlg, 2);
    host->stepFrames(1);  // frame 26 of the shown pop-up
    tap("RavunScene.movie_pop");
    EXPECT_EQ(scene().movieStartFlg, 3);
}

TEST_F(FieldGauge, TheReactionShowsTheItemsRankPictureAndText) {
    enterField([](Record& r) {
        r[keys::FoodKaihouArray].at(3) = 2;
        r.set(keys::growLv, 30);  // far from the next level
    });
    drop(3, 1);
    EXPECT_EQ(record().get(keys::usedHistoryArray).at(1).toText(), "お肉");
    EXPECT_EQ(scene().month.oddWeek, 3);
    // The record counts the use once the reaction has left.
    EXPECT_EQ(record().intOf(keys::oddWeek), 4);
    auto picture = node("RavunScene.movie_pop._in")->childAt(0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(clipFrame("RavunScene.movie_pop.pop_star"), 3);
    EXPECT_EQ(text("RavunScene.movie_pop.title_txt"), "お肉");
    EXPECT_FALSE(text("RavunScene.movie_pop.msg_txt").empty());
    // It starts off the right edge (990) and slides in by 40 a frame, from the frame that
    // starts the reaction on.
    EXPECT_EQ(node("RavunScene.movie_pop")->x, 950);
    EXPECT_EQ(stepUntil([this] { return scene().movieStartFlg == 2; }), 17);
    EXPECT_EQ(node("RavunScene.movie_pop")->x, 320);
    dismissReaction();
    EXPECT_EQ(scene().movieStartFlg, 0);
    EXPECT_EQ(record().intOf(keys::oddWeek), 3);
    EXPECT_FALSE(node("RavunScene.movie_pop")->visible);
}

}  // namespace
}  // namespace ravu
