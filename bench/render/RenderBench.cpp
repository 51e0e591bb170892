// Start-up to the first presented frame with every picture of the asset library loaded
// (and the peak memory), and the drawing cost of the display tree against bare SDL calls.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "hosts/desktop/DesktopHost.h"
#include "hosts/sdl/SdlRenderer.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Text.h"

namespace {

std::shared_ptr<rt::Image> makeImage(int w, int h, std::uint32_t seed, bool alpha) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = std::uint8_t(x * 255 / w + seed * 40);
            p[1] = std::uint8_t(y * 255 / h + seed * 90);
            p[2] = std::uint8_t(seed * 70);
            // A soft round sprite: opaque in the middle, fading at the edge.
            const int dx = x - w / 2, dy = y - h / 2, r2 = dx * dx + dy * dy;
            p[3] = !alpha ? 255 : r2 < (w * w) / 9 ? 255 : r2 < (w * w) / 4 ? 128 : 0;
        }
    return std::make_shared<rt::Image>(w, h, std::move(px), 1.0);
}

// The frame both sides draw: a full-stage background, 300 sprites of 100 x 100 with alpha
// and 40 text fields.
struct Scene {
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<rt::SdlRenderer> renderer;
    std::unique_ptr<rt::Application> app;
    std::shared_ptr<rt::Image> background;
    std::vector<std::shared_ptr<rt::Image>> sprites;
    struct Placed {
        SDL_Texture* texture;
        SDL_FRect dst;
    };
    std::vector<Placed> bare;

    Scene() {
        canvas = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(canvas);
        renderer = std::make_unique<rt::SdlRenderer>(sdl);
        app = std::make_unique<rt::Application>();
        app->ports().text = std::make_shared<rt::SdlTextRasterizer>();
        background = makeImage(640, 960, 0, false);
        for (std::uint32_t i = 0; i < 10; ++i) sprites.push_back(makeImage(100, 100, i + 1, true));

        rt::Node& root = app->root();
        root.addChild(std::make_shared<rt::Picture>(background));
        std::mt19937 rng(7);
        for (int i = 0; i < 300; ++i) {
            auto p = std::make_shared<rt::Picture>(sprites[i % sprites.size()]);
            p->x = double(rng() % 560);
            p->y = double(rng() % 880);
            root.addChild(p);
        }
        for (int i = 0; i < 40; ++i) {
            rt::TextStyle style;
            style.size = 22;
            style.color = 0x203040;
            auto t =
                std::make_shared<rt::Text>("発展力 " + std::to_string(i * 1234), style, 300, 30);
            t->x = 20 + (i % 2) * 320;
            t->y = 20 + (i / 2) * 46;
            root.addChild(t);
        }
        // One tree frame makes every texture; the bare side then draws the same ones.
        drawTree();
        addBare(*background, 0, 0);
        for (const auto& n : root.children()) {
            if (n->kind() == rt::NodeKind::Picture) {
                auto& p = static_cast<rt::Picture&>(*n);
                if (p.image() != background) addBare(*p.image(), n->x, n->y);
            } else if (n->kind() == rt::NodeKind::Text) {
                auto& t = static_cast<rt::Text&>(*n);
                addBare(*t.rendered().image, n->x, n->y);
            }
        }
    }
    ~Scene() {
        app.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(canvas);
    }
    void addBare(const rt::Image& image, double x, double y) {
        bare.push_back({renderer->texture(image),
                        {float(x), float(y), float(image.width()), float(image.height())}});
    }
    void drawTree() {
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
        SDL_RenderClear(sdl);
        renderer->draw(app->stage(), rt::Matrix{});
        SDL_RenderPresent(sdl);
    }
    void drawBare() {
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
        SDL_RenderClear(sdl);
        for (const Placed& p : bare) {
            SDL_SetTextureColorMod(p.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(p.texture, 255);
            SDL_RenderCopyF(sdl, p.texture, nullptr, &p.dst);
        }
        SDL_RenderPresent(sdl);
    }
};

// From nothing to the first presented frame: SDL, the window, the application and its ports,
// every picture of the asset library loaded and drawn once (which makes its texture).
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        rt::DesktopHost host("Ravun bench");
        auto& assets = *host.app().ports().assets;
        const auto names = assets.names(rt::AssetLibrary::Kind::Picture);
        for (const auto& n : names) host.app().root().addChild(assets.makePicture(n));
        host.run([&] { host.app().exit(0); });
        state.counters["pictures"] = double(names.size());
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_rss_MiB"] = double(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FrameDisplayTree(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.drawTree();
}
BENCHMARK(BM_FrameDisplayTree)->Unit(benchmark::kMillisecond);

void BM_FrameBareSdl(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.drawBare();
}
BENCHMARK(BM_FrameBareSdl)->Unit(benchmark::kMillisecond);

// Both in turn within one run, so that the shared machine's noise hits both alike.
void BM_FrameRatio(benchmark::State& state) {
    Scene scene;
    using Clock = std::chrono::steady_clock;
    Clock::duration tree{}, bare{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.drawTree();
        auto t1 = Clock::now();
        scene.drawBare();
        tree += t1 - t0;
        bare += Clock::now() - t1;
    }
    state.counters["tree_ms"] =
        std::chrono::duration<double, std::milli>(tree).count() / double(state.iterations());
    state.counters["bare_ms"] =
        std::chrono::duration<double, std::milli>(bare).count() / double(state.iterations());
    state.counters["ratio"] = double(tree.count()) / double(std::max<Clock::rep>(1, bare.count()));
}
BENCHMARK(BM_FrameRatio)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Benchmarks run without a screen or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
