// Entering the field at level 50 (every field open, all scenery and members): from toRavun()
// to the first frame on which the scene has started. Goal: under 100 ms.
//
// The field at level 50 drawn on a 2x window as the desktop draws it (SDL's software renderer,
// repainting what changed) while the map pans across the fields, at zoom 1 and at the top
// zoom 3: the mean and the worst frame (after the first second), and the memory the zoom's
// sharper pictures hold. Run each alone for its own peak memory (--benchmark_filter=.../30).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include <filesystem>
#include <memory>
#include <string>

#include "data/Tables.h"
#include "field_scene/RavunScene.h"
#include "hosts/files/FolderAssetSource.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/sdl/SdlRenderer.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"
#include "shell/Main.h"
#include "world/StageParts.h"
#include "world/mapField.h"

namespace {

using namespace ravu;

// The game at level 50 in a fresh data folder, its pictures at this scale.
template <typename Body>
void atLevel50(benchmark::State& state, int pictureScale, Body body) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ravu-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        rt::HeadlessHost host;
        host.ports().assets = std::make_shared<rt::AssetLibrary>(
            rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()), pictureScale);
        host.ports().files = rt::PosixFolder::create(pattern);
        host.ports().stores = std::make_shared<rt::SqliteStores>(pattern);
        MyFileObject::resetProcess();
        MyFileObject::useStorage(host.ports().files, host.ports().stores);
        {
            auto so = MyFileObject::getLocal("ravu");
            const FieldRow& row = Tables().fldLvArray.at(50);
            so->data.set(keys::growLv, 50);
            so->data.set(keys::endingPlayFlg, 1);
            so->data.set(keys::shokaiKidou, 2);
            so->data.set(keys::fieldLvArray, Value(Array(row.begin(), row.end())));
            so->flush();
            MyFileObject::resetProcess();
            MyFileObject::useStorage(host.ports().files, host.ports().stores);
        }
        Main main(host.app());
        host.stepFrames(30);
        body(host, main);
    }
    MyFileObject::resetProcess();
    MyFileObject::useStorage(nullptr, nullptr);
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}

void BM_EnterFieldAtLevel50(benchmark::State& state) {
    atLevel50(state, 1, [&](rt::HeadlessHost& host, Main& main) {
        for (auto _ : state) {
            // Held until the new scene is in, so that it cannot take the old one's address.
            std::shared_ptr<RavunScene> old = main.ravunScene;
            main.toRavun();
            int frames = 0;
            auto started = [&] {
                return main.ravunScene && main.ravunScene != old &&
                       main.ravunScene->loopStartFlg == 1;
            };
            while (!started() && frames < 200) {
                host.stepFrames(1);
                ++frames;
            }
            if (frames >= 200) state.SkipWithError("the field never started");
        }
    });
}
BENCHMARK(BM_EnterFieldAtLevel50)->Unit(benchmark::kMillisecond);

// Arg: the zoom times 10. Each iteration is one frame: a step of the game, a pan of 4 map
// units, and the stage drawn.
void BM_PanTheFieldOn2xWindow(benchmark::State& state) {
    atLevel50(state, 2, [&](rt::HeadlessHost& host, Main& main) {
        host.tap("HomeScene._touch");
        for (int k = 0; k < 200 && !(main.ravunScene && main.ravunScene->loopStartFlg == 1); ++k)
            host.stepFrames(1);
        if (!main.ravunScene) return state.SkipWithError("the field never started");
        StageParts& parts = *main.ravunScene->stageParts;
        parts._gestureZoom(double(state.range(0)) / 10);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        {
            rt::SdlRenderer renderer(sdl);
            renderer.setReleasePixels(true);  // as the desktop: pictures live once, as textures
            using Clock = std::chrono::steady_clock;
            double worst = 0, total = 0;
            long long heldMax = 0;
            int frame = 0;
            for (auto _ : state) {
                const auto t0 = Clock::now();
                host.stepFrames(1);
                // Back and forth across the map, 200 frames each way.
                const double dx = (frame++ / 200) % 2 ? -4 : 4;
                parts.fields->_move(dx, dx / 2);
                renderer.drawStage(host.stage(), 2);
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                // The first frames make every texture of the screen.
                if (frame > 24) worst = std::max(worst, ms);
                total += ms;
                heldMax = std::max(heldMax, renderer.pictures().bytes());
            }
            state.counters["mean_ms"] = total / double(state.iterations());
            state.counters["worst_ms"] = worst;
            state.counters["sharper_MiB_max"] = double(heldMax) / (1 << 20);
            state.counters["sharper_MiB_end"] = double(renderer.pictures().bytes()) / (1 << 20);
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        state.counters["peak_rss_MiB"] = double(ru.ru_maxrss) / 1024.0;
    });
}
BENCHMARK(BM_PanTheFieldOn2xWindow)
    ->Arg(10)
    ->Arg(30)
    ->Iterations(800)
    ->Unit(benchmark::kMillisecond);

}  // namespace
