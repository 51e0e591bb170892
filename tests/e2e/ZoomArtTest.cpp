// The map at its top zoom: every world picture has a rendering sharp enough for the scale it is
// seen at, a zoomed field draws its land from the rendering nearest above and looks as the
// plain pictures blown up do from afar, and the tiles go again when the map zooms back out.
// Set RAVU_SHOT_DIR to keep the pictures for a look ("before": the plain pictures magnified).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <map>
#include <string>

#include "hosts/headless/HeadlessRender.h"
#include "hosts/sdl/SdlRenderer.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "runtime/display/DisplayList.h"
#include "runtime/display/Image.h"
#include "runtime/display/PictureChoice.h"
#include "runtime/display/SharperPictures.h"
#include "runtime/display/Stage.h"
#include "tests/field_scene/FieldFixture.h"

namespace ravu {
namespace {

using Pixel = rt::HeadlessRender::Pixel;

class ZoomArt : public FieldFixture {
  protected:
    // Every field at its highest level, on a window of this picture scale, at a zoom.
    void enterAt(int scale) {
        newProcess();
        host->ports().assets = std::make_shared<rt::AssetLibrary>(
            rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()), scale);
        host->ports().text = std::make_shared<rt::SdlTextRasterizer>();
        host->app().setTextScale(scale);
        enterField([](Record& r) {
            r.set(keys::fieldLvArray, Value::array({0, 99, 99, 99, 99, 99, 99, 99, 99, 99}));
        });
        host->stepFrames(2);
    }
    StageParts& parts() { return *scene().stageParts; }
    void zoomTo(double zoom) { parts()._gestureZoom(zoom / parts().scaleSize); }
    // Brings a field's land, its top surface, to the middle of the screen.
    void centre(int f) {
        auto& map = *parts().fields;
        auto land = map.field[f];
        const auto b = land->bounds(map.mc.get());
        map._move(b->x + b->w / 2, b->y + b->h / 3);
    }
};

// The mean difference of two renders seen from afar (blocks of 8 × 8 pixels averaged).
double farDifference(const rt::HeadlessRender& a, const rt::HeadlessRender& b) {
    double sum = 0;
    int blocks = 0;
    for (int by = 0; by + 8 <= a.height(); by += 8)
        for (int bx = 0; bx + 8 <= a.width(); bx += 8) {
            double d[3] = {0, 0, 0};
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    const Pixel p = a.pixel(x, y), q = b.pixel(x, y);
                    d[0] += p.r - q.r, d[1] += p.g - q.g, d[2] += p.b - q.b;
                }
            sum += (std::abs(d[0]) + std::abs(d[1]) + std::abs(d[2])) / (3 * 64);
            ++blocks;
        }
    return sum / blocks;
}

TEST_F(ZoomArt, EveryMagnifiedWorldPictureHasARenderingForTheScaleItIsSeenAt) {
    // On the 2x window at the top zoom, where each picture is seen at its largest.
    enterAt(2);
    zoomTo(3);
    host->stepFrames(24);  // people and animals walk through their frames
    const auto items =
        rt::collectDrawItems(host->stage(), rt::Matrix{2, 0, 0, 2, 1e5, 1e5}, int(2e5), int(2e5));
    auto onMap = [&](const rt::Node* n) {
        for (; n; n = n->parent())
            if (n == parts().fields->mc.get()) return true;
        return false;
    };
    std::map<std::string, double> seen;
    for (const rt::DrawItem& i : items) {
        if (!i.image || i.source.w <= 0 || !onMap(i.node)) continue;
        const double s = std::min(std::hypot(i.toTarget.a, i.toTarget.b),
                                  std::hypot(i.toTarget.c, i.toTarget.d)) *
                         i.local.w / i.source.w;
        if (s > i.image->scale() * rt::PictureChoice::kSlack)
            seen[i.image->name()] = std::max(seen[i.image->name()], s);
    }
    EXPECT_GT(seen.size(), 40u);
    for (const auto& [name, s] : seen) {
        const auto& scales = main->assets().picture(name)->sharper->scales();
        ASSERT_FALSE(scales.empty()) << name << " is seen at " << s << " with no sharper rendering";
        EXPECT_GE(scales.back() * rt::PictureChoice::kSlack, s) << name;
    }
}

TEST_F(ZoomArt, AZoomedFieldDrawsItsLandFromTheRenderingNearestAboveAndLooksTheSame) {
    for (int scale : {1, 2}) {
        enterAt(scale);
        for (int f = 1; f <= 9; ++f) {
            centre(f);
            for (double zoom : {1.0, 3.0}) {
                zoomTo(zoom);
                host->stepFrames(1);
                const std::string name = "field" + std::to_string(f) + "_zoom" +
                                         std::to_string(int(zoom)) + "@" + std::to_string(scale) +
                                         "x";
                // The land is seen at 3 times its 1x pixels, twice that on the 2x window.
                const auto items = rt::collectDrawItems(
                    host->stage(), rt::Matrix{double(scale), 0, 0, double(scale), 0, 0},
                    640 * scale, 960 * scale);
                rt::PictureChoice choice;
                choice.setLoadsPerFrame(0);  // no limit
                (void)choice.choose(items, 640 * scale, 960 * scale);
                choice.waitForTiles();
                choice.newFrame();
                const auto chosen = choice.choose(items, 640 * scale, 960 * scale);
                int lands = 0;
                for (std::size_t i = 0; i < items.size(); ++i) {
                    if (!items[i].image || items[i].image->name().rfind("FieldLand", 0) != 0)
                        continue;
                    ++lands;
                    if (zoom == 1) {
                        EXPECT_EQ(chosen[i].level, 0) << name;
                        continue;
                    }
                    ASSERT_GT(chosen[i].level, 0) << name;
                    ASSERT_FALSE(chosen[i].pieces.empty()) << name;
                    for (const rt::DrawItem& p : chosen[i].pieces)
                        EXPECT_EQ(p.image->scale(), 3 * scale) << name;
                }
                EXPECT_GT(lands, 0) << name;

                // Drawn, it is the same picture as the plain one blown up, seen from afar.
                rt::HeadlessRender before(scale), after(scale);
                before.renderer().setWaitForSharper(false);  // never loads a sharper one
                before.render(host->stage());
                after.render(host->stage());
                if (const char* dir = ::getenv("RAVU_SHOT_DIR")) {
                    before.writePng(std::string(dir) + "/" + name + "_before.png");
                    after.writePng(std::string(dir) + "/" + name + "_after.png");
                }
                EXPECT_LT(farDifference(after, before), 3.0) << name;
            }
            zoomTo(1);
        }
    }
}

TEST_F(ZoomArt, TheTilesGoWhenTheMapZoomsOut) {
    enterAt(2);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        rt::SdlRenderer renderer(sdl);
        auto frames = [&](int n) {
            for (int k = 0; k < n; ++k) {
                host->stepFrames(1);
                renderer.drawStage(host->stage(), 2);
                SDL_Delay(k < 4 ? 20 : 0);  // time for the decoder's threads
            }
        };
        centre(1);
        zoomTo(3);
        frames(12);
        const long long zoomed = renderer.pictures().bytes();
        EXPECT_GT(zoomed, 4 << 20);
        EXPECT_LE(zoomed, rt::PictureChoice::kBudgetBytes);
        zoomTo(1);
        frames(rt::PictureChoice::kIdleFrames + 2);
        EXPECT_EQ(renderer.pictures().bytes(), 0);
        EXPECT_EQ(renderer.pictures().tiles(), 0u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace ravu
