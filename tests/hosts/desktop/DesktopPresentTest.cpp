// What the desktop window shows: after frames that present only what changed, the window
// holds exactly what a whole present of the same stage gives, bars and scaling included.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "hosts/desktop/DesktopHost.h"
#include "hosts/sdl/SdlWindow.h"
#include "runtime/app/Application.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"
#include "tests/hosts/HeadlessDrivers.h"

namespace rt {
namespace {

std::vector<std::uint8_t> windowPixels(DesktopHost& host) {
    SDL_Surface* s = SDL_GetWindowSurface(host.window().window());
    std::vector<std::uint8_t> px;
    if (!s) return px;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
        px.insert(px.end(), row, row + std::size_t(s->w) * 4);
    }
    return px;
}

// Steps the host until one more frame has run (and been drawn).
void nextFrame(DesktopHost& host) {
    const auto before = host.app().framesRun();
    for (int k = 0; k < 500 && host.app().framesRun() == before; ++k) {
        host.step();
        SDL_Delay(1);
    }
}

void expose(DesktopHost& host) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = SDL_GetWindowID(host.window().window());
    SDL_PushEvent(&e);
    host.step();
}

// Window sizes that scale the stage down, up a little (one picture scale) and not at all.
class DesktopPresent : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DesktopPresent, ChangedAreasLeaveTheWindowAsAWholePresentWould) {
    DesktopHost host("Ravun test");
    ASSERT_TRUE(host.window().software());
    if (GetParam().first)
        SDL_SetWindowSize(host.window().window(), GetParam().first, GetParam().second);
    expose(host);
    Node& root = host.app().root();
    root.addChild(std::make_shared<Rect>(640, 960, 0x336699));
    auto a = root.addChild(std::make_shared<Rect>(40, 40, 0xff0000));
    auto b = root.addChild(std::make_shared<Rect>(30, 60, 0x00ff00, 0.5));
    a->x = 100, a->y = 100, b->x = 300, b->y = 500;
    host.step();
    for (int k = 0; k < 12; ++k) {
        a->x += 7.3;
        b->y -= 5.1;
        b->alpha = 1 - k / 20.0;
        if (k == 6) a->visible = false;
        nextFrame(host);
    }
    const auto partial = windowPixels(host);
    ASSERT_FALSE(partial.empty());

    expose(host);
    EXPECT_TRUE(partial == windowPixels(host));
}

INSTANTIATE_TEST_SUITE_P(Windows, DesktopPresent,
                         ::testing::Values(std::pair{0, 0}, std::pair{760, 1140},
                                           std::pair{700, 960}));

}  // namespace
}  // namespace rt
