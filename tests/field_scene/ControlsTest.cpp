// The field's own controls: the sound button, help, the fit to taller screens and the
// return from the background.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/field_scene/FieldFixture.h"

namespace ravu {
namespace {

using FieldControls = FieldFixture;

TEST_F(FieldControls, TheSoundButtonTurnsTheSoundOffAndOnAndStoresIt) {
    enterField();
    EXPECT_EQ(clipFrame("RavunScene.sound_btn"), 1);
    tap("RavunScene.sound_btn");
    EXPECT_EQ(main->soundNg, 1);
    EXPECT_EQ(clipFrame("RavunScene.sound_btn"), 2);
    EXPECT_EQ(record().intOf(keys::soundNg), 1);
    tap("RavunScene.sound_btn");
    EXPECT_EQ(clipFrame("RavunScene.sound_btn"), 1);
    EXPECT_EQ(stored().intOf(keys::soundNg), 0);
}

TEST_F(FieldControls, HelpOpensAndCloses) {
    enterField();
    tap("RavunScene.help_btn");
    EXPECT_TRUE(node("RavunScene.help_pop")->visible);
    EXPECT_EQ(node("RavunScene.help_pop")->x, 0);
    tap("RavunScene.help_pop.close_btn");
    EXPECT_FALSE(node("RavunScene.help_pop")->visible);
    EXPECT_EQ(node("RavunScene.help_pop")->x, -3000);
}

// Taps between two frames wait for the next one and are carried out in the order they came,
// each against the state the one before left: the shop opens on goods and switches to books;
// the period button then finds the shop open, closes it and opens its own menu.
TEST_F(FieldControls, TapsBetweenFramesAreCarriedOutInOrderAtTheNextFrame) {
    enterField();
    host->tap("RavunScene.goods_btn");
    host->tap("RavunScene.book_btn");
    EXPECT_FALSE(scene().itemMenu);
    host->stepFrames(1);
    ASSERT_TRUE(scene().itemMenu);
    EXPECT_EQ(scene().ItemPageNo, 4);

    host->tap("RavunScene.period_btn");
    host->stepFrames(1);
    EXPECT_FALSE(scene().itemMenu);
    EXPECT_TRUE(scene().periodBox);
}

TEST_F(FieldControls, ATallerScreenMovesTheEdgeControlsOutwards) {
    enterField();
    const double barY = node("RavunScene._statusMenu")->y;
    const double buttonY = node("RavunScene.food_btn")->y;
    const double labelX = node("RavunScene.count_down")->x;
    newProcess({.screenWidth = 640, .screenHeight = 1136});
    enterField();
    ASSERT_EQ(main->settings.displaynHeight, 1136);
    const double d = (1136 - 960) / 2.0;
    EXPECT_EQ(node("RavunScene._statusMenu")->y, barY - d);
    EXPECT_EQ(node("RavunScene.food_btn")->y, buttonY + d);
    EXPECT_EQ(node("RavunScene._multiArea")->y, 436 + d);
    EXPECT_EQ(node("RavunScene.count_down")->x, labelX);
}

TEST_F(FieldControls, BackFromTheBackgroundTheTimeAwayIsCredited) {
    enterField([](Record& r) {
        r.set(keys::growLv, 5);  // 15 a second
        r.set(keys::lastTimeStamp, 0);
    });
    EXPECT_EQ(main->reflectFlg, 0);
    host->stepFrames(1);
    const double before = scene().purse.money;
    host->deactivate();
    // Without a credit since the last deactivation the application object leaves the stamp.
    EXPECT_EQ(record().numberOf(keys::lastTimeStamp), 0);
    host->advanceMs(95'000);
    host->activate();
    // Nothing is credited from a record without a stamp; the next deactivation stamps it.
    EXPECT_EQ(scene().purse.money, before);
    EXPECT_EQ(main->reflectFlg, 1);
    host->stepFrames(1);
    const double then = scene().purse.money;
    host->deactivate();
    host->advanceMs(95'000);
    host->activate();
    EXPECT_DOUBLE_EQ(scene().purse.money, then + 10 * 15);
}

TEST_F(FieldControls, AQuarterOfAnHourAwayIsCreditedBeforeTheTitleTakesOver) {
    enterField([](Record& r) {
        r.set(keys::growLv, 5);
        r.set(keys::money, 0);
    });
    host->stepFrames(1);
    const double before = scene().purse.money;
    host->deactivate();
    host->advanceMs(20 * 60'000);
    host->activate();
    EXPECT_FALSE(main->ravunScene);
    ASSERT_TRUE(main->homeScene);
    // 120 started ten-second spans at 15 a second, stored by the scene as it went.
    EXPECT_EQ(stored().numberOf(keys::money), std::ceil(before + 120 * 15));
}

TEST_F(FieldControls, TheMonthsAdGoesWithTheSceneThatShowedIt) {
    // Away for a quarter of an hour from the day's summary: the title takes over.
    enterField([](Record& r) { r.set(keys::oddWeek, 0); });
    ASSERT_GT(stepUntil([this] { return scene().month.whiteoutCnt >= 68; }), 0);
    ASSERT_EQ(main->banners.ad_600_500.StartFlg, 1);
    host->deactivate();
    host->advanceMs(20 * 60'000);
    host->activate();
    ASSERT_TRUE(main->homeScene);
    EXPECT_EQ(main->banners.ad_600_500.StartFlg, 0);
}

}  // namespace
}  // namespace ravu
