// The field, the title and the modern scene drawn the way the desktop draws them, repainting
// only what changed since the frame before, come out pixel for pixel as full repaints: every
// frame of a game that does a bit of everything, at both picture scales and on a taller and
// a wider screen than the stage.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/Openning.h"
#include "hosts/sdl/SdlRenderer.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "runtime/display/Stage.h"
#include "shell/HomeScene.h"
#include "tests/field_scene/FieldFixture.h"
#include "tests/shell/ScreenShapes.h"

namespace ravu {
namespace {

// Draws each frame twice with one SDL software renderer: into the kept stage target with
// only the damage repainted, and whole into a second target; counts the frames that differ.
class RepaintCheck {
  public:
    explicit RepaintCheck(int scale) : scale_(scale) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<rt::SdlRenderer>(sdl_);
        full_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width(),
                                  height());
    }
    ~RepaintCheck() {
        renderer_.reset();
        SDL_DestroyTexture(full_);
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }

    void frame(const rt::Node& stage) {
        ++frames_;
        SDL_Texture* kept = renderer_->drawStage(stage, scale_);
        if (renderer_->damage().empty()) ++still_;
        for (const auto& d : renderer_->damage()) damaged_ += d.area();
        read(kept, partial_);
        SDL_SetRenderTarget(sdl_, full_);
        SDL_SetRenderDrawColor(sdl_, 255, 255, 255, 255);
        SDL_RenderClear(sdl_);
        const double s = scale_;
        renderer_->draw(stage, rt::Matrix{s, 0, 0, s, 0, 0});
        SDL_SetRenderTarget(sdl_, nullptr);
        read(full_, whole_);
        if (partial_ == whole_) return;
        if (bad_++ == 0) {
            for (std::size_t i = 0; i < whole_.size(); ++i)
                if (partial_[i] != whole_[i]) {
                    firstBad_ = {frames_, int(i % width()), int(i / width())};
                    break;
                }
        }
    }

    int frames() const { return frames_; }
    int badFrames() const { return bad_; }
    int stillFrames() const { return still_; }
    // The share of all pixels drawn that were repainted.
    double repaintedShare() const {
        return frames_ ? double(damaged_) / (double(frames_) * width() * height()) : 0;
    }
    std::string firstBad() const {
        return "frame " + std::to_string(firstBad_[0]) + " at " + std::to_string(firstBad_[1]) +
               "," + std::to_string(firstBad_[2]);
    }

  private:
    int width() const { return rt::Stage::kWidth * scale_; }
    int height() const { return rt::Stage::kHeight * scale_; }
    void read(SDL_Texture* t, std::vector<std::uint32_t>& into) {
        into.resize(std::size_t(width()) * height());
        SDL_SetRenderTarget(sdl_, t);
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, into.data(), width() * 4);
        SDL_SetRenderTarget(sdl_, nullptr);
    }

    int scale_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<rt::SdlRenderer> renderer_;
    SDL_Texture* full_ = nullptr;
    std::vector<std::uint32_t> partial_, whole_;
    int frames_ = 0, bad_ = 0, still_ = 0;
    long long damaged_ = 0;
    std::array<int, 3> firstBad_{};
};

struct Look {
    int scale;
    ScreenShape screen;
};

class PartialRepaint : public FieldFixture, public ::testing::WithParamInterface<Look> {
  protected:
    PartialRepaint() : check(GetParam().scale) { reopen(); }

    // A new run on this screen, drawn at this scale with real text.
    void reopen() {
        rt::HeadlessHost::Options options;
        options.screenWidth = GetParam().screen.width;
        options.screenHeight = GetParam().screen.height;
        newProcess(options);
        const int scale = GetParam().scale;
        host->ports().assets = std::make_shared<rt::AssetLibrary>(
            rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()), scale);
        host->ports().text = std::make_shared<rt::SdlTextRasterizer>();
        host->app().setTextScale(scale);
        host->setAfterFrame([this] { check.frame(host->stage()); });
    }

    void drag(rt::Point from, rt::Point to, int steps) {
        host->press(from.x, from.y);
        for (int k = 1; k <= steps; ++k) {
            host->move(from.x + (to.x - from.x) * k / steps, from.y + (to.y - from.y) * k / steps);
            host->stepFrames(1);
        }
        host->release(to.x, to.y);
        host->stepFrames(2);
    }

    RepaintCheck check;
};

TEST_P(PartialRepaint, EveryFrameMatchesAFullRepaint) {
    // A first start: the title, then into the opening and some of its pages.
    start();
    ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
    host->stepFrames(24);
    host->tap("HomeScene._touch");
    ASSERT_TRUE(main->homeScene->openning);
    for (int k = 0; k < 60; ++k) {
        host->stepFrames(1);
        if (k % 15 == 14) host->tap(320, 480);
    }
    host->stepFrames(24);

    // A later run: the field, a pan, a pinch each way, the shop and a drop with its reaction;
    // the fourth banana brings the white-out and the level-up.
    reopen();
    enterField();
    host->stepFrames(24);
    drag({320, 600}, {200, 500}, 12);
    host->zoom(1.3, 320, 500);
    host->stepFrames(6);
    host->zoom(0.7, 300, 400);
    host->stepFrames(6);
    for (int use = 1; use <= 3; ++use) this->use(1, 1);
    drop(1, 1);
    dismissReaction();
    closeLevelPopUps();
    ASSERT_GT(stepUntil([this] { return scene().month.whiteoutCnt == 98; }), 0);
    host->tap("RavunScene.whiteOut.ok_btn");
    ASSERT_GT(stepUntil([this] { return mapShowsLevel(2); }), 0);
    ASSERT_GT(stepUntil([this] { return scene().levelUp.AnimationLoopFlg == 0; }), 0);
    host->stepFrames(12);

    // The modern scene through the period menu.
    host->tap("RavunScene.period_btn");
    host->stepFrames(6);
    host->tap("RavunScene._multiArea.periodMenu._zukan");
    ASSERT_GT(framesUntilStarted("ModernScene.loading"), 0);
    host->stepFrames(48);

    EXPECT_EQ(check.badFrames(), 0) << "first at " << check.firstBad() << " of " << check.frames();
    // A still screen repaints nothing, and most frames repaint little.
    EXPECT_GT(check.stillFrames(), 0);
    EXPECT_LT(check.repaintedShare(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Looks, PartialRepaint,
                         ::testing::Values(Look{1, {640, 960}}, Look{2, {640, 960}},
                                           Look{1, {640, 1136}}, Look{1, {768, 1024}}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                             return std::to_string(info.param.scale) + "x_" +
                                    std::to_string(info.param.screen.width) + "x" +
                                    std::to_string(info.param.screen.height);
                         });

}  // namespace
}  // namespace ravu
