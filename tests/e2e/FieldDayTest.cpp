// Whole days in the field: four drops, the month's end with its white-out, and the level-up
// that the fourth banana of a new game brings.
#include <gtest/gtest.h>

#include "data/Tables.h"
#include "tests/field_scene/FieldFixture.h"

namespace ravu {
namespace {

using FieldDay = FieldFixture;

TEST_F(FieldDay, ANewGameThroughItsFirstDay) {
    enterField();
    EXPECT_EQ(text("RavunScene.count_down"), "1日目");
    EXPECT_EQ(clipFrame("RavunScene.count_down._time"), 1);
    EXPECT_EQ(main->banners.ad_fotter.StartFlg, 1);

    for (int use = 1; use <= 3; ++use) {
        ::testing::ScopedTrace trace(__FILE__, __LINE__, "use " + std::to_string(use));
        this->use(1, 1);
        EXPECT_EQ(record().intOf(keys::oddWeek), 4 - use);
        EXPECT_EQ(record().get(keys::usedHistoryArray).at(use).toText(), "バナナ");
        EXPECT_EQ(text("RavunScene.count_down"), "1日目");
        EXPECT_EQ(clipFrame("RavunScene.count_down._time"), use + 1);
    }
    EXPECT_EQ(record().intOf(keys::growExp), 15);

    // The fourth banana fills the gauge: level 2 on the month's last use.
    drop(1, 1);
    EXPECT_EQ(text("RavunScene.count_down"), "次の日へ");
    // From the last use to the month's end the period button does nothing.
    tap("RavunScene.period_btn");
    EXPECT_FALSE(scene().periodBox);
    dismissReaction();
    EXPECT_EQ(scene().grow_Lv, 2);
    EXPECT_EQ(record().intOf(keys::growExp), 0);
    EXPECT_TRUE(node("RavunScene._levelup")->visible);
    tap("RavunScene.period_btn");
    EXPECT_FALSE(scene().periodBox);

    closeLevelPopUps();
    // The new day is stored before the white-out shows it.
    EXPECT_EQ(record().intOf(keys::oddWeek), 4);
    EXPECT_EQ(record().intOf(keys::oddMonth), 2);
    EXPECT_EQ(scene().levelUp.AnimationLoopFlg, 8);
    // The rectangle ad takes the white-out's place for it, reloading every minute.
    const auto place = node("RavunScene.whiteOut.ad_icon");
    EXPECT_EQ(main->banners.ad_600_500.adW, 600);
    EXPECT_EQ(main->banners.ad_600_500.adH, 500);
    EXPECT_EQ(main->banners.ad_600_500.adX, place->x);
    EXPECT_EQ(main->banners.ad_600_500.adY, place->y);
    EXPECT_EQ(main->banners.ad_600_500.reload_sec, 60);
    EXPECT_EQ(main->banners.ad_fotter.StartFlg, 0);

    // The white-out: the day that ended, then the four items one by one.
    host->stepFrames(1);
    EXPECT_TRUE(node("RavunScene.whiteOut")->visible);
    EXPECT_EQ(sound().count("DaySound"), 1);
    EXPECT_EQ(text("RavunScene.whiteOut.endMonthText.dig1_txt"), "1");
    EXPECT_EQ(text("RavunScene.whiteOut.endMonthText.dig2_txt"), "");
    EXPECT_FALSE(node("RavunScene.whiteOut.endMonthText")->visible);
    EXPECT_TRUE(tracksPlaying().empty());
    ASSERT_GT(stepUntil([this] { return scene().month.whiteoutCnt == 58; }), 0);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(text("RavunScene.whiteOut._result.item" + std::to_string(k) + "_txt"), "バナナ");
    // One black flash has come and gone; the map waits for the white-out's end.
    EXPECT_EQ(scene().levelUp.AnimationLoopFlg, 9);
    EXPECT_FALSE(node("RavunScene.blackOut")->visible);
    EXPECT_TRUE(mapShowsLevel(1));

    // The OK button answers from count 98 on, when the label shows the new day.
    EXPECT_FALSE(node("RavunScene.whiteOut.ok_btn")->visible);
    scene().month._whiteOutEnd();
    EXPECT_EQ(scene().month.fadeOutFlg, 1);
    ASSERT_GT(stepUntil([this] { return scene().month.whiteoutCnt == 98; }), 0);
    EXPECT_EQ(text("RavunScene.count_down"), "2日目");
    EXPECT_EQ(main->banners.ad_600_500.StartFlg, 1);
    tap("RavunScene.whiteOut.ok_btn");
    EXPECT_EQ(scene().month.fadeOutFlg, 3);
    EXPECT_EQ(host->tryTap("RavunScene.whiteOut.ok_btn"), true);
    EXPECT_EQ(scene().month.fadeOutFlg, 3);
    host->stepFrames(23);  // the fade's first frame came with the tap
    EXPECT_TRUE(node("RavunScene.whiteOut")->visible);
    EXPECT_EQ(main->banners.ad_600_500.StartFlg, 0);
    host->stepFrames(1);
    EXPECT_FALSE(node("RavunScene.whiteOut")->visible);
    EXPECT_EQ(tracksPlaying(), std::vector<std::string>{"KodaiSound"});
    EXPECT_EQ(main->banners.ad_fotter.StartFlg, 1);
    EXPECT_EQ(clipFrame("RavunScene.count_down._time"), 1);

    // Now the map takes on the new level's fields, under black.
    EXPECT_EQ(scene().levelUp.AnimationLoopFlg, 1);
    ASSERT_GT(stepUntil([this] { return mapShowsLevel(2); }), 0);
    EXPECT_DOUBLE_EQ(node("RavunScene.blackOut")->alpha, 1);
    ASSERT_GT(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 0; }), 0);
    EXPECT_FALSE(node("RavunScene.blackOut")->visible);
    EXPECT_EQ(scene().movieStartFlg, 0);

