// The two recommendation walls.
#include "tests/ads/AdsFixture.h"

namespace ravu {
namespace {

// Plays the recommendation walls inside a whole game on the headless host. A test starts a run,
// waits for the title, opens a wall directly or through the title's button, and then answers for
// the server by finishing or failing the recorded page. The number of recorded loads tells a kept
// page from a new request, and attached() tells whether the page is on screen at all.
class AppjishaTest : public AdsFixture {
  protected:
    void open() {
        main->banners.call_appJisha_start();
        tasha()._start();
    }
    Appjisha& tasha() { return *ads().ad_appTasha; }
    rt::RecordingWebView& page() { return viewOf(tasha().adZengamen.view); }
};

TEST_F(AppjishaTest, ThePageIsAskedFor620WideAndTheScreenLessTheHeaderHigh) {
    // The stage is 640 wide on either screen. 1080 x 1920 gives 1920 * 640 / 1080, about 1137.8
    // high; less the 120 of the header, the URL carries 1017, without the fraction.
    for (auto [w, h, height] : {std::tuple{640, 960, 840}, std::tuple{1080, 1920, 1017}}) {
        rt::HeadlessHost::Options screen;
        screen.screenWidth = w;
        screen.screenHeight = h;
        newProcess(screen);
        startRun();
        const std::string& url = tasha().adUrl;
        EXPECT_NE(url.find("/prof/index_ver3.php?app_id=56&v_no=2.0.0&width=620&height=" +
                           std::to_string(height) + "&airVer="),
                  std::string::npos)
            << url;
        EXPECT_EQ(ads().ad_appJisha->adUrl, url);
        // The close button and the header go out to the screen's top corners.
        EXPECT_EQ(tasha().close_btn->y, 16 - (main->settings.displaynHeight - 960) / 2.0);
        EXPECT_EQ(tasha().adZengamen.rect.h, main->settings.displaynHeight - 120);
        EXPECT_EQ(tasha().adZengamen.rect.w, 620);
    }
}

TEST_F(AppjishaTest, ALoadedPageIsShownAgainAtTheNextOpeningWithoutANewRequest) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    // The full-screen wall started together with the title. Failing its page takes it off the
    // screen, so it cannot cover the wall under test.
    viewOf(wall().adZengamen.view).fail();
    open();
    EXPECT_TRUE(tasha().onScreen());
    EXPECT_TRUE(tasha().loading->visible);
    EXPECT_TRUE(host->reachable("overlays.ad_appTasha.close_btn"));  // the way out from the start
    ASSERT_EQ(page().loads().size(), 1u);
    page().finish("おすすめアプリ");
    EXPECT_EQ(tasha().stat, 2);
    EXPECT_FALSE(tasha().loading->visible);
    EXPECT_TRUE(tasha().adZengamen.shown());

    host->tap("overlays.ad_appTasha.close_btn");
    EXPECT_FALSE(tasha().onScreen());
    EXPECT_FALSE(page().attached());
    open();
    EXPECT_TRUE(tasha().adZengamen.shown());
    EXPECT_EQ(page().loads().size(), 1u);
}

TEST_F(AppjishaTest, AFailedPageLeavesTheLoadingRingAndIsAskedForAgainAtTheNextOpening) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    viewOf(wall().adZengamen.view).fail();
    open();
    // "Not" begins at index 4 here, past the start of the title, so the page counts as an error.
    page().finish("404 Not Found");
    EXPECT_EQ(tasha().stat, 9);
    // Unlike the full-screen wall, which an error removes for the run, this one stays open and may
    // ask again.
    EXPECT_TRUE(tasha().onScreen());
    EXPECT_TRUE(tasha().loading->visible);
    EXPECT_FALSE(page().attached());
    host->tap("overlays.ad_appTasha.close_btn");
    open();
    EXPECT_EQ(page().loads().size(), 2u);
    page().finish("Notes on our apps");  // "Not" at the very start is no error page here
    EXPECT_TRUE(tasha().adZengamen.shown());
}

TEST_F(AppjishaTest, TheTitlesRecommendationButtonOpensTheWallOfOtherApps) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    viewOf(wall().adZengamen.view).fail();
    host->tap("HomeScene.jisha_btn");
    EXPECT_TRUE(tasha().onScreen());
    EXPECT_EQ(tasha().adZengamen.StartFlg, 1);
    EXPECT_FALSE(ads().ad_appJisha->onScreen());
}

TEST_F(AppjishaTest, ALinkTappedInTheWallOpensTheBrowser) {
    startRun();
    ASSERT_GT(framesUntilSceneStarts(), 0);
    open();
    page().finish("おすすめアプリ");
    // Cancel keeps the web view on its own page while the address goes to the browser.
    EXPECT_EQ(page().tapLink("https://apps.test/ravu2", true), rt::WebNavigationDecision::Cancel);
    EXPECT_EQ(host->browser().opened(), std::vector<std::string>{"https://apps.test/ravu2"});
    EXPECT_TRUE(tasha().adZengamen.shown());
}

}  // namespace
}  // namespace ravu
