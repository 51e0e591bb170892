/*
 * Runs one set of handle-lifetime checks against six kinds of callback source, then two checks for
 * single kinds. Each entry of kSources pairs a way to attach a callback with a way to make that
 * source fire, so the shared test bodies need not know which source they have. Each test builds
 * its own HeadlessHost, attaches callbacks, then drops, moves or outlives their handles; what the
 * callbacks count or list shows which of them ran.
 */
#include "runtime/display/Subscription.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "runtime/app/Application.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

// One kind of attachment: how to attach a counting callback and how to make its source fire.
struct Source {
    const char* name;
    std::function<Subscription(HeadlessHost&, std::function<void()>)> attach;
    std::function<void(HeadlessHost&)> fire;
};

// Looks the button up before adding it, so that repeated attaches in one test listen on the same
// node. The tap at (50, 50) falls inside its 100 by 100 area.
std::shared_ptr<Rect> button(HeadlessHost& host) {
    if (auto b = host.root().child<Rect>("button")) return b;
    return host.root().addChild(std::make_shared<Rect>(100, 100, 0xFF0000, 1, "button"));
}

const Source kSources[] = {
    {"NodePress",
     [](HeadlessHost& h, const std::function<void()>& fn) {
         return button(h)->listen(EventType::Press, [fn](PointerEvent&) { fn(); });
     },
     [](HeadlessHost& h) { h.tap(50, 50); }},
    {"EnterFrame",
     [](HeadlessHost& h, std::function<void()> fn) {
         return h.stage().listenEnterFrame(std::move(fn));
     },
     [](HeadlessHost& h) { h.stepFrames(1); }},
    {"Activate",
     [](HeadlessHost& h, std::function<void()> fn) {
         return h.app().listenActivate(std::move(fn));
     },
     [](HeadlessHost& h) { h.activate(); }},
    {"Deactivate",
     [](HeadlessHost& h, std::function<void()> fn) {
         return h.app().listenDeactivate(std::move(fn));
     },
     [](HeadlessHost& h) { h.deactivate(); }},
    {"Exit",
     [](HeadlessHost& h, std::function<void()> fn) { return h.app().listenExit(std::move(fn)); },
     [](HeadlessHost& h) { h.requestExit(); }},
    {"Interval",
     [](HeadlessHost& h, std::function<void()> fn) { return h.app().interval(10, std::move(fn)); },
     [](HeadlessHost& h) { h.advanceMs(10); }},
};

class EverySource : public ::testing::TestWithParam<Source> {};

// The callbacks add different powers of ten, so the total tells who ran: 1 + 100 = 101 after the
// first firing, and still 101 once both handles are reset.
TEST_P(EverySource, ADroppedOrResetHandleDetachesItsCallback) {
    HeadlessHost host;
    const Source& s = GetParam();
    int calls = 0;
    std::optional<Subscription> held = s.attach(host, [&] { ++calls; });
    Subscription reset = s.attach(host, [&] { calls += 100; });
    s.fire(host);
    EXPECT_EQ(calls, 101);

    held.reset();
    reset.reset();
    EXPECT_FALSE(reset.attached());
    reset.reset();  // twice is harmless
    s.fire(host);
    EXPECT_EQ(calls, 101);

    // Moving a handle over another detaches the one it replaces.
    Subscription a = s.attach(host, [&] { calls += 1000; });
    Subscription b = s.attach(host, [&] { calls += 10000; });
    // Detaches the 1000 callback and takes over the 10000 one, so the firing gives 101 + 10000 =
    // 10101. Had the old one stayed attached, the total would be 11101.
    a = std::move(b);
    s.fire(host);
    EXPECT_EQ(calls, 10101);
}

TEST_P(EverySource, TheSourceMayDieBeforeItsHandle) {
    auto host = std::make_unique<HeadlessHost>();
    const Source& s = GetParam();
    int calls = 0;
    Subscription sub = s.attach(*host, [&] { ++calls; });
    // A callback that holds a handle to its own source goes with the source.
    auto kept = std::make_shared<Subscription>();
    *kept = s.attach(*host, [kept] {});
    EXPECT_TRUE(sub.attached());
    // Destroying the host must release its callbacks too: the shared_ptr captured in the second
    // one keeps its handle alive until that callback is destroyed.
    host.reset();
    EXPECT_FALSE(sub.attached());
    sub.reset();  // nothing left to detach from
    EXPECT_EQ(calls, 0);
}

TEST_P(EverySource, ACallbackMayDropItsOwnHandleAndOthersWhileItRuns) {
    HeadlessHost host;
    const Source& s = GetParam();
    std::vector<std::string> ran;
    Subscription first, second;
    first = s.attach(host, [&] {
        ran.push_back("first");
        // Detaching itself must not destroy the running callback at once: the next statement still
        // reaches second through the captures.
        first.reset();
        second.reset();
    });
    second = s.attach(host, [&] { ran.push_back("second"); });
    // A callback that holds its own handle in its captures.
    auto own = std::make_shared<Subscription>();
    *own = s.attach(host, [&ran, own] {
        ran.push_back("own");
        own->reset();
    });
    Subscription last = s.attach(host, [&] { ran.push_back("last"); });

    s.fire(host);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "own", "last"}));
    // Drops the test's shared_ptr; the subscription itself was already detached by own->reset()
    // inside the callback.
    own.reset();
    last.reset();
    s.fire(host);
    EXPECT_EQ(ran.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Sources, EverySource, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Subscription, AHandleOnARemovedNodeForgetsItOnceTheNodeIsGone) {
    HeadlessHost host;
    int calls = 0;
    // The pointer from button() ends with this statement, so removeChildren() below lets the node
    // die.
    Subscription sub = button(host)->listen(EventType::Press, [&](PointerEvent&) { ++calls; });
    host.root().removeChildren();
    EXPECT_FALSE(sub.attached());
    host.tap(50, 50);
    EXPECT_EQ(calls, 0);
}

TEST(Subscription, AOneShotTimerHandleMayBeDroppedAfterItRan) {
    HeadlessHost host;
    int calls = 0;
    Subscription once = host.app().timeout(5, [&] { ++calls; });
    // Ten milliseconds is twice the delay, so a timer that repeated would be counted twice.
    host.advanceMs(10);
    EXPECT_EQ(calls, 1);
    once.reset();
    EXPECT_EQ(host.app().timers().count(), 0u);
}

}  // namespace
}  // namespace rt
