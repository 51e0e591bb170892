// What the frame loop pays for the web views while they sit idle: the footer, the rectangle
// and the interstitial's two slots loaded from the stand-in server (one of them out of
// sight), then one pump per frame. Needs an X display (xvfb-run -a bench_webview_pump).
// --hold SECONDS keeps the window up before measuring, for a look or a memory reading.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "hosts/net/WebKitViews.h"
#include "hosts/sdl/SdlWindow.h"
#include "tools/devserver/DevServer.h"

namespace {

struct Scene {
    std::unique_ptr<rt::SdlWindow> window;
    std::unique_ptr<rt::WebKitViews> views;
    std::vector<std::shared_ptr<rt::WebView>> shown;
    ravu::DevServer server;
    bool ok = false;

    bool start() {
        setenv("SDL_VIDEODRIVER", "x11", 0);
        if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        window = std::make_unique<rt::SdlWindow>("Ravun web view bench", 640, 960);
        if (!window->ok()) return false;
        rt::SdlWindow* w = window.get();
        views = std::make_unique<rt::WebKitViews>(w->x11Window(), [w] { return w->letterbox(); });
        if (!views->available() || server.start() < 0) return false;
        const std::string base = "http://" + server.host();
        struct Slot {
            const char* path;
            rt::Box rect;
        } slots[] = {
            {"/ad/ravu/ravu_fotter.php?app_id=56&v_no=2.0.0&airVer=1&xram=3", {0, 860, 640, 100}},
            {"/ad/ravu/ravu_600_500.php?app_id=56&icon_no=1&v_no=2.0.0&airVer=1&xram=1",
             {20, 250, 600, 500}},
            {"/ad/ravu/ravu_600_500.php?app_id=56&v_no=2.0.0&airVer=1&xram=2",
             {20, -1000, 600, 500}},
            {"/app_cm/300x250_disp_ver2.php?app_id=56&v_no=2.0.0&airVer=1&xram=4",
             {80, -1000, 480, 400}},
        };
        int loaded = 0;
        for (const Slot& s : slots) {
            auto v = views->create();
            v->setHandlers({[&](const rt::WebPageLoaded&) { ++loaded; },
                            [&](const rt::WebLoadError& e) {
                                std::fprintf(stderr, "load failed: %s\n", e.message.c_str());
                            },
                            nullptr});
            v->setViewport(s.rect);
            v->setAttached(true);
            v->load(base + s.path);
            shown.push_back(v);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (loaded < int(std::size(slots)) && std::chrono::steady_clock::now() < end) {
            SDL_PumpEvents();
            views->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return loaded == int(std::size(slots));
    }
    void idle(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            SDL_PumpEvents();
            views->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    }
    ~Scene() {
        shown.clear();
        if (views) views->shutdown();
        views.reset();
        window.reset();
        SDL_Quit();
    }
};

Scene* scene = nullptr;

void BM_PumpIdleViews(benchmark::State& state) {
    if (!scene->ok) {
        state.SkipWithError("no X display or the pages did not load");
        return;
    }
    for (auto _ : state) scene->views->pump();
}
BENCHMARK(BM_PumpIdleViews)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// One pump per frame of 24 a second, as the game runs it: what piled up in between (the
// pages' timers, the compositor's messages) is handled in the pump that is timed.
void BM_PumpIdleViewsEachFrame(benchmark::State& state) {
    if (!scene->ok) {
        state.SkipWithError("no X display or the pages did not load");
        return;
    }
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::microseconds(41'667));
        SDL_PumpEvents();
        const auto t0 = std::chrono::steady_clock::now();
        scene->views->pump();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_PumpIdleViewsEachFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(240);

}  // namespace

int main(int argc, char** argv) {
    double hold = 1;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) {
            hold = std::atof(argv[++i]);
        } else {
            args.push_back(argv[i]);
        }
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    Scene s;
    s.ok = s.start();
    if (s.ok) s.idle(hold);
    scene = &s;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
