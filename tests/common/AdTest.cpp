// The web-view ad slot on the headless host: the recording web view plays the ad page.
#include "common/Ad.h"

#include <gtest/gtest.h>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/RecordingBrowser.h"
#include "hosts/headless/RecordingWebViews.h"
#include "runtime/display/Geometry.h"

namespace ravu {
namespace {

// Takes an ad slot through its life: built, placed, requested, shown or hidden, and reloaded by
// its timer. The tests play the outside world, ending loads with finish() or fail(), tapping links
// and moving the host's clock, then read the slot's flags and the number of loads its web view
// recorded. A slot has to be built before it is placed, and placing it may already send the first
// request. The address, title and band rules are also checked directly, without a slot.
const std::string kUrl = "http://ads.test/ad/ravu/ravu_fotter.php?app_id=56&v_no=2.0.0";

class AdTest : public ::testing::Test {
  protected:
    AdTest() {
        // The facts go in before any slot is built, since the slot's address carries the version
        // taken from this namespace.
        rt::DeviceFacts facts;
        facts.descriptorNamespace = "http://ns.adobe.com/air/application/3.9";
        host.setDeviceFacts(facts);
    }

    // A slot built and placed as the footer is, with a period of 40 seconds.
    void build(int period = 40) {
        slot._build(host.app(), chudanFlg, kUrl, 10, {"ravu-adnet", "www.ravu-adnet.test"});
        // Both callbacks are set before the slot is placed, because placing it sends a request
        // that can fail inside the call.
        slot.callBackAdOK = [this](int) { ++oks; };
        slot.callBackAdNG = [this](int) { ++ngs; };
        slot._setDisplayFotter(period);
    }
    // Gives the newest web view, so after a test builds a second slot this is no longer the view
    // of the fixture's slot.
    rt::RecordingWebView& view() { return *host.webViews().last(); }
    int loads() { return static_cast<int>(view().loads().size()); }
    // 860 is the footer's top edge: the stage height of 960 less the slot's height of 100.
    bool onScreen() { return view().attached() && view().viewport().y == 860; }
    void seconds(int n) { host.advanceMs(n * 1000); }

