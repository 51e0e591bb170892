// What the application object does with its ads at scene switches and around the background.
#include "tests/ads/AdsFixture.h"

namespace ravu {
namespace {

// Checks how scene switches and absences steer the interstitial, the walls and the footer banner.
// SetUp brings the title up, which counts as the first scene start, and fails the full-screen
// wall, since a started wall would hold back the interstitial and the banners. Tests then switch
// scenes, which takes effect on a later frame, or go through away(), where time passes only
// between deactivate and activate. The interstitial is due when interCnt is 3 before a start, and
// its own start sets the count back to 0.
class CoordinationTest : public AdsFixture {
  protected:
    void SetUp() override {
        startRun();
        ASSERT_GT(framesUntilSceneStarts(), 0);
        viewOf(wall().adZengamen.view).fail();
    }
    // An ASSERT in a helper returns from the helper alone, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    void toTheFieldWithTheFooter() {
        main->toRavun();
        ASSERT_GT(framesUntilSceneStarts(), 0);
        main->banners.ad_fotter._start();
    }
    // Away for this long, then back.
    void away(std::int64_t ms) {
        host->deactivate();
        host->advanceMs(ms);
        host->activate();
    }
};

TEST_F(CoordinationTest, TheFourthSceneStartBringsTheInterstitialFirstThenTheCountStartsAgain) {
    pagesReady();
    main->toRavun();  // 2nd start
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_FALSE(inter().visible());
    main->toHome();  // 3rd: never on the way to the title
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_FALSE(inter().visible());
    EXPECT_EQ(inter().interCnt, 3);

    main->toRavun();  // 4th
    host->stepFrames(40);
    ASSERT_TRUE(inter().visible());
    EXPECT_TRUE(main->settle.running);  // the scene waits for it
    EXPECT_TRUE(main->homeScene == nullptr);
    host->tap("overlays.interAdMC.close_btn");
    EXPECT_EQ(framesUntilSceneStarts(), 1);
    // Showing the interstitial set the count to 0, and the scene start after the close made it 1.
    EXPECT_EQ(inter().interCnt, 1);
    EXPECT_EQ(ads().interFllg, 0);

    main->toHome();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    main->toRavun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_FALSE(inter().visible());  // the count is at 2 before this start
}

TEST_F(CoordinationTest, ASwitchToTheTitleNeverBringsIt) {
    pagesReady();
    inter().interCnt = 10;
    main->toHome();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_FALSE(inter().visible());
}

TEST_F(CoordinationTest, WantedButWithoutAPageTheSceneStartsOnTheNextFrame) {
    viewOf(main->banners.ad_fotter).finish("footer");
    // The second slot is first requested after 100 seconds, so with this failure neither slot has
    // a page. The footer is loaded, which leaves the missing page as the one obstacle.
    viewOf(inter().ad1).fail();
    inter().interCnt = 3;
    main->toRavun();
    const int frames = framesUntilSceneStarts();
    EXPECT_GT(frames, 0);
    EXPECT_FALSE(inter().visible());
    EXPECT_EQ(inter().interCnt, 1);
}

TEST_F(CoordinationTest, TheInterstitialIsClosedWhenTheSceneGoes) {
    pagesReady();
    main->toRavun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    ASSERT_TRUE(inter()._start());
    main->toHome();
    host->stepFrames(1);  // the switch happens at the next frame
    EXPECT_FALSE(inter().visible());
    EXPECT_FALSE(inter().ad1.shown());
    // Still 0 from _start(): the title has been switched to but has not started yet, so it is not
    // counted.
    EXPECT_EQ(inter().interCnt, 0);
}

TEST_F(CoordinationTest, BackAfterFiveMinutesInTheFieldTheInterstitialComesIfAPageIsReady) {
    pagesReady();
    ASSERT_NO_FATAL_FAILURE(toTheFieldWithTheFooter());
    // Only two scenes have started, so it is the absence that brings the interstitial here, not
    // the count.
    away(5 * 60 * 1000);
    EXPECT_TRUE(inter().visible());
    EXPECT_FALSE(main->banners.ad_fotter.shown());
    host->tap("overlays.interAdMC.close_btn");
    EXPECT_TRUE(main->banners.ad_fotter.shown());
}

TEST_F(CoordinationTest, BackWithTheInterstitialStillUpTheBannersStayAway) {
    pagesReady();
    ASSERT_NO_FATAL_FAILURE(toTheFieldWithTheFooter());
    away(5 * 60 * 1000);
    ASSERT_TRUE(inter().visible());
    away(60 * 1000);
    EXPECT_TRUE(inter().visible());
    EXPECT_FALSE(main->banners.ad_fotter.shown());
}

TEST_F(CoordinationTest, BackWithoutAPageReadyTheBannersReturnAtOnce) {
    viewOf(main->banners.ad_fotter).finish("footer");
    main->toRavun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    main->banners.ad_fotter._start();
    away(5 * 60 * 1000);
    EXPECT_FALSE(inter().visible());
    EXPECT_TRUE(main->banners.ad_fotter.shown());
}

TEST_F(CoordinationTest, BackWithAWallStartedNeitherTheInterstitialNorTheBanners) {
    pagesReady();
    ASSERT_NO_FATAL_FAILURE(toTheFieldWithTheFooter());
    main->banners.call_appJisha_start();
    ads().ad_appTasha->_start();
    away(5 * 60 * 1000);
    EXPECT_FALSE(inter().visible());
    EXPECT_FALSE(main->banners.ad_fotter.shown());
    host->tap("overlays.ad_appTasha.close_btn");
    EXPECT_TRUE(main->banners.ad_fotter.shown());
}

TEST_F(CoordinationTest, BackOnTheTitleTheBannersReturnWithoutTheInterstitial) {
    pagesReady();
    away(5 * 60 * 1000);
    EXPECT_FALSE(inter().visible());
}

TEST_F(CoordinationTest, AfterALongAbsenceTheCountsStartAgainAtTheTitle) {
    pagesReady();
    main->toRavun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_EQ(ads().infoDialogFlg, 2);
    away(15 * 60 * 1000);
    EXPECT_TRUE(main->homeScene != nullptr);
    // Read before the title has started; that start would already make it 1.
    EXPECT_EQ(inter().interCnt, 0);
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_EQ(ads().infoDialogFlg, 1);
}

TEST_F(CoordinationTest, ALongAbsenceUnderTheInterstitialLeavesNoGateForTheTitle) {
    pagesReady();
    inter().interCnt = 3;
    main->toRavun();
    host->stepFrames(40);
    ASSERT_TRUE(inter().visible());
    ASSERT_TRUE(main->settle.running);  // the field waits for the interstitial
    away(15 * 60 * 1000);
    EXPECT_FALSE(inter().visible());
    ASSERT_TRUE(main->homeScene != nullptr);
    // The title waits for the frame rate as at every switch: the tenth frame settles.
    EXPECT_EQ(framesUntilSceneStarts(), 10);
}

TEST_F(CoordinationTest, TheInstallationIsRegisteredAtEachTitleStartUntilAnswered) {
    // The first title start sent it; with no script the request is held.
    ASSERT_EQ(host->http().requestsTo("/install/ravu_install.php").size(), 1u);
    EXPECT_EQ(host->http().last()->var("os"), "2");
    // A failed request leaves the installation unrecorded, so the next title start sends it again;
    // the field start in between sends nothing.
    host->http().fail(host->http().last()->id);
    main->toRavun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    host->http().script("*", rt::ScriptedHttpPort::Reply::ok());
    main->toHome();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    // Lets the scripted answer arrive, which stores the install flag and stops further requests.
    host->advanceMs(1);
    EXPECT_EQ(host->http().requestsTo("/install/ravu_install.php").size(), 2u);
    main->toHome();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    EXPECT_EQ(host->http().requestsTo("/install/ravu_install.php").size(), 2u);
    EXPECT_EQ(stored().intOf(keys::install), 1);
}

}  // namespace
}  // namespace ravu
