// The real web view under a private X server: a page's title, an error page, a refused
// connection, a tapped link handed to the browser with the ad left in the view, hiding.
#include "hosts/net/WebKitViews.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "hosts/headless/RecordingBrowser.h"
#include "hosts/sdl/SdlWindow.h"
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

class WebKitViewsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!test::haveXvfb()) return;
        xserver = new test::PrivateXServer;
        if (!xserver->start()) {
            problem = "Xvfb did not start";
            return;
        }
        xserver->useIt();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            problem = std::string("SDL on ") + xserver->display() + ": " + SDL_GetError();
            return;
        }
        window = new SdlWindow("webview test", 640, 960);
        x = XOpenDisplay(xserver->display().c_str());
        if (!window->ok() || !x) {
            problem = "no window on " + xserver->display();
            return;
        }
        ready = true;
    }
    static void TearDownTestSuite() {
        if (x) XCloseDisplay(x);
        delete window;
        SDL_Quit();
        delete xserver;
    }

    void SetUp() override {
        if (!test::haveXvfb()) GTEST_SKIP() << "no Xvfb here";
        ASSERT_TRUE(ready) << problem;
        server.http.Get("/ad", [this](const auto&, auto& res) {
            res.set_content(
                "<html><head><title>Ad Banner One</title></head>"
                "<body style='margin:0;background:#1e90ff'>"
                "<a id=l href='" +
                    server.url("/landing") +
                    "' style='display:block;width:100%;height:100vh'>go</a></body></html>",
                "text/html");
        });
        server.http.Get("/missing", [](const auto&, auto& res) {
            res.status = 404;
            res.set_content("<html><head><title>404 Not Found</title></head></html>", "text/html");
        });
        // Held until the test lets it answer (or ends).
        server.http.Get("/slow", [this](const auto&, auto& res) {
            slowAsked = true;
            const auto end = std::chrono::steady_clock::now() + kPatience;
            while (!slowFree && !server.stopping && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(10ms);
            res.set_content("<title>Slow</title>", "text/html");
            slowAnswered = true;
        });
        server.http.Get("/landing", [](const auto&, auto& res) {
            res.set_content("<title>Landing</title>", "text/html");
        });
        server.start();
        views =
            std::make_unique<WebKitViews>(window->x11Window(), [] { return window->letterbox(); });
        view = views->create();
        view->setHandlers({[this](const WebPageLoaded& p) { loaded = p; },
                           [this](const WebLoadError& e) { error = e; },
                           [this](const WebNavigation& n) {
                               browser.open(n.url);
                               return WebNavigationDecision::Cancel;
                           }});
    }
    void TearDown() override {
        view.reset();
        if (views) views->shutdown();
        views.reset();
    }

    // How long a test waits for what must come. Generous: on a loaded machine the first page
    // (which starts the engine's processes) can take many seconds.
    static constexpr std::chrono::milliseconds kPatience = 90s;

    // Pumps as the host's loop does, and keeps the SDL window's events moving.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            SDL_PumpEvents();
            views->pump();
            if (done()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    void pumpFor(std::chrono::milliseconds ms) {
        pumpUntil([] { return false; }, ms);
    }

    int mapState() {
        XWindowAttributes a{};
        const auto id = WebKitViews::nativeWindow(*view);
        if (!id || !XGetWindowAttributes(x, id, &a)) return -1;
        return a.map_state;
    }
    // The view's window lies over the stage rectangle, mapped through the letterbox.
    bool placedAt(const Box& rect) {
        bool ok = true;
        check(rect, [&](double got, double want) { ok = ok && std::abs(got - want) <= 2; });
        return ok;
    }
    void expectPlacedAt(const Box& rect) {
        check(rect, [](double got, double want) { EXPECT_NEAR(got, want, 2); });
    }
    void check(const Box& rect, const std::function<void(double, double)>& near) {
        const auto id = WebKitViews::nativeWindow(*view);
        Window child = 0, root = 0;
        int ax = 0, ay = 0, wx = 0, wy = 0, rx = 0, ry = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        SDL_GetWindowPosition(window->window(), &wx, &wy);
        XTranslateCoordinates(x, id, DefaultRootWindow(x), 0, 0, &ax, &ay, &child);
        XGetGeometry(x, id, &root, &rx, &ry, &w, &h, &border, &depth);
        const Letterbox lb = window->letterbox();
        near(ax, wx + lb.x + rect.x * lb.scale);
        near(ay, wy + lb.y + rect.y * lb.scale);
        near(w, rect.w * lb.scale);
        near(h, rect.h * lb.scale);
    }
    // The centre of a stage rectangle on the X screen.
    void clickStage(double sx, double sy) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(window->window(), &wx, &wy);
        const Letterbox lb = window->letterbox();
        const int px = wx + lb.x + int(sx * lb.scale), py = wy + lb.y + int(sy * lb.scale);
        XTestFakeMotionEvent(x, -1, px, py, 0);
        XTestFakeButtonEvent(x, 1, True, 0);
        XTestFakeButtonEvent(x, 1, False, 0);
        XFlush(x);
    }

    static inline test::PrivateXServer* xserver = nullptr;
    static inline SdlWindow* window = nullptr;
    static inline Display* x = nullptr;
    static inline bool ready = false;
    static inline std::string problem;

    test::LoopbackServer server;
    std::unique_ptr<WebKitViews> views;
    std::shared_ptr<WebView> view;
    RecordingBrowser browser;
    std::optional<WebPageLoaded> loaded;
    std::optional<WebLoadError> error;
    std::atomic<bool> slowAsked{false}, slowFree{false}, slowAnswered{false};
};

