// The real screens at their busiest moment, each frame drawn by the display tree's software
// renderer at 640 x 960 and, in turns, the same draw list drawn with bare SDL calls; the
// counter `ratio` is tree / bare (goal: at most 1.3).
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

// A software canvas of the stage's size; the stage drawn through the tree, and the same
// pictures, texts and fills as a flat list of bare SDL calls.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<rt::SdlRenderer> renderer;
    struct Copy {
        SDL_Texture* texture;  // null: a fill
        SDL_Rect src;
        SDL_FRect dst;
        SDL_RendererFlip flip;
        Uint8 r, g, b, a;
    };
    std::vector<Copy> bare;

    explicit Canvas(const rt::Node& stage) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<rt::SdlRenderer>(sdl);
        drawTree(stage);  // makes every texture
        collect(stage, rt::Matrix{}, 1, rt::Tint{});
    }
    ~Canvas() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    static Uint8 channel(double v) { return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
    void add(SDL_Texture* tex, const rt::Image* image, rt::Box source, rt::Box local,
             const rt::Matrix& m, double alpha, const rt::Tint& t, std::uint32_t rgb = 0) {
        double x0 = 0, y0 = 0, x1 = local.w, y1 = local.h, kx = 1, ky = 1, s = 1;
        if (image) {
            x0 = std::max(source.x, 0.0), y0 = std::max(source.y, 0.0);
            x1 = std::min(source.right(), image->width());
            y1 = std::min(source.bottom(), image->height());
            if (x1 <= x0 || y1 <= y0 || source.w <= 0 || source.h <= 0) return;
            kx = local.w / source.w, ky = local.h / source.h, s = image->scale();
        }
        const double px = local.x + (x0 - source.x) * kx, py = local.y + (y0 - source.y) * ky;
        double dx = m.a * px + m.tx, dy = m.d * py + m.ty;
        double dw = m.a * (x1 - x0) * kx, dh = m.d * (y1 - y0) * ky;
        int flip = SDL_FLIP_NONE;
        if (dw < 0) dx += dw, dw = -dw, flip |= SDL_FLIP_HORIZONTAL;
        if (dh < 0) dy += dh, dh = -dh, flip |= SDL_FLIP_VERTICAL;
        if (channel(alpha * t.a) == 0) return;  // the tree skips what cannot be seen
        const double red = image ? t.r : t.r * ((rgb >> 16) & 0xff) / 255.0;
        const double green = image ? t.g : t.g * ((rgb >> 8) & 0xff) / 255.0;
        const double blue = image ? t.b : t.b * (rgb & 0xff) / 255.0;
        bare.push_back({tex,
                        {int(std::lround(x0 * s)), int(std::lround(y0 * s)),
                         std::max(1, int(std::lround((x1 - x0) * s))),
                         std::max(1, int(std::lround((y1 - y0) * s)))},
                        {float(dx), float(dy), float(dw), float(dh)},
                        static_cast<SDL_RendererFlip>(flip),
                        channel(red),
                        channel(green),
                        channel(blue),
                        channel(alpha * t.a)});
    }
    void collect(const rt::Node& node, const rt::Matrix& parent, double alpha, rt::Tint tint) {
        if (!node.visible) return;
        alpha *= node.alpha;
        if (!(alpha > 0)) return;
        tint = {tint.r * node.tint.r, tint.g * node.tint.g, tint.b * node.tint.b,
                tint.a * node.tint.a};
        const rt::Matrix m = parent * node.localMatrix();
        if (node.kind() == rt::NodeKind::Picture) {
            const auto& p = static_cast<const rt::Picture&>(node);
            if (p.image() && p.contentBounds())
                add(renderer->texture(*p.image()), p.image().get(), p.source(), *p.contentBounds(),
                    m, alpha, tint);
        } else if (node.kind() == rt::NodeKind::Text) {
            const auto& tx = static_cast<const rt::Text&>(node);
            const rt::TextImage& ti = tx.rendered();
            if (ti.image) {
                const rt::Point o = tx.textOrigin();
                add(renderer->texture(*ti.image), ti.image.get(),
                    {0, 0, ti.image->width(), ti.image->height()}, {o.x, o.y, ti.width, ti.height},
                    m, alpha, tint);
            }
        } else if (node.kind() == rt::NodeKind::Rect) {
            const auto& r = static_cast<const rt::Rect&>(node);
            add(nullptr, nullptr, {}, {0, 0, r.rectWidth(), r.rectHeight()}, m, alpha * r.fillAlpha,
                tint, r.color);
        }
        for (const auto& c : node.children()) collect(*c, m, alpha, tint);
    }
    void drawTree(const rt::Node& stage) {
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
        SDL_RenderClear(sdl);
        renderer->draw(stage, rt::Matrix{});
        SDL_RenderPresent(sdl);
    }
    void drawBare() {
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (const Copy& c : bare) {
            if (!c.texture) {
                SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(sdl, &c.dst);
                continue;
            }
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            if (c.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(sdl, c.texture, &c.src, &c.dst);
            else
                SDL_RenderCopyExF(sdl, c.texture, &c.src, &c.dst, 0, nullptr, c.flip);
        }
        SDL_RenderPresent(sdl);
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
    state.counters["tree_ms"] = std::chrono::duration<double, std::milli>(tree).count() / n;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["ratio"] = double(tree.count()) / double(bare.count());
    state.counters["draws"] = double(canvas.bare.size());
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
