// The field world at development level 50, every field open and every member on the map.
//   BM_WorldStep: one world step (the map and every member, then the sky), no drawing.
//   BM_WorldFrame: the stage and its clips advanced one frame as the game runs it.
//   BM_WorldDrawTree / BM_WorldDrawBareSdl: one 640 x 960 frame through the display tree's
//   software renderer, and the same draw list made of bare SDL calls;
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

#include "bench/render/BareCanvas.h"
#include "common/MyUtil.h"
#include "hosts/headless/HeadlessHost.h"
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

// The world as it stands after its first steps, on a canvas of the stage's size.
struct WorldCanvas {
    World world;
    std::unique_ptr<bench::Canvas> canvas;

    WorldCanvas() {
        for (int i = 0; i < 200; ++i) world.stage->play_loop();
        world.host->stepFrames(1);
        canvas = std::make_unique<bench::Canvas>(world.host->stage());
    }
    void drawTree() { canvas->drawTree(world.host->stage()); }
    void drawBare() { canvas->drawBare(); }
    std::size_t draws() const { return canvas->bare.size(); }
};

void BM_WorldDrawTree(benchmark::State& state) {
    WorldCanvas canvas;
    for (auto _ : state) canvas.drawTree();
    state.counters["draws"] = double(canvas.draws());
}
BENCHMARK(BM_WorldDrawTree)->Unit(benchmark::kMillisecond);

void BM_WorldDrawBareSdl(benchmark::State& state) {
    WorldCanvas canvas;
    for (auto _ : state) canvas.drawBare();
    state.counters["draws"] = double(canvas.draws());
}
BENCHMARK(BM_WorldDrawBareSdl)->Unit(benchmark::kMillisecond);

// Both drawings in turns, so that a busy machine slows both alike: ratio = tree / bare.
void BM_WorldDrawRatio(benchmark::State& state) {
    WorldCanvas canvas;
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
