// The desktop host with a real ad on screen, under an X server of the test's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "hosts/desktop/DesktopHost.h"
#include "hosts/net/WebKitViews.h"
#include "hosts/sdl/SdlWindow.h"
#include "runtime/app/Application.h"
#include "runtime/display/Rect.h"
#include "runtime/net/WebViewPort.h"
#include "tests/hosts/net/LoopbackServer.h"
#include "tests/hosts/net/PrivateXServer.h"

// Last: Xlib's macros (None, Status, Bool) would break the headers above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace rt {
namespace {

using namespace std::chrono_literals;

TEST(DesktopHostWithAds, ATapBesideAnAdLandsWhereThePointerIsNotWhereTheAdWas) {
    if (!test::haveXvfb()) GTEST_SKIP() << "no Xvfb here";
    test::PrivateXServer xserver;
    ASSERT_TRUE(xserver.start());
    xserver.useIt();
    Display* x = XOpenDisplay(xserver.display().c_str());
    ASSERT_TRUE(x);
    test::LoopbackServer server;
    server.http.Get("/ad", [&](const auto&, auto& res) {
        res.set_content("<title>Ad</title><a href='" + server.url("/landing") +
                            "' style='display:block;height:100vh'>ad</a>",
                        "text/html");
    });
    server.start();
    {
        DesktopHost host("Ravun ad host test");
        Application& app = host.app();
        ASSERT_TRUE(app.ports().webViews->available());
        // What the game sees: every press and release on a layer over the whole stage.
        auto layer = app.root().addChild(std::make_shared<Rect>(640, 960, 0x336699));
        std::vector<std::pair<double, double>> presses;
        layer->addEventListener(EventType::Press,
                                [&](PointerEvent& e) { presses.emplace_back(e.stageX, e.stageY); });
        std::vector<std::string> taps;
        auto view = app.ports().webViews->create();
        bool loaded = false;
        view->setHandlers({[&](const WebPageLoaded&) { loaded = true; }, nullptr,
                           [&](const WebNavigation& n) {
                               taps.push_back(n.url);
                               return WebNavigationDecision::Cancel;
                           }});
        const Box ad{0, 860, 640, 100};
        view->setViewport(ad);
        view->setAttached(true);
        ASSERT_TRUE(view->load(server.url("/ad")));
        // The toolkit starts behind the first frame, not before it.
        host.step();
        EXPECT_EQ(host.webViews().x11Display(), nullptr);
        const auto runUntil = [&](const std::function<bool()>& done, auto limit) {
            const auto end = std::chrono::steady_clock::now() + limit;
            while (!done() && std::chrono::steady_clock::now() < end) {
                host.step();
                std::this_thread::sleep_for(5ms);
            }
            return done();
        };
        // Generous: on a loaded machine the first page, which starts the engine, takes long.
        constexpr auto patience = 90s;
        ASSERT_TRUE(runUntil([&] { return loaded; }, patience));
        EXPECT_NE(host.webViews().x11Display(), nullptr);

        int wx = 0, wy = 0;
        SDL_GetWindowPosition(host.window().window(), &wx, &wy);
        const Letterbox lb = host.window().letterbox();
        const auto click = [&](double sx, double sy) {
            XTestFakeMotionEvent(x, -1, wx + lb.x + int(sx * lb.scale),
                                 wy + lb.y + int(sy * lb.scale), 0);
            XTestFakeButtonEvent(x, 1, True, 0);
            XTestFakeButtonEvent(x, 1, False, 0);
            XFlush(x);
        };
        for (const auto end = std::chrono::steady_clock::now() + patience;
             taps.empty() && std::chrono::steady_clock::now() < end;) {
            click(320, 910);
            runUntil([&] { return !taps.empty(); }, 1s);
        }
        ASSERT_FALSE(taps.empty()) << "the tap on the ad reached the page";
        EXPECT_TRUE(presses.empty()) << "and not the game";

        click(320, 200);
        ASSERT_TRUE(runUntil([&] { return !presses.empty(); }, patience));
        EXPECT_NEAR(presses[0].first, 320, 3);
        EXPECT_NEAR(presses[0].second, 200, 3);

        // Off the ad and straight into a swipe, quicker than a frame: the press is where the
        // button went down, not where the pointer is when the frame handles it.
        const auto moveTo = [&](double sx, double sy) {
            XTestFakeMotionEvent(x, -1, wx + lb.x + int(sx * lb.scale),
                                 wy + lb.y + int(sy * lb.scale), 0);
        };
        moveTo(320, 910);
        XSync(x, False);
        runUntil([] { return false; }, 200ms);
        moveTo(320, 300);
        XTestFakeButtonEvent(x, 1, True, 0);
        moveTo(320, 360);
        XSync(x, False);
        host.step();
        XTestFakeButtonEvent(x, 1, False, 0);
        XSync(x, False);
        host.step();
        ASSERT_EQ(presses.size(), 2u);
        EXPECT_NEAR(presses[1].first, 320, 3);
        EXPECT_NEAR(presses[1].second, 300, 3);
        view.reset();
    }
    XCloseDisplay(x);
}

}  // namespace
}  // namespace rt
