// The interstitial: its two slots, the choice between them, the refresh and the close button.
#include "tests/ads/AdsFixture.h"

namespace ravu {
namespace {

class InterAdMCTest : public AdsFixture {
  protected:
    void SetUp() override {
        startRun();
        ASSERT_GT(framesUntilSceneStarts(), 0);
        viewOf(wall().adZengamen.view).fail();  // the full-screen wall out of the way
    }
    rt::RecordingWebView& view1() { return viewOf(inter().ad1); }
    rt::RecordingWebView& view2() { return viewOf(inter().ad2); }
};

TEST_F(InterAdMCTest, OnlyTheFirstSlotIsRequestedAtStartTheOlderOneEvery100Seconds) {
    EXPECT_EQ(view1().loads().size(), 1u);
    EXPECT_TRUE(view2().loads().empty());
    EXPECT_NE(view1().loads()[0].find("/ad/ravu/ravu_600_500.php?app_id=56&v_no=2.0.0&airVer="),
              std::string::npos);
    view1().finish("ad");
    host->advanceMs(100'000);
    ASSERT_EQ(view2().loads().size(), 1u);  // ad2 has no page: it is the older
    host->advanceMs(1000);
    view2().finish("ad");
    host->advanceMs(99'000);
    EXPECT_EQ(view1().loads().size(), 2u);  // now ad1's is the older
    EXPECT_EQ(view2().loads().size(), 1u);
    // Nothing is refreshed while the game is in the background.
    main->chudanFlg = 1;
    host->advanceMs(300'000);
    EXPECT_EQ(view1().loads().size() + view2().loads().size(), 3u);
}

TEST_F(InterAdMCTest, WithNoPageItShowsNothingAndOnlyResetsTheCount) {
    inter().interCnt = 5;
    EXPECT_FALSE(inter()._start());
    EXPECT_EQ(inter().interCnt, 0);
    EXPECT_FALSE(inter().visible());
    EXPECT_EQ(inter().dispFlg, 0);
}

TEST_F(InterAdMCTest, WithOnlyTheSecondLoadedItShowsTheSecond) {
    view1().finish("ad");
    host->advanceMs(100'000);
    view2().finish("ad");
    host->advanceMs(100'000);  // ad1's page is the older: it is requested again, and fails
    ASSERT_EQ(view1().loads().size(), 2u);
    view1().fail();
    ASSERT_TRUE(inter()._start());
    EXPECT_EQ(inter().ad, &inter().ad2);
    EXPECT_TRUE(inter().ad2.shown());
    EXPECT_EQ(view2().viewport(), (rt::Box{20, 250, 600, 500}));
    EXPECT_TRUE(inter().visible());
}

TEST_F(InterAdMCTest, WithBothLoadedTheLaterWinsAndAnEqualStampGoesToTheSecond) {
    view1().finish("ad");
    host->advanceMs(100'000);
    view2().finish("ad");
    inter().ad1.timeStamp = inter().ad2.timeStamp;
    ASSERT_TRUE(inter()._start());
    EXPECT_EQ(inter().ad, &inter().ad2);
    host->tap("overlays.interAdMC.close_btn");
    inter().ad1.timeStamp = inter().ad2.timeStamp + 1;
    ASSERT_TRUE(inter()._start());
    EXPECT_EQ(inter().ad, &inter().ad1);
}

TEST_F(InterAdMCTest, StartWhileShownOnlyPausesTheBannersAndClosesTheWalls) {
    pagesReady();
    main->banners.ad_fotter._start();
    ASSERT_TRUE(inter()._start());
    EXPECT_FALSE(main->banners.ad_fotter.shown());
    const std::size_t loads = view1().loads().size();
    main->banners.ad_fotter._onActive();
    ASSERT_TRUE(main->banners.ad_fotter.shown());
    main->banners.call_appJisha_start();
    ads().ad_appJisha->_start();
    EXPECT_FALSE(inter()._start());
    EXPECT_FALSE(main->banners.ad_fotter.shown());
    EXPECT_EQ(ads().ad_appJisha->adZengamen.StartFlg, 0);
    EXPECT_EQ(view1().loads().size(), loads);
    EXPECT_TRUE(inter().visible());
}

TEST_F(InterAdMCTest, TheCloseButtonActsOnReleaseAndBringsTheBannersBack) {
    pagesReady();
    main->banners.ad_fotter._start();
    ASSERT_TRUE(inter()._start());
    // The button lies outside the ad, which the web view covers.
    const rt::Point c = host->centreOf("overlays.interAdMC.close_btn");
    EXPECT_FALSE(c.y >= 250 && c.y <= 750 && c.x >= 20 && c.x <= 620);
    host->press(c.x, c.y);
    EXPECT_TRUE(inter().visible());
    host->release(c.x, c.y);
    EXPECT_FALSE(inter().visible());
    EXPECT_FALSE(inter().ad1.shown());
    EXPECT_TRUE(main->banners.ad_fotter.shown());
    EXPECT_EQ(inter().dispFlg, 0);
}

TEST_F(InterAdMCTest, TheFooterMustHaveLoadedOnceForTheCheck) {
    EXPECT_FALSE(inter().sinsaCheck());
    viewOf(main->banners.ad_fotter).finish("footer");
    EXPECT_TRUE(inter().sinsaCheck());
    main->banners.ad_fotter._reload();
    viewOf(main->banners.ad_fotter).fail();
    EXPECT_TRUE(inter().sinsaCheck());  // never taken back in the run
}

}  // namespace
}  // namespace ravu
