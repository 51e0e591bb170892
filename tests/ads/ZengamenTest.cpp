// The full-screen wall at the title start, with its 3-second time-out.
#include "tests/ads/AdsFixture.h"

namespace ravu {
namespace {

using ZengamenTest = AdsFixture;

TEST_F(ZengamenTest, TheVeryFirstStartHasNoWallTheNextRunShowsItOnce) {
    startRun(0);
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_EQ(wall().adZengamen.StartFlg, 0);
    EXPECT_FALSE(wall().onScreen());
    EXPECT_EQ(stored().intOf(keys::pushFlg), 1);

    newProcess();
    host->webViews().setAvailable(true);
    start();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_EQ(wall().adZengamen.StartFlg, 1);
    EXPECT_TRUE(wall().onScreen());
    EXPECT_TRUE(wall().loading->visible);
    // No close button while the page is on its way.
    EXPECT_FALSE(wall().haikei->visible);

    // Back at the title in the same run: no wall again.
    viewOf(wall().adZengamen.view).fail();
    main->toRavun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    main->toHome();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_EQ(wall().adZengamen.StartFlg, 0);
}

TEST_F(ZengamenTest, OnAnIPhoneThePushRegistrationTakesTheFirstTitleStart) {
    auto push = std::make_shared<rt::FakePushService>();
    host->ports().push = push;
    rt::DeviceFacts facts = host->app().deviceFacts();
    facts.manufacturer = "Apple iOS";
    facts.osName = "iOS 17";
    facts.applicationDescriptor = "<string>production</string>";
    host->setDeviceFacts(facts);
    host->webViews().setAvailable(true);
    start();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_EQ(push->subscriptions().size(), 1u);
    EXPECT_EQ(wall().adZengamen.StartFlg, 0);
    EXPECT_EQ(host->http().last("/install/ravu_install.php")->var("os"), "1");
    // The registrar outlives the title start: the token comes later.
    push->deliverToken("device-token");
    EXPECT_EQ(host->http().last("/APN/regist.php")->var("apn_div"), "production");
    EXPECT_EQ(stored().intOf(keys::pushFlg), 1);
    EXPECT_EQ(stored().intOf(keys::pushYes), 1);
}

TEST_F(ZengamenTest, APageIn2Point9SecondsIsShownWithItsCloseButtonAndTheBannersPause) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    viewOf(main->banners.ad_fotter).finish("footer");
    main->banners.ad_fotter._start();  // as a scene with the footer would have it
    ASSERT_TRUE(main->banners.ad_fotter.shown());
    auto& page = viewOf(wall().adZengamen.view);
    ASSERT_TRUE(page.loading());
    EXPECT_NE(
        page.loads().back().find("/app_cm/300x250_disp_ver2.php?app_id=56&v_no=2.0.0&airVer="),
        std::string::npos);
    host->advanceMs(2900);
    page.finish("おすすめ");
    EXPECT_EQ(wall().stat, 2);
    EXPECT_TRUE(wall().adZengamen.shown());
    EXPECT_EQ(page.viewport(), (rt::Box{80, 283, 480, 400}));
    EXPECT_TRUE(wall().haikei->visible);
    EXPECT_FALSE(wall().loading->visible);
    EXPECT_FALSE(main->banners.ad_fotter.shown());
    host->advanceMs(1000);  // the time-out has nothing left to do
    EXPECT_TRUE(wall().onScreen());

    host->tap("overlays.ad_zengamen.haikei.close_btn");
    EXPECT_FALSE(wall().onScreen());
    EXPECT_FALSE(page.attached());
    EXPECT_EQ(wall().adZengamen.StartFlg, 0);
    EXPECT_TRUE(main->banners.ad_fotter.shown());  // the banners are back
}

TEST_F(ZengamenTest, APageIn3Point1SecondsIsNotShownNowButAtTheNextStart) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    auto& page = viewOf(wall().adZengamen.view);
    host->advanceMs(3100);  // the wall started with the title, on the last frame
    EXPECT_FALSE(wall().onScreen());
    EXPECT_EQ(wall().stat, 0);
    ASSERT_TRUE(page.loading());  // the late page may still come
    page.finish("おすすめ");
    EXPECT_EQ(wall().adZengamen.compFlg, 1);
    EXPECT_FALSE(page.attached());

