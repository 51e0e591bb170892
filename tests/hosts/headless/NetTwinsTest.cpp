#include <gtest/gtest.h>

#include "hosts/headless/FakePushService.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/RecordingBrowser.h"
#include "hosts/headless/RecordingWebViews.h"
#include "hosts/headless/ScriptedHttpPort.h"

namespace rt {
namespace {

// What one request reported, in order.
struct Log {
    std::vector<std::string> events;
    // The handlers hold a pointer to this Log, so it must outlive the request. Errors are written
    // as kind and code, which makes a refused connection "error 0 7" and a 404 "error 2 404".
    HttpHandlers handlers() {
        return {[this](int s) { events.push_back("status " + std::to_string(s)); },
                [this](const HttpAnswer& a) {
                    events.push_back(a.bodyDropped ? "complete (dropped)" : "complete " + a.body);
                },
                [this](const HttpError& e) {
                    events.push_back("error " + std::to_string(int(e.kind)) + " " +
                                     std::to_string(e.code));
                }};
    }
};

TEST(ScriptedHttp, ScriptedRepliesArriveAfterTheirDelayBetweenFrames) {
    HeadlessHost host;
    auto& http = host.http();
    http.script("/ok", ScriptedHttpPort::Reply::ok("fine", 3000));
    http.script("/missing", ScriptedHttpPort::Reply::withStatus(404, "nope"));
    http.script("/down", ScriptedHttpPort::Reply::refused());
    // One byte over the limit: the body is dropped, yet the request still completes and is not an
    // error.
    http.script("/huge", ScriptedHttpPort::Reply::ok(std::string(HttpAnswer::kMaxBody + 1, 'x')));
    Log ok, missing, down, huge;
    http.get({"http://srv/ok", {{"ram", "1 2"}}}, ok.handlers());
    http.get({"http://srv/missing", {}}, missing.handlers());
    http.get({"http://srv/down", {}}, down.handlers());
    http.get({"http://srv/huge", {}}, huge.handlers());
    EXPECT_TRUE(ok.events.empty()) << "never inside get()";
    // A single millisecond delivers the replies scripted without a delay, while "/ok" still has
    // most of its 3000 ms to wait.
    host.advanceMs(1);
    EXPECT_EQ(missing.events, (std::vector<std::string>{"status 404", "error 2 404"}));
    EXPECT_EQ(down.events, (std::vector<std::string>{"error 0 7"}));
    EXPECT_EQ(huge.events, (std::vector<std::string>{"status 200", "complete (dropped)"}));
    EXPECT_TRUE(ok.events.empty());
    host.advanceMs(3000);
    EXPECT_EQ(ok.events, (std::vector<std::string>{"status 200", "complete fine"}));
    // The address carries the space as %20, whereas var() returns the value as the caller gave it.
    EXPECT_EQ(http.last("/ok")->url, "http://srv/ok?ram=1%202");
    EXPECT_EQ(http.last("/ok")->var("ram"), "1 2");
    EXPECT_EQ(http.pending(), 0u);
}

TEST(ScriptedHttp, UnscriptedRequestsWaitForTheTestAndHangingOnesTimeOut) {
    HeadlessHost host;
    auto& http = host.http();
    http.script("/hang", ScriptedHttpPort::Reply::hangs());
    Log held, hang, cancelled, refused;
    const auto heldId = http.get({"http://srv/held", {}}, held.handlers());
    http.get({"http://srv/hang", {}}, hang.handlers());
    const auto cancelId = http.get({"http://srv/held", {}}, cancelled.handlers());
    http.get({"file:///etc/passwd", {}}, refused.handlers());
    EXPECT_TRUE(http.cancel(cancelId));
    EXPECT_FALSE(http.cancel(cancelId));
    // One millisecond short of the limit of 60'000, so the hanging request has reported nothing
    // yet. The step of 1 ms further down completes the minute and brings the time-out.
    host.advanceMs(59'999);
    EXPECT_EQ(refused.events, (std::vector<std::string>{"error 3 0"}));
    EXPECT_TRUE(hang.events.empty());
    // answer() calls the handlers at once, without the clock moving. It works once per request:
    // the second call finds nothing waiting and returns false.
    EXPECT_TRUE(http.answer(heldId, 200, "late"));
    EXPECT_FALSE(http.answer(heldId));
    EXPECT_EQ(held.events, (std::vector<std::string>{"status 200", "complete late"}));
    host.advanceMs(1);
    EXPECT_EQ(hang.events, (std::vector<std::string>{"error 1 28"}));
    EXPECT_TRUE(cancelled.events.empty());
    EXPECT_EQ(http.requestsTo("/held").size(), 2u);
    // A cancelled request stays in the list with its mark. It is the second one sent to "/held",
    // hence index 1.
    EXPECT_TRUE(http.requestsTo("/held")[1].cancelled);
}

TEST(ScriptedHttp, AHandlerMayStartAndCancelRequests) {
    HeadlessHost host;
    auto& http = host.http();
    http.script("*", ScriptedHttpPort::Reply::ok("a"));
    int done = 0;
    HttpRequestId other = 0;
    // The first reply cancels a request that is due in the same advance and starts a new one while
    // replies are being handed out. The cancelled one must not run, or 100 would be added; the new
    // one arrives with the second advance, which makes 2. Reading "other" in the handler works
    // because no handler runs inside get().
    http.get({"http://srv/first", {}},
             {nullptr,
              [&](const HttpAnswer&) {
                  ++done;
                  http.cancel(other);
                  http.get({"http://srv/second", {}}, {nullptr, [&](auto&) { ++done; }, nullptr});
              },
              nullptr});
    other = http.get({"http://srv/other", {}}, {nullptr, [&](auto&) { done += 100; }, nullptr});
    host.advanceMs(1);
    host.advanceMs(1);
    EXPECT_EQ(done, 2);
}

TEST(RecordingWebView, TheTestPlaysThePageAndTheTappedLink) {
    HeadlessHost host;
    auto view = host.webViews().create();
    std::vector<std::string> events;
    std::string cancelFor = "http://ads.example/click";
    view->setHandlers({[&](const WebPageLoaded& p) { events.push_back("loaded " + p.title); },
                       [&](const WebLoadError& e) { events.push_back("error " + e.url); },
                       [&](const WebNavigation& n) {
                           events.push_back("navigate " + n.url);
                           return n.url == cancelFor ? WebNavigationDecision::Cancel
                                                     : WebNavigationDecision::Follow;
                       }});
    EXPECT_FALSE(view->load("javascript:alert(1)"));
    ASSERT_TRUE(view->load("http://srv/ad?x=1"));
    EXPECT_EQ(view->location(), "http://srv/ad?x=1");
    auto& rec = *host.webViews().loading("/ad");
    EXPECT_TRUE(rec.finish("Banner"));
    // Nothing is loading any more after the first finish(), so the second has no effect and
    // returns false.
    EXPECT_FALSE(rec.finish("again"));
    EXPECT_EQ(rec.tapLink(cancelFor), WebNavigationDecision::Cancel);
    EXPECT_FALSE(view->loading());
    EXPECT_EQ(rec.tapLink("http://srv/next"), WebNavigationDecision::Follow);
    EXPECT_TRUE(view->loading());
    // The followed link is never finished, so the time limit ends it with an error while
    // location() keeps the page that did load.
    host.advanceMs(RecordingWebView::kTimeLimitMs);
    EXPECT_EQ(view->location(), "http://srv/ad?x=1") << "the page shown stays";
    EXPECT_EQ(events,
              (std::vector<std::string>{"loaded Banner", "navigate " + cancelFor,
                                        "navigate http://srv/next", "error http://srv/next"}));
    // The first page and the followed link count as loads. The cancelled link does not, and the
    // javascript address is counted as refused instead.
    EXPECT_EQ(rec.loads().size(), 2u);
    EXPECT_EQ(rec.refusedLoads(), 1);
}

TEST(RecordingWebView, OnScreenOnlyWhenAttachedAndOverTheVisibleArea) {
    HeadlessHost host;
    auto view = host.webViews().create();
    // The view covers y 860 to 960, the bottom strip of the stage. Moved to y -1000 it ends at
    // -900 and lies wholly above it.
    view->setViewport({0, 860, 640, 100});
    EXPECT_FALSE(view->onScreen());
    view->setAttached(true);
    EXPECT_TRUE(view->onScreen());
    view->setViewport({0, -1000, 640, 100});
    EXPECT_FALSE(view->onScreen());
    host.webViews().setAvailable(false);
    // When web views are unavailable create() still returns a view, and it is load() that reports
    // the failure.
    EXPECT_FALSE(host.webViews().create()->load("http://srv/ad"));
}

TEST(RecordingBrowser, OpensWebAddressesOnly) {
    RecordingBrowser browser;
    EXPECT_TRUE(browser.open("https://example.com/app"));
    EXPECT_FALSE(browser.open("javascript:alert(1)"));
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://example.com/app"});
    // Refused addresses are kept in a list of their own, so a test can tell a refusal from a call
    // that never came.
    EXPECT_EQ(browser.refused().size(), 2u);
}

TEST(FakePushService, DeliversToListenersUntilRemoved) {
    FakePushService push;
    std::vector<std::string> got;
    // The middle handler is left null, as this listener takes tokens and statuses only.
    const auto id =
        push.addListener({[&](const std::string& t) { got.push_back("token " + t); }, nullptr,
                          [&](const PushStatus& s) { got.push_back("status " + s.code); }});
    push.subscribe({});
    push.deliverToken("abc");
    push.deliverStatus({"error", "refused", "apns"});
    EXPECT_TRUE(push.removeListener(id));
    push.deliverToken("late");
    EXPECT_EQ(got, (std::vector<std::string>{"token abc", "status refused"}));
    // Subscriptions are recorded apart from listeners, so the one made above still counts after
    // the listener has gone.
    EXPECT_EQ(push.subscriptions().size(), 1u);
}

}  // namespace
}  // namespace rt
