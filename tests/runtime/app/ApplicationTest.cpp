/*
 * Drives the application core by hand: frames, timers, lifecycle listeners, the clock, the screen
 * fit and the keep-awake port. Time is moved by stepFrames, advanceMs or a ManualClock, so results
 * can be compared to the millisecond. Frames and timers share the application's clock but are
 * scheduled apart, while the tests on a bare Timers object pass the time in themselves. One
 * Application may exist at a time, so the host or application of a test must be gone before the
 * next test makes its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "runtime/app/Application.h"
#include "runtime/app/ManualClock.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

TEST(FrameRate, ZeroPausesFrameHandlersAndClipsWhileTimersRunOn) {
    HeadlessHost host;
    Application& app = host.app();
    auto clip = host.root().addChild(std::make_shared<Clip>(100));
    int frames = 0, ticks = 0;
    host.stage().addEnterFrameListener([&] { ++frames; });
    app.setInterval(100, [&] { ++ticks; });

    EXPECT_EQ(host.stepFrames(24), 24);
    EXPECT_EQ(app.nowMs(), 1000);  // 24 frames make one second
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(ticks, 10);
    const int shown = clip->currentFrame();

    app.setFrameRate(0);
    EXPECT_FALSE(app.nextFrameDueMs());
    // No frame runs, yet the second asked for still passes. With the advanceMs below it makes the
    // 20 further ticks.
    EXPECT_EQ(host.stepFrames(24), 0);
    host.advanceMs(1000);
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(clip->currentFrame(), shown);
    EXPECT_EQ(ticks, 30);  // two more seconds of timers

    app.setFrameRate(24);
    EXPECT_EQ(host.stepFrames(2), 2);
    EXPECT_EQ(frames, 26);
    EXPECT_EQ(clip->currentFrame(), shown + 2);
}

// Five seconds would hold 120 frames at 24 a second. One runs, the second advance() finds nothing
// due, and the next frame is set one period after the present, at about 5041.67 ms.
TEST(FrameRate, AHostThatFallsBehindDoesNotRunFramesInABurst) {
    auto clock = std::make_shared<ManualClock>();
    Application app(clock);
    int frames = 0;
    app.stage().addEnterFrameListener([&] { ++frames; });
    clock->advance(5000);
    EXPECT_TRUE(app.advance());
    EXPECT_FALSE(app.advance());
    EXPECT_EQ(frames, 1);
    EXPECT_NEAR(*app.nextFrameDueMs(), 5000 + 1000.0 / 24, 1e-9);
}

// The tags are added out of order, so the result must come from the priorities, from INT_MAX down
// to INT_MIN. "app" and "app2" share priority 0 and keep the order in which they were added.
TEST(Lifecycle, ListenersRunByPriorityThenInTheOrderAdded) {
    HeadlessHost host;
    Application& app = host.app();
    std::vector<std::string> order;
    auto add = [&](const char* tag, int priority) {
        return app.addDeactivateListener([&order, tag] { order.push_back(tag); }, priority);
    };
    add("app", 0);
    add("last", INT_MIN);
    add("save", INT_MAX);
    const ListenerId gone = add("gone", 1);
    add("app2", 0);
    add("99", 99);
    EXPECT_TRUE(app.removeLifecycleListener(gone));
    EXPECT_FALSE(app.removeLifecycleListener(gone));
    host.deactivate();
    EXPECT_EQ(order, (std::vector<std::string>{"save", "99", "app", "app2", "last"}));

    // A listener added while they run waits for the next notification.
    order.clear();
    app.addActivateListener([&] {
        order.push_back("a");
        app.addActivateListener([&] { order.push_back("late"); });
    });
    host.activate();
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
}

// requestExit() runs the exit listeners but leaves the exit code unset; the code appears once
// exit(3) is called.
TEST(Lifecycle, ExitNotifiesButOnlyExitEndsTheProcess) {
    HeadlessHost host;
    bool told = false;
    host.app().addExitListener([&] { told = true; });
    host.requestExit();
    EXPECT_TRUE(told);
    EXPECT_FALSE(host.exitCode());
    host.app().exit(3);
    EXPECT_EQ(host.exitCode(), 3);
}

TEST(Timers, OneShotsIntervalsAndClearing) {
    HeadlessHost host;
    Application& app = host.app();
    std::vector<std::string> log;
    app.setTimeout(250, [&] { log.push_back("t250@" + std::to_string(app.nowMs())); });
    // Declared ahead of the interval because the callback holds it by reference and needs the id
    // that setInterval returns later.
    TimerId every = 0;
    int runs = 0;
    every = app.setInterval(100, [&] {
        log.push_back("i@" + std::to_string(app.nowMs()));
        if (++runs == 3) app.clearTimer(every);  // a timer may clear itself
    });
    const TimerId never = app.setTimeout(200, [&] { log.push_back("never"); });
    app.setTimeout(150, [&] { app.clearTimer(never); });
    host.advanceMs(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"i@100", "i@200", "t250@250", "i@300"}));
    EXPECT_EQ(app.timers().count(), 0u);
}

// By 950 nine runs were due, at 100 to 900, and they are made up by one. The next is due at 1000,
// on the old grid, and not at 1050.
TEST(Timers, ALateIntervalKeepsItsCadenceWithoutABurst) {
    Timers timers;
    int runs = 0;
    timers.setInterval(0, 100, [&] { ++runs; });
    timers.runDue(950);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(timers.nextDueMs(), 1000);
}

// The callback sets a timer with no delay, due at once. If runDue() took up timers added during
// its own pass, this chain would never end.
TEST(Timers, ATimerSetByACallbackWaitsForTheNextRun) {
    Timers timers;
    int chained = 0;
    std::function<void()> again = [&] {
        ++chained;
        timers.setTimeout(0, 0, again);
    };
    timers.setTimeout(0, 0, again);
    timers.runDue(0);
    EXPECT_EQ(chained, 1);
    timers.runDue(0);
    EXPECT_EQ(chained, 2);
}

// As with listeners: what a timer's callback holds may clear other timers from its
// destructor, however the timer goes.
TEST(Timers, WhatACallbackHoldsMayClearTimersFromItsDestructor) {
    struct ClearOnDestroy {
        Timers& timers;
        TimerId id;
        ~ClearOnDestroy() { timers.clear(id); }
    };
    // The holder timer goes in four ways, and its callback takes a ClearOnDestroy with it that
    // clears plain timer 2. Timers 0 and 1 must still run at 100 and give "01"; after clearAll()
    // nothing is left to run.
    struct Case {
        const char* how;
        std::function<void(Timers&, TimerId holder)> drop;
        const char* ran;  // the plain timers that ran at 100
        std::size_t left;
    } cases[] = {
        {"cleared", [](Timers& t, TimerId id) { t.clear(id); }, "01", 0},
        {"run once", [](Timers& t, TimerId) { t.runDue(10); }, "01", 0},
        {"cleared by another",
         [](Timers& t, TimerId id) {
             t.setTimeout(0, 5, [&t, id] { t.clear(id); });
             t.runDue(5);
         },
         "01", 0},
        {"all cleared", [](Timers& t, TimerId) { t.clearAll(); }, "", 0},
    };
    for (const auto& c : cases) {
        Timers timers;
        std::string ran;
        std::vector<TimerId> plain;
        for (char tag : {'0', '1', '2'})
            plain.push_back(timers.setTimeout(
                0, 100,
                [&ran, held = std::make_shared<std::string>(40, tag)] { ran += (*held)[0]; }));
        std::shared_ptr<ClearOnDestroy> clearer(new ClearOnDestroy{timers, plain[2]});
        // The move leaves this callback as the owner of the clearer, so its destructor runs when
        // the timer's callback is destroyed, possibly in the middle of a change to the timer list.
        const TimerId holder = timers.setTimeout(0, 10, [u = std::move(clearer)] {});
        c.drop(timers, holder);
        timers.runDue(100);
        EXPECT_EQ(ran, c.ran) << c.how;
        EXPECT_EQ(timers.count(), c.left) << c.how;
    }
}

// After 400 of 1000 ms, 600 are left. The new clock starts at 0, so the timer stays quiet at 599
// and fires at 600, although it was set for 51000 on the old clock. The first advance() runs the
// frame due; 1 ms later no other is.
TEST(Clock, AReplacedClockKeepsTheTimeLeftToFramesAndTimers) {
    auto started = std::make_shared<ManualClock>();
    started->setNow(50'000);
    Application app(started);
    int frames = 0, fired = 0;
    app.stage().addEnterFrameListener([&] { ++frames; });
    app.setTimeout(1000, [&] { ++fired; });
    started->advance(400);

    auto injected = std::make_shared<ManualClock>();  // reads 0
    app.setClock(injected);
    injected->advance(599);
    app.advance();
    EXPECT_EQ(fired, 0);
    injected->advance(1);
    app.advance();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(frames, 1);
}

// tryCurrent() answers null where current() throws. A second application is refused while the
// first lives, and the end of the block frees the place again.
TEST(ApplicationHandle, ExactlyOneAtATime) {
    EXPECT_EQ(Application::tryCurrent(), nullptr);
    EXPECT_THROW(Application::current(), std::logic_error);
    {
        Application app(std::make_shared<ManualClock>());
        EXPECT_EQ(&Application::current(), &app);
        EXPECT_EQ(app.root().parent(), &app.stage());
        EXPECT_THROW(Application(std::make_shared<ManualClock>()), std::logic_error);
    }
    EXPECT_EQ(Application::tryCurrent(), nullptr);
}

// The stage of 640 x 960 is fitted whole and the rest is split between both sides. For 1536 x 2048
// the height decides: scale 2048 / 960 = 2.133, visible width 720, so 40 units lie left of the
// stage. For 1080 x 2340 the width decides: scale 1.6875, height 1386.67, 213.33 above.
TEST(Screen, VisibleAreaOnScreensOfOtherAspects) {
    struct Case {
        int w, h;
        Box visible;
    } cases[] = {
        {640, 960, {0, 0, 640, 960}},
        {1280, 1920, {0, 0, 640, 960}},
        {1536, 2048, {-40, 0, 720, 960}},                                 // 3:4, wider
        {1080, 2340, {0, -213.33333333333334, 640, 1386.6666666666667}},  // taller
    };
    HeadlessHost host;
    for (const auto& c : cases) {
        host.setScreenSize(c.w, c.h);
        const Box v = host.stage().visibleArea();
        EXPECT_NEAR(v.x, c.visible.x, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.visible.y, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(v.w, c.visible.w, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(v.h, c.visible.h, 1e-9) << c.w << "x" << c.h;
    }
    host.setScreenSize(1536, 2048);
    const Point p = host.stage().screenToStage({0, 1024});
    EXPECT_NEAR(p.x, -40, 1e-9);  // the left edge of a wider screen lies left of the stage
    EXPECT_NEAR(p.y, 480, 1e-9);
}

// The handler is set after the first change and still sees true: setting it passes on the present
// state at once.
TEST(KeepAwake, TheHostPortSeesEveryChange) {
    HeadlessHost host;
    std::vector<bool> seen;
    host.app().setKeepAwake(true);
    host.app().setKeepAwakeHandler([&](bool on) { seen.push_back(on); });
    host.app().setKeepAwake(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace rt
