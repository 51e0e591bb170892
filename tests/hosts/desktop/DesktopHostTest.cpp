/*
 * Drives a DesktopHost through SDL's event queue and a sleep clock set by the test, and checks
 * what reaches the Application: activate, deactivate and exit notices, pointer and zoom events in
 * stage coordinates, and the exit code. Pushed events wait in the queue until host->step() or
 * host->run() handles them, so each check follows one of those calls. The fixture writes the
 * notices as letters into one string, which shows their order and number together. The asset test
 * stands outside the fixture because it builds a host per case, with an asset folder of its own.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "hosts/desktop/DesktopHost.h"
#include "hosts/sdl/SdlWindow.h"
#include "runtime/app/Application.h"
#include "runtime/app/ManualClock.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"
#include "tests/hosts/HeadlessDrivers.h"

namespace rt {
namespace {

// SDL copies the event into its queue, so the callers may pass locals; the cast is needed only
// because SDL's parameter is not const. The result is 1 when the event was queued, 0 when a filter
// dropped it and negative on failure. A failed ASSERT here leaves this helper, not the test that
// called it.
void push(const SDL_Event& e) {
    ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1);
}

void pushWindow(DesktopHost& host, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = SDL_GetWindowID(host.window().window());
    push(e);
}

// The position is in window coordinates, bars included, not in stage coordinates. The button state
// is derived from the type so that the two cannot disagree.
void pushButton(DesktopHost& host, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(host.window().window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host = std::make_unique<DesktopHost>("Ravun test");
        // The clock is read through the fixture, so a test makes the machine "sleep" by adding to
        // sleepMs before the next step.
        host->setSleepClock([this] { return sleepMs; });
        Application& app = host->app();
        app.addActivateListener([this] { log += "A"; });
        app.addDeactivateListener([this] { log += "D"; });
        app.addExitListener([this] { log += "X"; });
        // Whatever the window system said while the window opened is not under test.
        host->step();
        log.clear();
    }
    std::unique_ptr<DesktopHost> host;
    // One letter for each notice: A for activate, D for deactivate, X for exit.
    std::string log;
    std::int64_t sleepMs = 0;
};

// Losing focus and being minimised both deactivate, but the second finds the application inactive
// already and reports nothing. The same holds for the two events of coming back, so four events
// give two letters.
TEST_F(DesktopHostTest, MinimiseAndFocusDeactivateOnceAndComingBackActivates) {
    pushWindow(*host, SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(*host, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(host->step());
    EXPECT_EQ(log, "D");
    pushWindow(*host, SDL_WINDOWEVENT_RESTORED);
    pushWindow(*host, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(host->step());
    EXPECT_EQ(log, "DA");
}

TEST_F(DesktopHostTest, ASleepWhileActiveCountsAsAnAbsence) {
    // A gap of 40 ms between two steps passes as ordinary, while the 6000 ms below yields a
    // deactivate and an activate within a single step.
    sleepMs += 40;
    host->step();
    sleepMs += 6000;  // the machine slept with the game open
    host->step();
    EXPECT_EQ(log, "DA");
    sleepMs += 40;
    host->step();
    EXPECT_EQ(log, "DA");
    // Time spent deactivated is an absence already reported.
    pushWindow(*host, SDL_WINDOWEVENT_FOCUS_LOST);
    host->step();
    sleepMs += 60000;
    pushWindow(*host, SDL_WINDOWEVENT_FOCUS_GAINED);
    host->step();
    sleepMs += 40;
    host->step();
    EXPECT_EQ(log, "DADA");
    // Focus lost and regained in the first events after a suspend: one absence, not two.
    sleepMs += 60000;
    pushWindow(*host, SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(*host, SDL_WINDOWEVENT_FOCUS_GAINED);
    // Both the long gap and the pair of focus events would explain an absence here. Counting each
    // would add "DADA" to the log instead of "DA".
    host->step();
    EXPECT_EQ(log, "DADADA");
}

// The host notices a sleep only after it has ended, yet the deactivate listener must see the wall
// time of the last step before it. With the present time instead, a game that subtracts the two
// readings would find an absence of 0 rather than 3'600'000 ms.
TEST_F(DesktopHostTest, TheTimeAwayInASleepCountsFromWhenItBegan) {
    auto clock = std::make_shared<ManualClock>();
    Application& app = host->app();
    app.setClock(clock);
    std::vector<std::int64_t> seen;
    app.addDeactivateListener([&] { seen.push_back(app.wallMs()); });
    app.addActivateListener([&] { seen.push_back(app.wallMs()); });
    clock->advance(40);
    sleepMs += 40;
    host->step();
    const std::int64_t asleep = app.wallMs();
    // Both clocks move by the same amount: the sleep clock reveals the gap, and the application's
    // clock supplies the wall time that the listeners read.
    clock->advance(3'600'000);  // an hour with the lid closed
    sleepMs += 3'600'000;
    host->step();
    EXPECT_EQ(seen, (std::vector<std::int64_t>{asleep, asleep + 3'600'000}));
    EXPECT_EQ(app.wallMs(), asleep + 3'600'000) << "the wall clock is its own again";
}

TEST_F(DesktopHostTest, PressesMapToTheStageAndTheBarsHitNothing) {
    // The stage is 640 by 960, so a height of 600 leaves it 400 wide, with 300 on either side as
    // bars. One window pixel is then 1.6 stage units.
    SDL_SetWindowSize(host->window().window(), 1000, 600);
    host->step();
    const Letterbox b = host->window().letterbox();
    ASSERT_EQ(b.h, 600) << "the stage fills the height; bars left and right";
    ASSERT_GT(b.x, 0);
    EXPECT_EQ(host->app().deviceFacts().screenWidth, b.w) << "the game sees the stage's shape";

    std::vector<PointerEvent> seen;
    host->app().stage().addEventListener(EventType::Press,
                                         [&](PointerEvent& e) { seen.push_back(e); });
    host->app().stage().addEventListener(EventType::Release,
                                         [&](PointerEvent& e) { seen.push_back(e); });
    // This is x 150, well inside the bar. The release that follows a press in the bar must stay
    // silent too.
    pushButton(*host, SDL_MOUSEBUTTONDOWN, b.x / 2, 300);  // in the left bar
    pushButton(*host, SDL_MOUSEBUTTONUP, b.x / 2, 300);
    host->step();
    EXPECT_TRUE(seen.empty());

    // The middle of the stage is window point (500, 300), which maps to (320, 480). The release at
    // x 710 lies 410 right of the stage's left edge and maps to 656, beyond the width of 640.
    pushButton(*host, SDL_MOUSEBUTTONDOWN, b.x + b.w / 2, 300);
    pushButton(*host, SDL_MOUSEBUTTONUP, b.x + b.w + 10, 300);  // released in the right bar
    host->step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, EventType::Press);
    EXPECT_NEAR(seen[0].stageX, 320, 1);
    EXPECT_NEAR(seen[0].stageY, 480, 1);
    EXPECT_EQ(seen[1].type, EventType::Release) << "a drag ends even outside the stage";
    EXPECT_GT(seen[1].stageX, 640);
}

TEST_F(DesktopHostTest, TheWheelZoomsUnderThePointerAndF11GoesFullscreen) {
    std::vector<PointerEvent> zooms;
    host->app().stage().addEventListener(EventType::Zoom,
                                         [&](PointerEvent& e) { zooms.push_back(e); });
    const Letterbox b = host->window().letterbox();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(host->window().window());
    // Each notch is a factor of 1.1: two notches up give 1.1 * 1.1 = 1.21, one notch down gives 1
    // / 1.1. The pointer at a quarter of the width and half the height maps to (160, 480).
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    wheel.wheel.mouseX = b.x + b.w / 4;
    wheel.wheel.mouseY = b.y + b.h / 2;
    push(wheel);
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    push(wheel);
    host->step();
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_NEAR(zooms[0].scaleX, 1.21, 1e-9);
    EXPECT_NEAR(zooms[1].scaleY, 1 / 1.1, 1e-9);
    EXPECT_NEAR(zooms[0].stageX, 160, 2);
    EXPECT_NEAR(zooms[0].stageY, 480, 2);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(host->window().window());
    key.key.keysym.sym = SDLK_F11;
    push(key);
    host->step();
    EXPECT_TRUE(host->window().fullscreen());
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    push(key);
    host->step();
    EXPECT_FALSE(host->window().fullscreen()) << "Alt+Enter toggles back";
}

// The quit event is queued before run() begins, and the start callback must still run once. The
// exit code comes from the listener added here, which calls exit(3) while the notice is being
// given.
TEST_F(DesktopHostTest, ClosingNotifiesExitAndEndsWithTheGamesCode) {
    host->app().addExitListener([&] { host->app().exit(3); });
    int started = 0;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(host->run([&] { ++started; }), 3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(log, "X");
}

// A broken asset met while starting ends the run with its message, not a crash: also a
// picture that the first frame did not show, decoded behind it.
TEST(DesktopHostAssets, ABrokenAssetStopsStartUpWithItsMessage) {
    namespace fs = std::filesystem;
    const char* old = std::getenv("RAVU_ASSET_DIR");
    // Copied into a string because the setenv() below may invalidate the pointer that getenv()
    // returned.
    const std::string saved = old ? old : "";
    const fs::path dir = fs::temp_directory_path() / ("ravu_desk_" + std::to_string(::getpid()));
    fs::create_directories(dir / "layouts");
    fs::create_directories(dir / "art");
    // The misspelt "aplha" is intended: it is the unknown property that the message must name. The
    // unnamed stream closes at the end of the statement, so the text is on disk before a host
    // reads it.
    std::ofstream(dir / "layouts/HomeScene.json")
        << R"({"children": [{"kind": "picture", "name": "logo", "picture": "title_logo",
                             "aplha": 0.5}]})";
    // A real picture of the game whose end is lost.
    const fs::path logo = fs::path(saved) / "art/title_logo@1x.png";
    ASSERT_TRUE(fs::exists(logo)) << "the game's assets are not built";
    fs::copy_file(logo, dir / "art/cut@1x.png", fs::copy_options::overwrite_existing);
    // Half of the file keeps the PNG's opening bytes, so it still starts like a picture and fails
    // for want of its end.
    fs::resize_file(dir / "art/cut@1x.png", fs::file_size(logo) / 2);
    struct Case {
        const char* what;
        std::function<void(DesktopHost&)> start;
        std::string message;
    };
    const Case cases[] = {
        {"a malformed layout",
         [](DesktopHost& h) { h.app().ports().assets->makeLayout("HomeScene"); },
         R"(layouts/HomeScene.json: element "logo": unknown property "aplha")"},
        {"a picture that breaks off",
         [](DesktopHost& h) { h.app().ports().assets->picture("cut"); },
         "art/cut@1x.png: cannot be read as a PNG"},
    };
    ::setenv("RAVU_ASSET_DIR", dir.string().c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int code = 0;
        testing::internal::CaptureStderr();
        {
            DesktopHost host("Ravun test");
            code = host.run([&] {
                c.start(host);
                // Were the asset let through, the run would end here, with 0.
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            });
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    ::setenv("RAVU_ASSET_DIR", saved.c_str(), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