    const std::size_t loads = page.loads().size();
    wall()._start();
    EXPECT_TRUE(wall().onScreen());
    EXPECT_TRUE(wall().adZengamen.shown());
    EXPECT_TRUE(wall().haikei->visible);
    EXPECT_EQ(page.loads().size(), loads);
}

TEST_F(ZengamenTest, ALatePageLostBeforeTheNextStartIsAskedForAgain) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    auto& page = viewOf(wall().adZengamen.view);
    host->advanceMs(3100);
    page.finish("おすすめ");  // late: kept for the next start
    // The page's process ends while the wall is away: the view reports the page lost.
    wall().adZengamen.view.onError();
    EXPECT_EQ(wall().stat, 0);  // still never answered: the wall may come again

    const std::size_t loads = page.loads().size();
    wall()._start();
    EXPECT_EQ(page.loads().size(), loads + 1);
    EXPECT_FALSE(wall().adZengamen.shown());
    EXPECT_TRUE(wall().loading->visible);
    page.finish("おすすめ");
    EXPECT_TRUE(wall().adZengamen.shown());
}

TEST_F(ZengamenTest, AfterALongAbsenceTheTitleShowsTheWallAgain) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    host->advanceMs(3100);  // timed out: it may come again
    main->toRavun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    host->deactivate();
    host->advanceMs(15 * 60 * 1000);
    host->activate();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_EQ(wall().adZengamen.StartFlg, 1);
    EXPECT_TRUE(wall().onScreen());
}

TEST_F(ZengamenTest, ATimeOutWhileTheGameIsAwayLeavesTheBannersToTheReturn) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    viewOf(main->banners.ad_fotter).finish("footer");
    main->banners.ad_fotter._start();
    host->deactivate();
    host->advanceMs(4000);
    EXPECT_FALSE(wall().onScreen());
    EXPECT_FALSE(main->banners.ad_fotter.shown());
    EXPECT_EQ(main->banners.ad_fotter.timerFlg, 0);
    host->activate();
    EXPECT_TRUE(main->banners.ad_fotter.shown());
}

TEST_F(ZengamenTest, AnErrorPageTakesTheWallAwayForTheRun) {
    for (const char* title : {"", "x404", "Page Not Found", "このページが見つかりません"}) {
        newProcess();
        startRun();
        ASSERT_GT(framesUntilSceneStarts(), 0);
        viewOf(wall().adZengamen.view).finish(title);
        EXPECT_EQ(wall().stat, 9) << title;
        EXPECT_FALSE(wall().onScreen()) << title;
        wall()._start();
        EXPECT_FALSE(wall().onScreen()) << title;
    }
    // A server error is no ad, whatever its page is called.
    newProcess();
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    viewOf(wall().adZengamen.view).finish("Internal Server Error", 500);
    EXPECT_EQ(wall().stat, 9);
    EXPECT_FALSE(wall().onScreen());
    // A marker at the very start is not one for the walls.
    newProcess();
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    viewOf(wall().adZengamen.view).finish("Notice");
    EXPECT_EQ(wall().stat, 2);
}

TEST_F(ZengamenTest, WithoutWebViewsTheWallNeverCovers) {
    storeBeforeStart([](Record& r) { r.set(keys::pushFlg, 1); });
    start();  // the fixture's views cannot load
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_EQ(wall().stat, 9);
    EXPECT_FALSE(wall().onScreen());
    EXPECT_TRUE(host->reachable("HomeScene._touch"));
}

TEST_F(ZengamenTest, ASceneSwitchClosesAStartedWallWithoutCallbacks) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    viewOf(wall().adZengamen.view).finish("おすすめ");
    ASSERT_TRUE(wall().onScreen());
    const int timer = main->banners.ad_fotter.timerFlg;
    main->toRavun();
    host->stepFrames(1);  // the switch happens at the next frame
    EXPECT_FALSE(wall().onScreen());
    EXPECT_EQ(wall().mc->x, -3000);
    EXPECT_EQ(wall().adZengamen.StartFlg, 0);
    EXPECT_EQ(main->banners.ad_fotter.timerFlg, timer);  // no resume came with it
}

}  // namespace
}  // namespace ravu
