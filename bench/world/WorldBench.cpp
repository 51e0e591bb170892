// The field world at development level 50, every field open and every member on the map.
//   BM_WorldStep: one world step (the map and every member, then the sky), no drawing.
//   BM_WorldFrame: the stage and its clips advanced one frame as the game runs it.
//   BM_WorldDrawTree / BM_WorldDrawBareSdl: one 640 x 960 frame through the display tree's
//   software renderer, and the same pictures drawn by a flat list of bare SDL calls;
//   BM_WorldDrawRatio draws both in turns and reports their ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/MyUtil.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/sdl/SdlRenderer.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"
#include "save/Value.h"
#include "tests/world/WorldStandIns.h"
#include "world/StageParts.h"
#include "world/mapField.h"

namespace {

using namespace ravu;

struct World : test::WorldRig {
    rt::Subscription frame;

    World() {
        setDevelopmentLevel(50);
        for (auto key : {keys::FoodKaihouArray, keys::GoodsKaihouArray, keys::MechaKaihouArray,
                         keys::BookKaihouArray})
            app->so->data.set(key, Value::array(13, 1));
        MyUtil::seed(50);
        build();
        stage->_gestureZoom(0.3);  // the whole world on the screen
    }
    ~World() { frame.reset(); }
    int members() const {
        int n = 0;
        for (int f = 1; f <= 9; ++f) n += stage->fields->HUM_NUM_ARRAY[f];
        return n;
    }
};

void BM_WorldStep(benchmark::State& state) {
    World w;
    for (int i = 0; i < 200; ++i) w.stage->play_loop();  // into the day's activities
    for (auto _ : state) w.stage->play_loop();
    state.counters["members"] = w.members();
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

void BM_WorldFrame(benchmark::State& state) {
    World w;
    w.frame = w.host->stage().listenEnterFrame([&w] { w.stage->play_loop(); });
    w.host->stepFrames(200);
    for (auto _ : state) w.host->stepFrames(1);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

// A software canvas of the stage's size, and the draw list of the world as it stands.
struct Canvas {
    World world;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<rt::SdlRenderer> renderer;
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_RendererFlip flip;
        Uint8 alpha;
    };
    std::vector<Copy> bare;

    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<rt::SdlRenderer>(sdl);
        for (int i = 0; i < 200; ++i) world.stage->play_loop();
        world.host->stepFrames(1);
        drawTree();  // makes every texture
        collect(world.host->stage(), rt::Matrix{}, 1);
    }
    ~Canvas() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // The same pictures, places, mirrors and opacities the tree draws, as a flat list.
    void collect(const rt::Node& node, const rt::Matrix& parent, double alpha) {
        if (!node.visible) return;
        alpha *= node.alpha;
        if (!(alpha > 0)) return;
        const rt::Matrix m = parent * node.localMatrix();
        if (node.kind() == rt::NodeKind::Picture) {
            const auto& p = static_cast<const rt::Picture&>(node);
            const rt::Image& image = *p.image();
            const rt::Box source = p.source(), local = *p.contentBounds();
            const double x0 = std::max(source.x, 0.0), y0 = std::max(source.y, 0.0);
            const double x1 = std::min(source.right(), image.width());
            const double y1 = std::min(source.bottom(), image.height());
            const double kx = local.w / source.w, ky = local.h / source.h;
            const double px = local.x + (x0 - source.x) * kx, py = local.y + (y0 - source.y) * ky;
            double dx = m.a * px + m.tx, dy = m.d * py + m.ty;
            double dw = m.a * (x1 - x0) * kx, dh = m.d * (y1 - y0) * ky;
            int flip = SDL_FLIP_NONE;
            if (dw < 0) dx += dw, dw = -dw, flip |= SDL_FLIP_HORIZONTAL;
            if (dh < 0) dy += dh, dh = -dh, flip |= SDL_FLIP_VERTICAL;
            const double s = image.scale();
            bare.push_back({renderer->texture(image),
                            {int(std::lround(x0 * s)), int(std::lround(y0 * s)),
                             int(std::lround((x1 - x0) * s)), int(std::lround((y1 - y0) * s))},
                            {float(dx), float(dy), float(dw), float(dh)},
                            static_cast<SDL_RendererFlip>(flip),
                            Uint8(std::lround(alpha * 255))});
        }
        for (const auto& c : node.children()) collect(*c, m, alpha);
    }
    void drawTree() {
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
        SDL_RenderClear(sdl);
        renderer->draw(world.host->stage(), rt::Matrix{});
        SDL_RenderPresent(sdl);
    }
    void drawBare() {
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (const Copy& c : bare) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, c.alpha);
            if (c.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(sdl, c.texture, &c.src, &c.dst);
            else
                SDL_RenderCopyExF(sdl, c.texture, &c.src, &c.dst, 0, nullptr, c.flip);
        }
        SDL_RenderPresent(sdl);
    }
};

void BM_WorldDrawTree(benchmark::State& state) {
    Canvas canvas;
    for (auto _ : state) canvas.drawTree();
    state.counters["pictures"] = double(canvas.bare.size());
}
BENCHMARK(BM_WorldDrawTree)->Unit(benchmark::kMillisecond);

void BM_WorldDrawBareSdl(benchmark::State& state) {
    Canvas canvas;
    for (auto _ : state) canvas.drawBare();
    state.counters["pictures"] = double(canvas.bare.size());
}
BENCHMARK(BM_WorldDrawBareSdl)->Unit(benchmark::kMillisecond);

// Both drawings in turns, so that a busy machine slows both alike: ratio = tree / bare.
void BM_WorldDrawRatio(benchmark::State& state) {
    Canvas canvas;
    using Clock = std::chrono::steady_clock;
    Clock::duration tree{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        canvas.drawTree();
        const auto t1 = Clock::now();
        canvas.drawBare();
        tree += t1 - t0;
        bare += Clock::now() - t1;
    }
    const double n = double(state.iterations());
    state.counters["tree_ms"] = std::chrono::duration<double, std::milli>(tree).count() / n;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["ratio"] = double(tree.count()) / double(bare.count());
}
BENCHMARK(BM_WorldDrawRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