TEST_F(WebKitViewsTest, APageShowsWithItsTitleAndATappedLinkGoesToTheBrowser) {
    ASSERT_TRUE(views->available());
    const Box rect{40, 300, 560, 240};
    view->setViewport(rect);
    view->setAttached(true);
    const std::string ad = server.url("/ad") + "?app_id=56&xram=7";
    ASSERT_TRUE(view->load(ad));
    ASSERT_TRUE(pumpUntil([&] { return loaded || error; }));
    ASSERT_TRUE(loaded) << error->message;
    EXPECT_EQ(loaded->title, "Ad Banner One");
    EXPECT_EQ(loaded->status, 200);
    EXPECT_EQ(view->location(), ad);
    EXPECT_TRUE(pumpUntil([&] { return mapState() == IsViewable; }));

    // The view sits at the stage rectangle, mapped through the letterbox.
    expectPlacedAt(rect);

    // Tapped again each second until the page takes input (a busy machine paints it late).
    for (const auto end = std::chrono::steady_clock::now() + kPatience;
         browser.opened().empty() && std::chrono::steady_clock::now() < end;) {
        clickStage(rect.x + rect.w / 2, rect.y + rect.h / 2);
        pumpUntil([&] { return !browser.opened().empty(); }, 1s);
    }
    ASSERT_FALSE(browser.opened().empty());
    EXPECT_EQ(browser.opened().front(), server.url("/landing"));
    pumpFor(300ms);
    EXPECT_EQ(view->location(), ad) << "the ad stays in the view";
    EXPECT_FALSE(view->loading());

    // Hidden by moving out of sight: unmapped.
    view->setViewport({rect.x, -1000, rect.w, rect.h});
    EXPECT_TRUE(pumpUntil([&] { return mapState() == IsUnmapped; }));
    view->setViewport(rect);
    EXPECT_TRUE(pumpUntil([&] { return mapState() == IsViewable; }));

    // A window of another shape lays the view out again in the new letterbox. (Resized as
    // the player would, from outside: SDL's own resizing keeps a little memory for good.)
    int w0 = 0, h0 = 0;
    SDL_GetWindowSize(window->window(), &w0, &h0);
    const auto resize = [&](int w, int h) {
        XResizeWindow(x, window->x11Window(), unsigned(w), unsigned(h));
        XFlush(x);
    };
    resize(700, 500);
    ASSERT_TRUE(pumpUntil([&] { return window->letterbox().h == 500; }));
    pumpUntil([&] { return placedAt(rect); });
    expectPlacedAt(rect);
    resize(w0, h0);
    pumpUntil([&] { return window->letterbox().h != 500; });
}

TEST_F(WebKitViewsTest, AnErrorPageFinishesWithItsTitleAndARefusedConnectionFails) {
    ASSERT_TRUE(view->load(server.url("/missing")));
    ASSERT_TRUE(pumpUntil([&] { return loaded || error; }));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->status, 404);
    EXPECT_EQ(loaded->title, "404 Not Found");

    loaded.reset();
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/ad";
    ASSERT_TRUE(view->load(refused));
    ASSERT_TRUE(pumpUntil([&] { return loaded || error; }));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, WebLoadErrorKind::Network);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(view->load("javascript:alert(1)"));
    EXPECT_FALSE(view->load("file:///etc/passwd"));
}

TEST_F(WebKitViewsTest, AReplacedLoadReportsNothingAndWithoutADisplayNothingLoads) {
    // A page still on its way when the next reload comes: only the new one reports.
    ASSERT_TRUE(view->load(server.url("/slow")));
    ASSERT_TRUE(pumpUntil([&] { return slowAsked.load(); }));
    ASSERT_TRUE(view->load(server.url("/ad")));
    ASSERT_TRUE(pumpUntil([&] { return loaded || error; }));
    ASSERT_TRUE(loaded) << error->message;
    EXPECT_EQ(loaded->title, "Ad Banner One");
    loaded.reset();
    slowFree = true;
    ASSERT_TRUE(pumpUntil([&] { return slowAnswered.load(); }));
    pumpFor(500ms);  // past the slow page's answer
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(error);

    WebKitViews none(0, [] { return window->letterbox(); });
    EXPECT_FALSE(none.available());
    EXPECT_FALSE(none.create()->load(server.url("/ad")));

    // Asked for and stopped before the toolkit was up: nothing loads, nothing is reported,
    // and the toolkit is not started for it.
    WebKitViews later(window->x11Window(), [] { return window->letterbox(); });
    auto quiet = later.create();
    bool heard = false;
    quiet->setHandlers({[&](const WebPageLoaded&) { heard = true; },
                        [&](const WebLoadError&) { heard = true; }, nullptr});
    ASSERT_TRUE(quiet->load(server.url("/landing")));
    EXPECT_TRUE(quiet->loading());
    quiet->stopLoading();
    EXPECT_FALSE(quiet->loading());
    for (int i = 0; i < 20; ++i) later.pump();
    EXPECT_FALSE(heard);
    EXPECT_EQ(later.x11Display(), nullptr);
    later.shutdown();
}

}  // namespace
}  // namespace rt
