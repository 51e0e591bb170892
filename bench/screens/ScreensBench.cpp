// The real screens at their busiest moment, each frame drawn by the display tree's software
// renderer at 640 x 960 and, in turns, the same draw list drawn with bare SDL calls; the
// counter `ratio` is tree / bare (goal: at most 1.3). Then two seconds of play from there,
// drawn as the desktop draws, repainting only what changed: `damaged_ms` per frame, the share
// of the stage's pixels repainted and `damaged_to_full`, a frame's cost against a full repaint.
//   BM_Title: the title screen after its start, the full-screen wall's cover over it.
//   BM_FieldReaction: the field at level 50, every item at rank 3, the reaction pop-up
//   sliding in.
//   BM_WhiteOut: the month's end at level 50, the white-out listing the day's four items.
//   BM_ZukanZoom: the encyclopedia at level 50, a rank-3 reaction zooming up out of its
//   thumbnail over the page of items.
//   BM_Diary: the diary's first page at level 50, nine thumbnails with their levels.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/render/BareCanvas.h"
#include "field_scene/ItemReaction.h"
#include "field_scene/MonthCycle.h"
#include "field_scene/RavunScene.h"
#include "hosts/sdl/SdlRenderer.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "modern_scene/ModernScene.h"
#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Text.h"
#include "save/MyFileObject.h"
#include "save/Record.h"
#include "tools/checks/Player.h"

namespace {

using namespace ravu;
using bench::Canvas;

enum class Moment { Title, FieldReaction, WhiteOut, ZukanZoom, Diary };

// The game brought to one moment, with real text.
struct Screen {
    GameRig rig;
    const Tables tables;
    std::unique_ptr<Player> player;

    explicit Screen(Moment moment) {
        rig.onNewHost([](rt::HeadlessHost& h) {
            h.ports().text = std::make_shared<rt::SdlTextRasterizer>();
        });
        if (moment != Moment::Title) storeLevelFifty(moment == Moment::WhiteOut ? 1 : 4);
        rig.startProcess();
        player = std::make_unique<Player>(rig, Player::Options{});
        if (moment == Moment::Title) {
            for (int k = 0; k < 40; ++k) rig.host().stepFrames(1);
            return;
        }
        if (!player->settleField()) throw std::runtime_error("the field did not come to rest");
        if (moment == Moment::ZukanZoom || moment == Moment::Diary) {
            openModern(moment == Moment::Diary ? "_history" : "_zukan");
            if (moment == Moment::Diary) return;
            rig.host().tap("ModernScene.items_page._menu2.thumb3");
            rig.host().stepFrames(4);  // half way up
            return;
        }
        player->openShopItem(4, 12);
        rig.host().tap("RavunScene._multiArea.ItemMenu.kounyu_pop.ok_btn");
        RavunScene& f = *rig.field();
        stepUntil([&] { return f.movieStartFlg == 1; });
        if (moment == Moment::FieldReaction) {
            rig.host().stepFrames(3);  // half way in
            return;
        }
        stepUntil([&] { return f.movieStartFlg == 2 && f.reaction.moviePlayCnt > 25; });
        rig.host().tap("RavunScene.movie_pop");
        stepUntil([&] { return f.month.whiteoutCnt >= 58; });
    }
    void openModern(const std::string& button) {
        rig.host().tap("RavunScene.period_btn");
        rig.host().stepFrames(1);  // the menu opens at the next frame
        rig.host().tap("RavunScene._multiArea.periodMenu." + button);
        stepUntil([&] { return rig.main().modernScene && !rig.onScreen("ModernScene.loading"); });
        rig.host().stepFrames(2);
    }
    void stepUntil(const std::function<bool()>& done) {
        for (int k = 0; k < 3000; ++k) {
            if (done()) return;
            rig.host().stepFrames(1);
        }
        throw std::runtime_error("the moment never came");
    }
    void storeLevelFifty(int usesLeft) {
        rig.startProcess();
        Record& r = rig.record();
        r.set(keys::growLv, 50);
        r.set(keys::endingPlayFlg, 1);
        r.set(keys::shokaiKidou, 2);
        r.set(keys::oddWeek, usesLeft);
        r.set(keys::money, 1e9);
        for (RecordKey key : {keys::FoodKaihouArray, keys::GoodsKaihouArray, keys::MechaKaihouArray,
                              keys::BookKaihouArray}) {
            r[key] = Value::array(13, 3);
            r[key].at(0) = 0;
        }
        r[keys::fieldLvArray] = Value::array(10, 0);
        for (int f = 0; f <= 9; ++f) r[keys::fieldLvArray].at(f) = tables.fldLvArray.at(50)[f];
        rig.main().so->flush();
        rig.endProcess();
    }
};

// Both drawings in turns, so that a busy machine slows both alike.
// With RAVU_BENCH_PNG set to a folder, each screen as drawn goes there to be looked at.
void drawBoth(benchmark::State& state, Moment moment, const char* name) {
    Screen screen(moment);
    const rt::Node& stage = screen.rig.host().stage();
    Canvas canvas(stage);
    if (const char* dir = std::getenv("RAVU_BENCH_PNG")) {
        canvas.drawTree(stage);
        IMG_SavePNG(canvas.surface, (std::string(dir) + "/" + name + ".png").c_str());
        canvas.drawBare();
        IMG_SavePNG(canvas.surface, (std::string(dir) + "/" + name + "-bare.png").c_str());
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration tree{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        canvas.drawTree(stage);
        const auto t1 = Clock::now();
        canvas.drawBare();
        bare += Clock::now() - t1;
        tree += t1 - t0;
    }
    const double n = double(state.iterations());
    const double treeMs = std::chrono::duration<double, std::milli>(tree).count() / n;
    state.counters["tree_ms"] = treeMs;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["ratio"] = double(tree.count()) / double(bare.count());
    state.counters["draws"] = double(canvas.bare.size());

    // Then the game plays on from the moment for two seconds, each frame repainting only what
    // changed in the kept stage, as the desktop draws.
    constexpr int kFrames = 48;
    rt::SdlRenderer& r = *canvas.renderer;
    r.drawStage(stage, 1);
    Clock::duration damaged{};
    long long pixels = 0;
    for (int k = 0; k < kFrames; ++k) {
        screen.rig.host().stepFrames(1);
        const auto t0 = Clock::now();
        r.drawStage(stage, 1);
        damaged += Clock::now() - t0;
        for (const auto& d : r.damage()) pixels += d.area();
    }
    const double damagedMs = std::chrono::duration<double, std::milli>(damaged).count() / kFrames;
    state.counters["damaged_ms"] = damagedMs;
    state.counters["damaged_share"] = double(pixels) / (double(kFrames) * 640 * 960);
    state.counters["damaged_to_full"] = damagedMs / treeMs;
}

// One benchmark per moment, named after it.
#define RAVU_SCREEN(moment)                       \
    void BM_##moment(benchmark::State& state) {   \
        drawBoth(state, Moment::moment, #moment); \
    }                                             \
    BENCHMARK(BM_##moment)->Unit(benchmark::kMillisecond)

RAVU_SCREEN(Title);
RAVU_SCREEN(FieldReaction);
RAVU_SCREEN(WhiteOut);
RAVU_SCREEN(ZukanZoom);
RAVU_SCREEN(Diary);

}  // namespace

BENCHMARK_MAIN();
