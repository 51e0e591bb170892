/*
 * Plays the web page's part by hand: a recording driver notes what the views ask of the page, and
 * the tests hand the page's answers back through loaded, timedOut and openRequested. Each load
 * gets a number, and an answer counts while the load with that number is still under way. A test
 * therefore starts a load first and then answers with the number the driver last saw.
 */
#include "hosts/web/FrameViews.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

// The page's side, written down.
struct PageLog : FrameDriver {
    // The last word about a view's place, kept by id. It is overwritten and left out of calls, so
    // moving a view does not disturb the tests that read the last call.
    struct Placed {
        Box box;
        bool shown = false;
    };
    std::vector<std::string> calls;
    std::map<int, Placed> placed;
    int lastLoadNo = 0;
    void create(int id) override { calls.push_back("create " + std::to_string(id)); }
    void load(int id, int n, const std::string& url) override {
        // The number stays out of the logged text, so the expected lines do not depend on how
        // loads are counted.
        lastLoadNo = n;
        calls.push_back("load " + std::to_string(id) + " " + url);
    }
    void forget(int id) override { calls.push_back("forget " + std::to_string(id)); }
    void place(int id, Box b, bool shown) override { placed[id] = {b, shown}; }
    void destroy(int id) override { calls.push_back("destroy " + std::to_string(id)); }
};

struct Fixture : ::testing::Test {
    std::shared_ptr<PageLog> page = std::make_shared<PageLog>();
    // Members are built in the order they are declared: the page has to exist before the views
    // that share it, and the views before the first view. That first view gets id 1, which the
    // tests use when they answer for it.
    FrameViews views{page};
    std::shared_ptr<WebView> view = views.create();
    std::vector<std::string> seen;
    WebNavigationDecision decision = WebNavigationDecision::Follow;

    void SetUp() override {
        // The order is page loaded, load error, navigation. The last handler reads decision when
        // it is called, so a test can change the answer between two requests.
        view->setHandlers({
            [this](const WebPageLoaded& p) {
                seen.push_back("loaded '" + p.title + "' " + p.url + " " +
                               std::to_string(p.status));
            },
            [this](const WebLoadError& e) {
                seen.push_back("error " + std::to_string(int(e.kind)) + " " + e.url);
            },
            [this](const WebNavigation& n) {
                seen.push_back("asked " + n.url);
                return decision;
            },
        });
    }
};

constexpr const char* kAd = "http://ads.example/ad?x=1";

TEST_F(Fixture, ALoadReportsThePagesOwnTitleOrNoneWhenThePageSaidNothing) {
    ASSERT_TRUE(view->load(kAd));
    EXPECT_TRUE(view->loading());
    EXPECT_EQ(view->location(), kAd);
    views.loaded(1, page->lastLoadNo, true, "Ravun banner");
    EXPECT_FALSE(view->loading());
    // A frame that said "load" without a word from its page: the browser's own error page
    // looks just like that.
    ASSERT_TRUE(view->load(kAd));
    // The flag says whether the page itself spoke. With false the title handed in is dropped and
    // the load is still reported, with an empty title.
    views.loaded(1, page->lastLoadNo, false, "ignored");
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded 'Ravun banner' " + std::string(kAd) + " 0",
                                              "loaded '' " + std::string(kAd) + " 0"}));
    // Loaded once: a second word about the same load changes nothing.
    views.loaded(1, page->lastLoadNo, true, "again");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Fixture, ALoadReplacedStoppedOrTimedOutReportsNothingMore) {
    ASSERT_TRUE(view->load("http://ads.example/first"));
    // Kept aside because the next load overwrites lastLoadNo, and the late answer has to carry the
    // old number.
    const int first = page->lastLoadNo;
    ASSERT_TRUE(view->load(kAd));
    views.loaded(1, first, true, "first");  // the replaced load's late answer
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(view->loading());

    view->stopLoading();
    EXPECT_FALSE(view->loading());
    EXPECT_EQ(page->calls.back(), "forget 1");
    // Stopping ends the load, so its own number no longer counts, neither for an answer nor for
    // the time limit.
    views.loaded(1, page->lastLoadNo, true, "late");
    views.timedOut(1, page->lastLoadNo);
    EXPECT_TRUE(seen.empty());

    ASSERT_TRUE(view->load(kAd));
    views.timedOut(1, page->lastLoadNo);
    // The time limit has already closed this load with an error, so the same number cannot also
    // report a loaded page.
    views.loaded(1, page->lastLoadNo, true, "after the limit");
    EXPECT_EQ(seen, (std::vector<std::string>{"error 1 " + std::string(kAd)}));
    EXPECT_FALSE(view->loading());
}

