// The scene around both patterns: its header, the money that keeps running, the time away,
// the tall-screen fit, the way back and what it stores when it goes.
#include <cmath>

#include "ads/Appjisha.h"
#include "common/MoneyCeiling.h"
#include "common/MyUtil.h"
#include "data/Tables.h"
#include "field_scene/RavunScene.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Rect.h"
#include "tests/modern_scene/ModernFixture.h"

namespace ravu {
namespace {

class ModernSceneTest : public ModernFixture {
  protected:
    double storedMoney() { return main->so->data.numberOf(keys::money); }
    std::string moneyShown() {
        // The amount is drawn by five text fields on top of each other. If one differs, the text
        // returned matches no amount, and the comparison in the test fails.
        for (int i = 1; i <= 5; ++i) {
            const std::string field = "ModernScene._header.money.txt" + std::to_string(i);
            if (textOf(field) != textOf("ModernScene._header.money.txt1")) return "<stack differs>";
        }
        return textOf("ModernScene._header.money.txt1");
    }
    std::int64_t nowMs() { return host->app().wallMs(); }
};

TEST_F(ModernSceneTest, TheHeaderShowsLevelSpeedGaugeAndMoney) {
    // At the top level the bar is full, however much experience has come since.
    struct Case {
        int level;
        double exp;
        double filled;
    };
    for (const Case c : {Case{1, 10, 0.5}, Case{30, 241549, 0.5}, Case{50, 0, 1},
                         Case{50, 3 * 176043925.0, 1}, Case{50, 9e15, 1}}) {
        SCOPED_TRACE(c.level);
        newProcess();
        open(ModernScene::DIARY, [&](Record& r) {
            r.set(keys::growLv, c.level);
            r.set(keys::growExp, c.exp);
            // The fraction matters: the header rounds up to whole money, so 1234567.2 would show
            // as 1,234,568.
            r.set(keys::money, 1234567.2);
        });
        const Tables& t = *main->_tables;
        EXPECT_EQ(textOf("ModernScene._header.level_txt"), "Lv." + std::to_string(c.level));
        EXPECT_EQ(textOf("ModernScene._header.addMoney_txt"),
                  "+" + MyUtil::split3degitNumber(t.MoneySpeedArray[c.level]) + "/秒");
        auto bar = host->root().require<rt::Rect>("ModernScene._header.growth_gauge._in");
        EXPECT_DOUBLE_EQ(bar->rectWidth(), scene().MAX_GAUGE_WIDTH * c.filled);
        EXPECT_EQ(textOf("ModernScene._header.growth_gauge.add_txt"), "");
        // Compared with the scene's present amount and not the stored start value, because money
        // may have run on while the scene was opening.
        EXPECT_EQ(moneyShown(), MyUtil::split3degitNumber(std::ceil(scene().money)));
    }
}

TEST_F(ModernSceneTest, TheSceneOpensToItsMusicAndTakesNoTapsBehindItsCover) {
    // The fixture's open waits until the cover is gone, so its steps are repeated here by hand to
    // look at the scene while it is still covered.
    storeBeforeStart([](Record& r) {
        r.set(keys::shokaiKidou, 1);
        Value ranks = Value::array(13, 0);
        ranks.at(1) = 3;
        r.set(keys::FoodKaihouArray, ranks);
    });
    start();
    ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
    main->toModern(ModernScene::ZUKAN);
    host->stepFrames(1);
    ASSERT_TRUE(node("ModernScene.loading"));
    EXPECT_EQ(tracksPlaying(), std::vector<std::string>{"MemorySound"});
    sound().clear();
    // The same tap is answered with a sound once the cover is gone, so it is the cover that holds
    // it back here.
    EXPECT_FALSE(host->tryTap("ModernScene.items_page._menu1.thumb1"));
    EXPECT_EQ(effects(), "");
    EXPECT_EQ(main->banners.ad_fotter.StartFlg, 0);
    ASSERT_GT(framesUntilStarted("ModernScene.loading"), 0);
    EXPECT_EQ(main->banners.ad_fotter.StartFlg, 1);
    host->tap("ModernScene.items_page._menu1.thumb1");
    EXPECT_EQ(effects(), "ClickSound");
}

TEST_F(ModernSceneTest, TheRecommendationButtonOpensTheWallOfOtherApps) {
    open(ModernScene::DIARY);
    host->tap("ModernScene.jisha_btn");
    EXPECT_EQ(effects(), "ClickSound");
    EXPECT_EQ(main->ads->ad_appTasha->adZengamen.StartFlg, 1);
}

TEST_F(ModernSceneTest, EverySecondTheSpeedIsStoredAsAWholeNumberWithOneFlush) {
    open(ModernScene::DIARY, [](Record& r) {
        r.set(keys::growLv, 3);
        r.set(keys::money, 100);
    });
    const double speed = main->_tables->MoneySpeedArray[3];
    const double before = storedMoney();
    const int flushesBefore = flushes();
    // The counter has already run while the scene was opening. With 10 on it, 14 frames are left:
    // 13 change nothing and the 14th pays.
    const int left = 24 - scene().moneyCnt;
    host->stepFrames(left - 1);
    EXPECT_EQ(storedMoney(), before);
    EXPECT_EQ(flushes(), flushesBefore);
    host->stepFrames(1);
    // The first second runs from the scene's construction.
    EXPECT_EQ(storedMoney(), before + speed);
    // The flush comes with the payment, once in 24 frames; the frames between leave the record
    // alone.
    EXPECT_EQ(flushes(), flushesBefore + 1);
    EXPECT_EQ(moneyShown(), MyUtil::split3degitNumber(storedMoney()));
    host->stepFrames(24);
    EXPECT_EQ(flushes(), flushesBefore + 2);
}

// The field's ceiling holds here too: going back to the field takes nothing away.
TEST_F(ModernSceneTest, MoneyStopsAtTheCeilingWhileRunningAndForTheTimeAway) {
    open(ModernScene::DIARY, [](Record& r) {
        r.set(keys::growLv, 50);
        // Ten short of the ceiling, so the two payments in the next 48 frames have to be cut off
        // at it.
        r.set(keys::money, MONEY_MAX - 10);
    });
    host->stepFrames(48);
    EXPECT_EQ(storedMoney(), MONEY_MAX);
    EXPECT_EQ(moneyShown(), "999,999,999,999");
    // An hour away would earn 360 seconds of the speed, so the credit for the time away has to
    // stop at the ceiling as well.
    main->so->data.set(keys::lastTimeStamp, static_cast<double>(nowMs()) - 3600'000);
    scene().constructorMoney();
    EXPECT_EQ(storedMoney(), MONEY_MAX);
    host->tap("ModernScene.diary_carnelPage.back_btn");
    ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
    EXPECT_EQ(main->ravunScene->purse.money, MONEY_MAX);
}

TEST_F(ModernSceneTest, TimeAwayEarnsATenthOfTheSpeedForAtMostTenHours) {
    struct Case {
        double awaySeconds;
        double earnedSeconds;  // of the full speed
    };
    // 95 seconds are ten started steps of ten seconds, each worth one second of the full speed.
    // Twenty hours count as ten: 36000 / 10 = 3600.
    const Case cases[] = {
        {95, 10},           // per started ten seconds
        {20 * 3600, 3600},  // ten hours at most
        {-3600, 0},         // a clock set back earns nothing, and takes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awaySeconds);
        newProcess();
        open(ModernScene::DIARY, [](Record& r) {
            r.set(keys::growLv, 2);
            r.set(keys::money, 500.4);
        });
        const double speed = main->_tables->MoneySpeedArray[2];
        // Money ran on while the scene opened, so the starting amount is read here. It is rounded
        // up because the credit is added to whole money: 500.4 would count as 501.
        const double money = std::ceil(scene().money);
        // The stamp is set by hand and the credit called directly, so the time away is the case's
        // own figure and not however long the opening took.
        main->so->data.set(keys::lastTimeStamp,
                           static_cast<double>(nowMs()) - c.awaySeconds * 1000);
        main->reflectFlg = 0;
        const int flushesBefore = flushes();
        scene().constructorMoney();
        EXPECT_EQ(storedMoney(), money + c.earnedSeconds * speed);
        EXPECT_EQ(main->so->data.numberOf(keys::lastTimeStamp), static_cast<double>(nowMs()));
        // The stamp, the flush and the flag come even when nothing was earned. With the clock set
        // back this matters most: the stamp from the future is replaced, so later time counts
        // again.
        EXPECT_EQ(flushes(), flushesBefore + 1);
        EXPECT_EQ(main->reflectFlg, 1);
    }
}

TEST_F(ModernSceneTest, TheEncyclopediaCreditsTheTimeAwayWhenItOpensTheDiaryDoesNot) {
    for (int patern : {ModernScene::DIARY, ModernScene::ZUKAN}) {
        SCOPED_TRACE(patern);
        newProcess();
        // A minute before the title screen came up.
        const double stamp = static_cast<double>(nowMs()) - 60'000;
        open(patern, [stamp](Record& r) {
            r.set(keys::lastTimeStamp, stamp);
            r.set(keys::money, 10);
        });
        const bool credited = patern == ModernScene::ZUKAN;
        // Sixty seconds are six steps of ten at the speed of level 1. The diary leaves the money
        // and the flag as they were.
        EXPECT_EQ(storedMoney(), credited ? 10 + 6 * main->_tables->MoneySpeedArray[1] : 10);
        EXPECT_EQ(main->reflectFlg, credited ? 1 : 0);
    }
}

TEST_F(ModernSceneTest, BackFromTheBackgroundTheTimeAwayIsCreditedAfterALongOneTheTitle) {
    struct Case {
        int patern;
        double awaySeconds;
        bool title;
    };
    for (const Case c : {Case{ModernScene::DIARY, 100, false}, Case{ModernScene::ZUKAN, 100, false},
                         Case{ModernScene::ZUKAN, 20 * 60, true}}) {
        SCOPED_TRACE(c.awaySeconds);
        newProcess();
        open(c.patern, [](Record& r) { r.set(keys::money, 0); });
        // As the field scene leaves it: the time away credited up to now.
        scene().constructorMoney();
        const double money = storedMoney();
        host->deactivate();
        host->advanceMs(static_cast<std::int64_t>(c.awaySeconds * 1000));
        host->activate();
        // Checked before any frame runs, so this is the credit alone: 100 seconds give 10 payments
        // and 20 minutes give 120. The long absence is paid too, although the title screen
        // follows.
        EXPECT_EQ(storedMoney(), money + c.awaySeconds / 10 * main->_tables->MoneySpeedArray[1]);
        // The change to the title screen happens with the next frame, not inside activate.
        host->stepFrames(1);
        EXPECT_EQ(main->modernScene != nullptr, !c.title);
        EXPECT_EQ(main->homeScene != nullptr, c.title);
    }
}

TEST_F(ModernSceneTest, OnATallScreenTheEdgesMoveOutwards) {
    rt::HeadlessHost::Options tall;
    tall.screenWidth = 1080;
    tall.screenHeight = 1920;
    newProcess(tall);
    open(ModernScene::ZUKAN);
    // The height the screen has beyond the stage, half of it above and half below. If it were 160,
    // the header would go up by 80 and the first row by 40.
    const double extra = main->settings.displaynHeight - main->settings.stageHeight;
    ASSERT_GT(extra, 0);
    // A fresh layout has the places as they were drawn, so the difference is the scene's own
    // shift, negative for upwards.
    auto layout = host->app().ports().assets->makeLayout("ModernScene");
    auto moved = [&](const std::string& path) {
        return node("ModernScene." + path)->y - layout->require(path)->y;
    };
    EXPECT_DOUBLE_EQ(moved("_header"), -extra / 2);
    EXPECT_DOUBLE_EQ(moved("jisha_btn"), extra / 2);
    for (const char* page : {"items_page.", "diary_carnelPage."})
        for (const char* name : {"back_btn", "prev_btn", "next_btn", "page_txt"})
            EXPECT_DOUBLE_EQ(moved(std::string(page) + name), extra / 2) << page << name;
    // The upper rows go half as far as the header, which spreads the new space over the gaps
    // instead of leaving it all at the edges.
    for (const char* name :
         {"items_page._menu1", "items_page.food_btn", "items_page.book_btn",
          "items_page.zukan_title", "diary_carnelPage.thumb2", "diary_carnelPage.diary_title"})
        EXPECT_DOUBLE_EQ(moved(name), -extra / 4) << name;
    for (const char* name : {"items_page._menu3", "diary_carnelPage.thumb8"})
        EXPECT_DOUBLE_EQ(moved(name), extra / 4) << name;
    // The middle row is the fixed point: the rows above and below move away from it by the same
    // amount.
    EXPECT_DOUBLE_EQ(moved("items_page._menu2"), 0);
    EXPECT_DOUBLE_EQ(moved("diary_carnelPage.thumb5"), 0);
}

TEST_F(ModernSceneTest, TheBackButtonLeadsToTheFieldSceneWithTheMoneyAndAFreshStamp) {
    open(ModernScene::ZUKAN, [](Record& r) { r.set(keys::money, 40); });
    // More than the 24 frames of a second, so at least one payment is made before leaving and the
    // stored money has to end above 40.
    host->stepFrames(30);
    // Moves the clock well away from any stamp written earlier, so a stamp close to the moment of
    // leaving must have been written then.
    host->advanceMs(5'000);
    host->tap("ModernScene.items_page.back_btn");
    EXPECT_EQ(effects(), "ClickSound");
    // The scene goes at the start of the next frame and stores the moment it went.
    const double left = static_cast<double>(nowMs() + 1000 / 24);
    host->stepFrames(1);
    EXPECT_NEAR(main->so->data.numberOf(keys::lastTimeStamp), left, 1);
    EXPECT_EQ(main->banners.ad_fotter.StartFlg, 0);
    ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
    EXPECT_TRUE(main->ravunScene);
    EXPECT_FALSE(node("ModernScene"));
    EXPECT_GT(stored().numberOf(keys::money), 40);
}

}  // namespace
}  // namespace ravu