    rt::HeadlessHost host;
    int chudanFlg = 0;
    Ad slot;
    int oks = 0, ngs = 0;
};

TEST_F(AdTest, TheAddressCarriesTheRuntimeVersionAndEachRequestAFreshNumber) {
    build();
    EXPECT_EQ(slot.adUrl, kUrl + "&airVer=3");
    ASSERT_EQ(loads(), 1);  // _set requests a slot that never loaded
    const std::string& first = view().loads()[0];
    // rfind with position 0 can match only at the start, so this is a prefix test; the 6 below
    // skips the length of "&xram=".
    EXPECT_EQ(first.rfind(slot.adUrl + "&xram=", 0), 0u);
    const int xram = std::stoi(first.substr(slot.adUrl.size() + 6));
    EXPECT_GE(xram, 1);
    EXPECT_LE(xram, 1000);
    EXPECT_EQ(slot.ngFlg, 0);
    EXPECT_EQ(slot.compFlg, 0);
}

TEST_F(AdTest, AirVerIsTheNamespacesLastPieceOrZero) {
    // The version is a whole number, so 3.9 gives 3. An empty last piece, letters and the far too
    // large 1e99 all give 0.
    for (auto [ns, v] : {std::pair{"http://ns.adobe.com/air/application/3.9", 3},
                         std::pair{"http://ns.adobe.com/air/application/25.0", 25},
                         std::pair{"http://ravu.test/desktop/1", 1}, std::pair{"", 0},
                         std::pair{"http://ravu.test/app/", 0}, std::pair{"http://x/abc", 0},
                         std::pair{"http://x/1e99", 0}})
        EXPECT_EQ(AdRules::airVer(ns), v) << ns;
}

TEST_F(AdTest, StartedBeforeTheLoadItShowsWhenItCompletesStoppedBeforeItStaysHidden) {
    build();
    slot._start();
    EXPECT_FALSE(onScreen());
    view().finish("ad");
    EXPECT_TRUE(onScreen());
    EXPECT_TRUE(slot.shown());
    EXPECT_EQ(oks, 1);
    EXPECT_GT(slot.timeStamp, 0);

    // This slot has no callbacks set, so completing its page also covers a slot nobody listens to.
    // The page counts as loaded, with compFlg at 1, although the stop keeps it hidden.
    Ad other;
    other._build(host.app(), chudanFlg, kUrl, 11);
    other._set(0, 100, 640, 100, 60);
    other._start();
    other._stop();
    host.webViews().last()->finish("ad");
    EXPECT_EQ(other.compFlg, 1);
    EXPECT_FALSE(other.shown());
}

TEST_F(AdTest, APageCompletingWhileSuspendedStaysHiddenUntilActive) {
    build();
    slot._start();
    // Suspending stops the timer but leaves StartFlg at 1; that remembered wish is what lets
    // _onActive show a page that completed in the meantime.
    slot._chudan();
    EXPECT_EQ(slot.timerFlg, 0);
    view().finish("ad");
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(slot.StartFlg, 1);
    slot._onActive();
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(slot.timerFlg, 1);
}

TEST_F(AdTest, AfterAFailureAWantedSlotRetriesInTenSecondsThenKeepsItsPeriod) {
    build();
    slot._start();
    view().fail();
    EXPECT_EQ(slot.ngFlg, 1);
    EXPECT_FALSE(onScreen());
    // The retry falls on the tenth second exactly: one load after nine, two after ten. The count
    // then starts again from the retry, so the third load comes 40 seconds later, at second 50.
    seconds(9);
    EXPECT_EQ(loads(), 1);
    seconds(1);
    EXPECT_EQ(loads(), 2);
    view().finish("ad");
    EXPECT_TRUE(onScreen());
    seconds(39);
    EXPECT_EQ(loads(), 2);
    seconds(1);
    EXPECT_EQ(loads(), 3);
    // The page on screen stays there while the next one loads.
    EXPECT_TRUE(onScreen());
}

TEST_F(AdTest, TheTimerDoesNothingWhileTheGameIsAway) {
    build();
    slot._start();
    view().finish("ad");
    // The slot was built with this variable and follows later changes to it. A hundred seconds
    // would cover two periods of 40, yet not even the counter moves.
    chudanFlg = 1;
    seconds(100);
    EXPECT_EQ(loads(), 1);
    EXPECT_EQ(slot.timerCnt, 0);
}

TEST_F(AdTest, AStoppedSlotShowsItsLastPageAtStartAndRequestsAFreshOneTheNextSecond) {
    build();
    slot._start();
    view().finish("ad");
    slot._stop();
    EXPECT_FALSE(onScreen());
    // The counter runs past the period of 40 while stopped, so the first tick after the start
    // finds a reload due; the start itself only brings back the old page.
    seconds(100);
    EXPECT_EQ(loads(), 1);  // counted, but nothing requested while stopped
    slot._start();
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(loads(), 1);
    seconds(1);
    EXPECT_EQ(loads(), 2);
}

TEST_F(AdTest, AFailedOrNeverRequestedSlotRequestsAtOnceInStart) {
    slot._build(host.app(), chudanFlg, kUrl, 10);
    slot._setOnly(0, 860, 640, 100, 40);
    EXPECT_EQ(loads(), 0);
    // 99 marks a slot that has not requested yet; a request sets 0 and a failure 1. With 99 or 1,
    // _start requests at once instead of waiting for the timer.
    EXPECT_EQ(slot.ngFlg, 99);
    slot._start();
    EXPECT_EQ(loads(), 1);
    view().fail();
    slot._stop();
    slot._start();
    EXPECT_EQ(loads(), 2);
}

TEST_F(AdTest, ErrorTitlesHideTheSlotWhereverTheMarkerStands) {
    for (const char* title :
         {"", "404", "Not Found", "ページが見つかりません", "Error 404 page", "Page Not Found"}) {
        Ad ad;
        ad._build(host.app(), chudanFlg, kUrl, 10);
        ad._set(0, 860, 640, 100, 40);
        ad._start();
        host.webViews().last()->finish(title);
        EXPECT_EQ(ad.ngFlg, 1) << title;
        EXPECT_FALSE(ad.shown()) << title;
    }
    EXPECT_FALSE(AdRules::errorTitle("Ravun ad", 0));
    // The walls look after the first character only.
    EXPECT_FALSE(AdRules::errorTitle("Notice", 1));
    // The second argument is the first position where a marker counts. "Notice" matches at 0, so
    // it is an error from 0 but not from 1; in "404 Not Found" the "Not" at 4 still counts from 1.
    // An empty title is an error either way.
    EXPECT_TRUE(AdRules::errorTitle("Notice", 0));
    EXPECT_TRUE(AdRules::errorTitle("404 Not Found", 1));
    EXPECT_TRUE(AdRules::errorTitle("", 1));
}

TEST_F(AdTest, TheServersErrorAnswersHideTheSlotWhateverTheirTitle) {
    for (int status : {500, 503, 404, 403}) {
        Ad ad;
        ad._build(host.app(), chudanFlg, kUrl, 10);
        ad._set(0, 860, 640, 100, 40);
        ad._start();
        // This title holds none of the error markers tested above, so only the status can hide the
        // slot.
        host.webViews().last()->finish("Internal Server Error", status);
        EXPECT_EQ(ad.ngFlg, 1) << status;
        EXPECT_EQ(ad.compFlg, 0) << status;
        EXPECT_FALSE(ad.shown()) << status;
    }
    // An answer of the page itself, or one whose status the view does not know, is judged
    // by its title.
    for (int status : {200, 0}) {
        Ad ad;
        ad._build(host.app(), chudanFlg, kUrl, 10);
        ad._set(0, 860, 640, 100, 40);
        ad._start();
        host.webViews().last()->finish("Ravun ad", status);
        EXPECT_TRUE(ad.shown()) << status;
    }
}

TEST_F(AdTest, ALoadThatCannotStartFailsAtOnce) {
    host.webViews().setAvailable(false);
    build();
    EXPECT_EQ(slot.ngFlg, 1);
    EXPECT_EQ(ngs, 1);
    slot._start();
    EXPECT_FALSE(slot.shown());
    // The retry after ten seconds fails too, and the slot stays in its failed state.
    seconds(10);
    EXPECT_EQ(slot.ngFlg, 1);
}

TEST_F(AdTest, ATappedLinkOpensTheBrowserAndLeavesTheAdInTheView) {
    build();
    slot._start();
    view().finish("ad");
    const std::string page = view().location();
    EXPECT_EQ(view().tapLink("https://shop.test/app"), rt::WebNavigationDecision::Cancel);
    EXPECT_EQ(host.browser().opened(), std::vector<std::string>{"https://shop.test/app"});
    EXPECT_EQ(view().location(), page);
    EXPECT_TRUE(onScreen());

    // The network's click tracking stays in the view; its own site goes to the browser.
    EXPECT_EQ(view().tapLink("http://click.ravu-adnet.test/c?id=1"),
              rt::WebNavigationDecision::Follow);
    view().finish("ad");
    EXPECT_EQ(host.browser().opened().size(), 1u);

    // The followed click replaced the ad in the view, so the ad is requested again before the next
    // tap.
    slot._reload();
    view().finish("ad");
    // This address contains both strings given to _build. The second, the network's own site, wins
    // over the first, which would have kept the link in the view.
    EXPECT_EQ(view().tapLink("https://www.ravu-adnet.test/about?ravu-adnet"),
              rt::WebNavigationDecision::Cancel);
    EXPECT_EQ(host.browser().opened().size(), 2u);
}

TEST_F(AdTest, ScriptAndFileAddressesOpenNothing) {
    build();
    slot._start();
    view().finish("ad");
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd"}) {
        EXPECT_EQ(view().tapLink(bad), rt::WebNavigationDecision::Cancel) << bad;
    }
    EXPECT_TRUE(host.browser().opened().empty());
    // Both addresses do reach the browser, which refuses them; the view cancels the navigation all
    // the same.
    EXPECT_EQ(host.browser().refused().size(), 2u);
    EXPECT_TRUE(onScreen());
}

TEST_F(AdTest, NavigationsBeforeThePageHasLoadedAreFollowed) {
    build();
    // No finish() has come yet, so this counts as part of the ad's own loading, such as a
    // redirect, and cancelling it would keep the ad from arriving.
    EXPECT_EQ(view().tapLink("https://shop.test/app"), rt::WebNavigationDecision::Follow);
    EXPECT_TRUE(host.browser().opened().empty());
}

// The band of each placement member on a 2:3 screen, a wider one and a taller one.
TEST(AdPlacement, BandsOnEachShapeOfScreen) {
    using P = Ad::Place;
    struct Case {
        P place;
        int rx, ry;
        Ad::Band band;
    };
    // 1024 x 768 gives vw 1280, x0 -320; 1080 x 1920 gives vh 1137, s 88.
    const Case cases[] = {
        {P::StageHeader, 640, 960, {0, 0, 640}},
        {P::StageFotter, 1280, 1920, {0, 860, 640}},
        {P::DisplayHeader, 640, 960, {0, 0, 640}},
        {P::DisplayFotter, 640, 960, {0, 860, 640}},
        {P::DisplayFotter2, 640, 960, {0, 780, 640}},
        {P::StageHeader, 1024, 768, {-320, 0, 1280}},
        {P::StageFotter, 1024, 768, {-320, 860, 1280}},
        {P::DisplayHeader, 1024, 768, {-320, 0, 1280}},
        {P::DisplayFotter, 1024, 768, {-320, 860, 1280}},
        {P::DisplayFotter2, 1024, 768, {-320, 780, 1280}},
        {P::StageHeader, 1080, 1920, {0, 1, 640}},
        {P::StageFotter, 1080, 1920, {0, 859, 640}},
        {P::DisplayHeader, 1080, 1920, {0, -88, 640}},
        {P::DisplayFotter, 1080, 1920, {0, 948, 640}},
        {P::DisplayFotter2, 1080, 1920, {0, 868, 640}},
    };
    for (const Case& c : cases) {
        // Worked through: 960 * 1024 / 768 = 1280 and (640 - 1280) / 2 = -320; 640 * 1920 / 1080 =
        // 1137 and (1137 - 960) / 2 = 88, both rounded down. The display footer thus moves from
        // 860 to 948 on the tall screen, while the stage bands stay at the stage and shift by 1.
        const Ad::Band b = Ad::band(c.place, c.rx, c.ry);
        EXPECT_EQ(b.x, c.band.x) << static_cast<int>(c.place) << " " << c.rx << "x" << c.ry;
        EXPECT_EQ(b.y, c.band.y) << static_cast<int>(c.place) << " " << c.rx << "x" << c.ry;
        EXPECT_EQ(b.width, c.band.width) << static_cast<int>(c.place) << " " << c.rx << "x" << c.ry;
    }
    EXPECT_EQ(Ad::bannerBand(300, 1024, 768).x, -320);
    // A banner keeps the height it was given on the tall screen; it is not moved by the 88 as the
    // display bands are.
    EXPECT_EQ(Ad::bannerBand(300, 1080, 1920).y, 300);
    EXPECT_EQ(Ad::bannerBand(300, 1080, 1920).width, 640);
}

// Each placement member puts the slot on its band of the device's screen; the first kind also
// requests the page, the "Only" kind does not.
TEST_F(AdTest, EachPlacementMemberPlacesTheSlotAndOnlyTheLoadingOnesRequest) {
    rt::DeviceFacts facts = host.app().deviceFacts();
    facts.screenWidth = 1080;  // taller than the stage: s = 88
    facts.screenHeight = 1920;
    host.setDeviceFacts(facts);
    struct Member {
        void (Ad::*place)(int);
        int y;
        bool loads;
    };
    const Member members[] = {
        {&Ad::_setStageHeader, 1, true},      {&Ad::_setOnlyStageHeader, 1, false},
        {&Ad::_setStageFotter, 859, true},    {&Ad::_setOnlyStageFotter, 859, false},
        {&Ad::_setDisplayHeader, -88, true},  {&Ad::_setOnlyDisplayHeader, -88, false},
        {&Ad::_setDisplayFotter, 948, true},  {&Ad::_setOnlyDisplayFotter, 948, false},
        {&Ad::_setDisplayFotter2, 868, true},
    };
    for (const Member& m : members) {
        Ad placed;
        placed._build(host.app(), chudanFlg, kUrl, 10, {"ravu-adnet", "www.ravu-adnet.test"});
        (placed.*m.place)(40);
        EXPECT_EQ(placed.adX, 0) << m.y;
        EXPECT_EQ(placed.adY, m.y);
        EXPECT_EQ(placed.adW, 640) << m.y;
        EXPECT_EQ(placed.adH, 100) << m.y;
        EXPECT_EQ(placed.setFlg, 1) << m.y;
        // Each round builds its own slot and so its own view, which lets the count start from
        // zero.
        EXPECT_EQ(host.webViews().last()->loads().size(), m.loads ? 1u : 0u) << m.y;
    }
    Ad banner;
    banner._build(host.app(), chudanFlg, kUrl, 10, {"ravu-adnet", "www.ravu-adnet.test"});
    banner._setOnlyDisplayBanner(300, 40);
    EXPECT_EQ(banner.adY, 300);
    EXPECT_TRUE(host.webViews().last()->loads().empty());
    // The same slot may be placed again: it moves to 320 and now sends its first request.
    banner._setDisplayBanner(320, 40);
    EXPECT_EQ(banner.adY, 320);
    EXPECT_EQ(host.webViews().last()->loads().size(), 1u);
}

TEST(AdInert, ASlotNeverBuiltTakesEveryCallAndShowsNothing) {
    Ad slot;
    slot._setDisplayFotter(40);
    slot._start();
    slot._chudan();
    slot._onActive();
    slot._stop();
    EXPECT_FALSE(slot.shown());
    // Without a build there is nothing to request with, so the slot ends in the failed state.
    EXPECT_EQ(slot.ngFlg, 1);
}

}  // namespace
}  // namespace ravu