TEST_F(Fixture, OnlyWebAddressesLoad) {
    // The last one has the right scheme but names no host. A refused address leaves no trace at
    // the page: the log still holds nothing but the creation of the view.
    for (const char* url :
         {"javascript:alert(1)", "file:///etc/passwd", "about:blank", "", "http://"}) {
        EXPECT_FALSE(view->load(url)) << url;
    }
    EXPECT_EQ(page->calls, (std::vector<std::string>{"create 1"}));
    EXPECT_FALSE(view->loading());
}

TEST_F(Fixture, ATappedLinkIsTheGamesToDecide) {
    ASSERT_TRUE(view->load(kAd));
    views.loaded(1, page->lastLoadNo, true, "Ravun ad");
    // Kept: the page stays, nothing loads.
    decision = WebNavigationDecision::Cancel;
    // The handler is asked first and its answer decides: with Cancel the location stays on the ad
    // and no load begins.
    views.openRequested(1, "http://shop.example/app");
    EXPECT_FALSE(view->loading());
    EXPECT_EQ(view->location(), kAd);
    // Not an address to go to: not even asked.
    views.openRequested(1, "javascript:parent.alert(1)");
    // Followed: the frame goes there and reports it as a load.
    decision = WebNavigationDecision::Follow;
    views.openRequested(1, "http://track.example/click");
    EXPECT_EQ(page->calls.back(), "load 1 http://track.example/click");
    views.loaded(1, page->lastLoadNo, true, "shop");
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded 'Ravun ad' " + std::string(kAd) + " 0",
                                              "asked http://shop.example/app",
                                              "asked http://track.example/click",
                                              "loaded 'shop' http://track.example/click 0"}));
}

TEST_F(Fixture, TheFrameShowsOnlyAttachedAndOnTheStage) {
    struct Case {
        Box box;
        bool attached, shown;
    } cases[] = {
        {{0, 860, 640, 100}, true, true},
        {{0, 860, 640, 100}, false, false},
        {{0, -1000, 640, 100}, true, false},    // moved out of sight
        {{-3000, 283, 480, 400}, true, false},  // the walls' way
        {{0, 0, 0, 0}, true, false},
        {{600, 950, 100, 100}, true, true},  // a corner on the stage
    };
    // One view goes through all the cases, so each case has to undo what the one before it set.
    for (const Case& c : cases) {
        view->setAttached(c.attached);
        view->setViewport(c.box);
        EXPECT_EQ(view->onScreen(), c.shown) << c.box.x << "," << c.box.y;
        EXPECT_EQ(page->placed[1].shown, c.shown);
        // The page is told the box even when the view is hidden; the flag alone says whether to
        // show it.
        EXPECT_EQ(page->placed[1].box, c.box);
    }
}

TEST_F(Fixture, AViewMayGoInsideItsOwnHandlerAndOutliveThePort) {
    auto other = views.create();
    // The handler drops the test's only handle to the view while that view is still reporting to
    // it, so the end of the view begins in the middle of the call to loaded.
    other->setHandlers({[&](const WebPageLoaded&) { other.reset(); }, {}, {}});
    ASSERT_TRUE(other->load(kAd));
    views.loaded(2, page->lastLoadNo, true, "t");
    EXPECT_EQ(page->calls.back(), "destroy 2");
    views.loaded(2, page->lastLoadNo, true, "t");  // gone: nothing to report to

    // This port counts its own views from 1, so its view is "destroy 1" in the shared log. The
    // fixture's view also has id 1 but lives until the test is over.
    auto port = std::make_unique<FrameViews>(page);
    auto kept = port->create();
    port.reset();
    // The view still reaches the page after its port is gone, both for loading and for its own
    // removal.
    ASSERT_TRUE(kept->load(kAd));
    kept.reset();
    EXPECT_EQ(page->calls.back(), "destroy 1");
}

}  // namespace
}  // namespace rt
