// Presses by real pointer events (the X server's test extension, as xdotool sends them) on
// the desktop host with the web views on, under an X server of the test's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hosts/desktop/DesktopHost.h"
#include "hosts/net/WebKitViews.h"
#include "hosts/sdl/SdlWindow.h"
#include "runtime/app/Application.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"
#include "tests/hosts/net/PrivateXServer.h"

// Last: Xlib's macros (None, Status, Bool) would break the headers above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace rt {
namespace {

// Bare ground over the whole stage and one member on it, walking right a few units a frame
// as the game's people do; every press and move is logged with the node it hit.
class RealPointerTest : public ::testing::TestWithParam<double> {
  protected:
    void SetUp() override {
        if (!test::haveXvfb()) GTEST_SKIP() << "no Xvfb here";
        ASSERT_TRUE(xserver.start());
        xserver.useIt();
        x = XOpenDisplay(xserver.display().c_str());
        ASSERT_TRUE(x);
        host = std::make_unique<DesktopHost>("Ravun pointer test");
        ASSERT_TRUE(host->webViews().available()) << "the mend for ads is on with web views";
        // The window a little smaller than the stage, as on a short screen.
        const double scale = GetParam();
        SDL_SetWindowSize(host->window().window(), int(std::lround(640 * scale)),
                          int(std::lround(960 * scale)));
        for (int i = 0; i < 5; ++i) host->step();
        Application& app = host->app();
        ground = app.root().addChild(std::make_shared<Rect>(640, 960, 0x88aa55));
        member = app.root().addChild(std::make_shared<Rect>(40, 80, 0x884422));
        member->x = 300;
        member->y = 400;
        for (Node* n : {ground.get(), member.get()}) {
            const std::string name = n == member.get() ? "member" : "ground";
            n->addEventListener(EventType::Press, [this, name](PointerEvent& e) {
                if (e.target == e.currentTarget) log += name + " pressed; ";
                pressedAt = {e.stageX, e.stageY};
            });
        }
        app.stage().addEventListener(EventType::Move, [this](PointerEvent&) { ++moves; });
    }
    void TearDown() override {
        ground.reset();
        member.reset();
        host.reset();
        if (x) XCloseDisplay(x);
    }

    // The pointer to a stage point, through the window's place and its letterbox.
    void moveTo(double sx, double sy) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(host->window().window(), &wx, &wy);
        const Letterbox lb = host->window().letterbox();
        XTestFakeMotionEvent(x, -1, wx + lb.x + int(std::lround(sx * lb.scale)),
                             wy + lb.y + int(std::lround(sy * lb.scale)), 0);
    }
    void button(bool down) { XTestFakeButtonEvent(x, 1, down, 0); }
    // Everything sent so far reaches the game's queue, then one pass of the loop; the
    // member walks on between frames.
    void frame() {
        XSync(x, False);
        host->step();
        member->x += 4;
    }

    test::PrivateXServer xserver;
    Display* x = nullptr;
    std::unique_ptr<DesktopHost> host;
    std::shared_ptr<Node> ground, member;
    std::string log;
    std::pair<double, double> pressedAt;
    int moves = 0;
};

TEST_P(RealPointerTest, AQuickSwipeBesideAMemberPressesTheGroundWhereItStarted) {
    moveTo(250, 440);  // bare ground, left of the member
    frame();
    button(true);
    // The pointer crosses the member before the frame handles the press.
    for (double sx = 260; sx <= 320; sx += 20) moveTo(sx, 440);
    frame();
    for (double sx = 340; sx <= 500; sx += 40) moveTo(sx, 440);
    button(false);
    frame();
    EXPECT_EQ(log, "ground pressed; ");
    EXPECT_NEAR(pressedAt.first, 250, 2);
    EXPECT_NEAR(pressedAt.second, 440, 2);
    EXPECT_GT(moves, 0);
}

TEST_P(RealPointerTest, APressHeldOnAWalkingMemberThenDraggedPressesTheMember) {
    frame();
    moveTo(member->x + 20, 440);
    button(true);
    moveTo(member->x + 90, 440);  // off at once, before the frame
    frame();
    for (int i = 0; i < 4; ++i) frame();  // held while it walks on
    for (double sy = 460; sy <= 600; sy += 20) {
        moveTo(500, sy);
        frame();
    }
    button(false);
    frame();
    EXPECT_EQ(log, "member pressed; ");
    EXPECT_GE(moves, 8) << "the drag went on after the press";
}

// A window manager that focuses on click gives the window the focus as the button goes down,
// just before the press reaches the game: the click that brings the game back is a tap too.
TEST_P(RealPointerTest, TheClickThatGivesTheWindowTheFocusPresses) {
    SDL_Window* window = host->window().window();
    const auto focused = [window] { return SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS; };
    // Another program's window has the focus.
    const ::Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 8, 8, 0, 0, 0);
    XMapWindow(x, other);
    XSync(x, False);
    XSetInputFocus(x, other, RevertToParent, CurrentTime);
    moveTo(250, 440);
    for (int i = 0; i < 100 && focused(); ++i) frame();
    ASSERT_FALSE(focused());
    // The click: the focus first, then the press, in one go.
    XSetInputFocus(x, host->window().x11Window(), RevertToParent, CurrentTime);
    button(true);
    frame();
    button(false);
    frame();
    EXPECT_TRUE(focused());
    EXPECT_EQ(log, "ground pressed; ");
    EXPECT_NEAR(pressedAt.first, 250, 2);
    EXPECT_NEAR(pressedAt.second, 440, 2);
}

// The scales at which the fault was seen.
INSTANTIATE_TEST_SUITE_P(WindowScales, RealPointerTest, ::testing::Values(0.97, 0.91));

}  // namespace
}  // namespace rt