    const FieldRow row = main->_tables->fldLvArray.at(2);
    const Record r = stored();
    EXPECT_EQ(r.intOf(keys::growLv), 2);
    for (int f = 0; f <= 9; ++f) EXPECT_EQ(r.get(keys::fieldLvArray).at(f).toInt(), row[f]);
}

TEST_F(FieldDay, TheTenthDayEndsWithoutALevelRise) {
    enterField([](Record& r) {
        r.set(keys::growLv, 30);
        r.set(keys::oddMonth, 10);
    });
    for (int use = 1; use <= 3; ++use) this->use(1, 1);
    drop(1, 1);
    // While a reaction is shown the period button does nothing.
    tap("RavunScene.period_btn");
    EXPECT_FALSE(scene().periodBox);
    dismissReaction();
    EXPECT_EQ(scene().movieStartFlg, 4);
    EXPECT_EQ(record().intOf(keys::oddWeek), 0);
    EXPECT_EQ(scene().month.nextMonthWaitCnt, 1);
    host->stepFrames(23);
    EXPECT_EQ(scene().month.nextMonthFlg, 0);
    host->stepFrames(1);
    EXPECT_EQ(scene().month.nextMonthFlg, 1);
    EXPECT_EQ(scene().movieStartFlg, 0);
    EXPECT_EQ(record().intOf(keys::oddMonth), 11);
    host->stepFrames(1);
    EXPECT_EQ(text("RavunScene.whiteOut.endMonthText.dig1_txt"), "0");
    EXPECT_EQ(text("RavunScene.whiteOut.endMonthText.dig2_txt"), "1");
    EXPECT_EQ(text("RavunScene.whiteOut.endMonthText.dig3_txt"), "");
}

TEST_F(FieldDay, AGameEndedAfterTheMonthsLastUseEndsTheMonthAfterStarting) {
    enterField([](Record& r) {
        r.set(keys::oddWeek, 0);
        r.set(keys::oddMonth, 3);
    });
    EXPECT_EQ(text("RavunScene.count_down"), "次の日へ");
    ASSERT_GT(stepUntil([this] { return scene().month.nextMonthFlg == 1; }, 30), 0);
    EXPECT_EQ(record().intOf(keys::oddMonth), 4);
    EXPECT_EQ(record().intOf(keys::oddWeek), 4);
}

// The month counter goes on past the 32 bits of an int; the caption shows the last eight
// digits of the day that ended.
TEST_F(FieldDay, TheDayAfterTwoToTheThirtyFirst) {
    enterField([](Record& r) {
        r.set(keys::oddWeek, 0);
        r.set(keys::oddMonth, 2147483647);
    });
    ASSERT_GT(stepUntil([this] { return scene().month.whiteoutCnt == 98; }), 0);
    EXPECT_EQ(record().numberOf(keys::oddMonth), 2147483648.0);
    EXPECT_EQ(text("RavunScene.count_down"), "2147483648日目");
    std::string caption;
    for (int k = 8; k >= 1; --k)
        caption += text("RavunScene.whiteOut.endMonthText.dig" + std::to_string(k) + "_txt");
    EXPECT_EQ(caption, "47483647");
}

TEST_F(FieldDay, AShortMonthHistoryShowsEmptyLinesInTheSummary) {
    enterField([](Record& r) {
        r.set(keys::oddWeek, 0);
        r.set(keys::usedHistoryArray, Value::array({"", "バナナ"}));
    });
    ASSERT_GT(stepUntil([this] { return scene().month.whiteoutCnt == 58; }), 0);
    EXPECT_EQ(text("RavunScene.whiteOut._result.item1_txt"), "バナナ");
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(text("RavunScene.whiteOut._result.item" + std::to_string(k) + "_txt"), "");
}

TEST_F(FieldDay, ARecordWithMoreUsesThanAMonthHasStartsAFullMonth) {
    enterField([](Record& r) {
        r.set(keys::growLv, 30);
        r.set(keys::oddWeek, 9);
    });
    use(1, 1);
    EXPECT_EQ(record().get(keys::usedHistoryArray).at(1).toText(), "バナナ");
    EXPECT_EQ(record().get(keys::usedHistoryArray).size(), 5u);
    EXPECT_EQ(record().intOf(keys::oddWeek), 3);
}

TEST_F(FieldDay, NoDropWhileOneFallsOrTheMonthIsUsedUp) {
    enterField([](Record& r) { r.set(keys::growLv, 30); });
    drop(1, 1);
    scene().dropStart(1, 1);
    EXPECT_EQ(record().get(keys::usedHistoryArray).at(2).toText(), "");
    dismissReaction();
    for (int use = 2; use <= 4; ++use) this->use(1, 1);
    scene().dropStart(1, 1);
    EXPECT_EQ(scene().month.oddWeek, 0);
    EXPECT_EQ(scene().dropStartFlg, 0);
}

}  // namespace
}  // namespace ravu
