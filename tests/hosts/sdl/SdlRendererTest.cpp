/*
 * Draws small node trees and checks the resulting pixels. The fixture's tests hang nodes under a
 * shared root, render it through HeadlessRender and probe single pixels just inside and outside
 * the expected edges. The damage test drives SdlRenderer directly on a software renderer and
 * compares the stage it keeps between frames with a complete redraw of the same tree.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessRender.h"
#include "hosts/sdl/SdlRenderer.h"
#include "runtime/assets/PivotPicture.h"
#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

using Pixel = HeadlessRender::Pixel;
// Also the background colour, so expecting white means nothing was drawn at that pixel.
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// w x h logical units at `scale`: the left half red, the right half blue.
std::shared_ptr<Image> halves(int w, int h, int scale = 1) {
    // Pixel size, not logical size: halves(4, 4, 2) fills an 8 x 8 pixel buffer.
    const int pw = w * scale, ph = h * scale;
    std::vector<std::uint8_t> px(static_cast<size_t>(pw) * ph * 4);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            std::uint8_t* p = &px[(static_cast<size_t>(y) * pw + x) * 4];
            // With pw = 8, columns 0..3 are red and 4..7 blue. Green is never written and stays at
            // the vector's zero.
            const bool left = x < pw / 2;
            p[0] = left ? 255 : 0;
            p[2] = left ? 0 : 255;
            p[3] = 255;
        }
    return std::make_shared<Image>(pw, ph, std::move(px), scale);
}

std::shared_ptr<Image> white(int w, int h) {
    // Every byte is 255, so the image is opaque white and a tint shows up directly as the pixel's
    // colour.
    return std::make_shared<Image>(w, h, std::vector<std::uint8_t>(size_t(w) * h * 4, 255), 1);
}

// Each test gets its own root and output. Nothing is drawn until out.render(root), so a node may
// still be changed after add() returns it.
class SdlRendererTest : public ::testing::Test {
  protected:
    Node root;
    HeadlessRender out{1};
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> n, double x, double y) {
        // The position is set first because n is empty once it has been moved into addChild.
        n->x = x;
        n->y = y;
        return root.addChild(std::move(n));
    }
};

TEST_F(SdlRendererTest, PicturesMirrorCutAndHangByTheirPivot) {
    auto image = halves(8, 8);
    add(std::make_shared<Picture>(image), 10, 10);
    auto mirrored = add(std::make_shared<Picture>(image), 38, 10);  // covers 30..38
    // Mirrors around the node's own x, so the picture extends to the left of 38.
    mirrored->scaleX = -1;
    add(std::make_shared<Picture>(image, Box{4, 0, 4, 8}), 50, 10);  // the blue half only
    // A cut reaching past the image is transparent there.
    add(std::make_shared<Picture>(image, Box{4, 0, 8, 8}), 70, 10);
    add(std::make_shared<PivotPicture>(image, Point{4, 4}), 100, 100);  // covers 96..104
    auto hidden = add(std::make_shared<Node>(), 0, 0);
    hidden->visible = false;
    // The child's place would be columns 0..7 and rows 200..207, which is where pixel (2, 202)
    // probes.
    hidden->addChild(std::make_shared<Picture>(image))->y = 200;
    out.render(root);

    EXPECT_EQ(out.pixel(11, 12), kRed);
    EXPECT_EQ(out.pixel(16, 12), kBlue);
    EXPECT_EQ(out.pixel(31, 12), kBlue) << "mirrored: blue on the left";
    EXPECT_EQ(out.pixel(37, 12), kRed);
    EXPECT_EQ(out.pixel(29, 12), kWhite);
    EXPECT_EQ(out.pixel(38, 12), kWhite);
    EXPECT_EQ(out.pixel(50, 12), kBlue);
    EXPECT_EQ(out.pixel(53, 12), kBlue);
    EXPECT_EQ(out.pixel(54, 12), kWhite);
    EXPECT_EQ(out.pixel(73, 12), kBlue);
    // The cut is 8 wide but the image has only four columns left after x = 4, so 70..73 are blue
    // and 74..77 stay empty.
    EXPECT_EQ(out.pixel(75, 12), kWhite);
    EXPECT_EQ(out.pixel(96, 96), kRed);
    EXPECT_EQ(out.pixel(103, 103), kBlue);
    EXPECT_EQ(out.pixel(95, 100), kWhite);
    EXPECT_EQ(out.pixel(104, 100), kWhite);
    EXPECT_EQ(out.pixel(2, 202), kWhite) << "inside an invisible parent";
}

TEST_F(SdlRendererTest, AlphaAndTintMultiplyDownTheTree) {
    // A black base under the group, since half-transparent white on the white background would not
    // show its alpha.
    add(std::make_shared<Rect>(20, 20, 0x000000), 0, 0);
    auto group = add(std::make_shared<Node>(), 0, 0);
    group->alpha = 0.5;
    group->tint = Tint{1, 0.5, 0.5, 1};
    group->addChild(std::make_shared<Rect>(20, 20, 0xffffff));  // half over black, tinted
    auto pressed = add(std::make_shared<Picture>(white(10, 10)), 40, 0);
    // White times 0.5 gives about 128 in each channel, while the tint's alpha of 1 keeps it
    // opaque.
    pressed->tint = Tint{0.5, 0.5, 0.5, 1};
    add(std::make_shared<Rect>(10, 10, 0x00ff00, 0), 60, 0);  // a hit area: draws nothing
    out.render(root);

    // Two steps of tolerance per channel absorb the rounding of the multiplications.
    auto near = [](Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
    };
    // Red is 255 * 1 * 0.5, about 128; green and blue are 255 * 0.5 * 0.5, about 64. The black
    // below adds nothing.
    EXPECT_PRED4(near, out.pixel(5, 5), 128, 64, 64);
    EXPECT_PRED4(near, out.pixel(45, 5), 128, 128, 128);
    EXPECT_EQ(out.pixel(65, 5), kWhite);
}

TEST_F(SdlRendererTest, RotatedAndHighDensityPicturesLandWhereTheTransformSays) {
    // 8 x 4, turned a quarter clockwise around its top-left corner: it hangs down and to
    // the left of the origin, red (its left half) at the top.
    auto turned = add(std::make_shared<Picture>(halves(8, 4)), 100, 100);
    turned->rotation = 90;
    HeadlessRender twice(2);
    Node hd;
    hd.addChild(std::make_shared<Picture>(halves(4, 4, 2)));  // 8 x 8 pixels, 4 x 4 units
    out.render(root);
    twice.render(hd);

    // After the turn, the picture's columns run down from y = 100 and its rows run left from x =
    // 100. Row 101 is thus column 1 (red), 106 is column 6 (blue), and 109 lies past the eighth
    // column.
    EXPECT_EQ(out.pixel(98, 101), kRed);
    EXPECT_EQ(out.pixel(98, 106), kBlue);
    EXPECT_EQ(out.pixel(101, 101), kWhite);
    EXPECT_EQ(out.pixel(98, 109), kWhite);
    // Coordinates here are output pixels: 4 units at scale 2 cover 0..7, so image pixels map one
    // to one and the colours meet sharply between 3 and 4.
    EXPECT_EQ(twice.pixel(3, 7), kRed);
    EXPECT_EQ(twice.pixel(4, 7), kBlue);
    EXPECT_EQ(twice.pixel(8, 7), kWhite);
}

TEST_F(SdlRendererTest, CopiesOfAPictureShareOneTexture) {
    auto image = halves(8, 8);
    auto a = add(std::make_shared<Picture>(image), 0, 0);
    add(a->copy(), 20, 0);
    add(a->copy(Box{0, 0, 4, 4}), 40, 0);
    out.render(root);
    SDL_Texture* t = out.renderer().texture(*image);
    ASSERT_NE(t, nullptr);
    out.render(root);
    EXPECT_EQ(out.renderer().texture(*image), t);
    // Three pictures in two renders; the counter runs on from one render to the next.
    EXPECT_EQ(out.renderer().drawCalls(), 6);
    EXPECT_EQ(out.pixel(22, 2), kRed);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// A panel with an opaque middle inside a soft, half-transparent rim.
std::shared_ptr<Image> panel(int w, int h, int rim) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            // For panel(120, 100, 8) the opaque part is columns 8..111 and rows 8..91.
            const bool inside = x >= rim && y >= rim && x < w - rim && y < h - rim;
            // Red changes with the column and green with the row, so a patch redrawn even one
            // pixel off differs from the reference.
            p[0] = std::uint8_t(40 + x), p[1] = std::uint8_t(90 + y), p[2] = 200;
            p[3] = inside ? 255 : 128;
        }
    return std::make_shared<Image>(w, h, std::move(px), 1);
}

// Reads a target texture as packed pixels. It leaves the default target set, so a caller that
// wants to draw into a texture must select it again.
std::vector<std::uint32_t> readBack(SDL_Renderer* sdl, SDL_Texture* t, int w, int h) {
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    SDL_SetRenderTarget(sdl, t);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    SDL_SetRenderTarget(sdl, nullptr);
    return px;
}

// What moves wholly under an opaque picture damages nothing; with a label moving over it there
// the area is drawn from the picture up; and what moves across its edges comes out as a full
// repaint would, the picture drawn at its size, enlarged and shrunk.
TEST(SdlRendererDamage, AnOpaquePictureHidesWhatMovesUnderItButNotAtItsRim) {
    // One pixel is enough: the surface only serves to create the renderer, and the frames compared
    // are drawn into textures.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    for (const double zoom : {1.0, 1.7, 0.8}) {
        for (const int scale : {1, 2}) {
            for (const bool riding : {false, true}) {
                SCOPED_TRACE("zoom " + std::to_string(zoom) + ", scale " + std::to_string(scale) +
                             (riding ? ", a label riding over it" : ""));
                const int w = Stage::kWidth * scale, h = Stage::kHeight * scale;
                SDL_Texture* full =
                    SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
                {
                    // Lives in an inner block so that it is gone before the SDL renderer it uses
                    // is destroyed.
                    SdlRenderer renderer(sdl);
                    Node stage;
                    // Children are drawn in the order they are added: mover under cover, label on
                    // top.
                    auto mover = stage.addChild(std::make_shared<Rect>(12, 12, 0xff0000));
                    auto cover = stage.addChild(std::make_shared<Picture>(panel(120, 100, 8)));
                    auto label = stage.addChild(std::make_shared<Rect>(8, 4, 0x00ff00));
                    // The fractional position puts the cover's edges between pixels at both
                    // scales, where a damaged area rounded too tightly would leave traces.
                    cover->x = 100.3, cover->y = 200.6;
                    cover->scaleX = cover->scaleY = zoom;
                    mover->x = 150, mover->y = 240;
                    label->x = 10, label->y = 10;
                    // The first frame gives the later steps a picture to update.
                    renderer.drawStage(stage, scale);
                    // From the middle out over the rim and the edge, then back under.
                    for (int step = 0; step < 40; ++step) {
                        const double was = mover->x;
                        // Steps 0..29 go right from 150 to 274.7, at zoom 1 well past the cover's
                        // edge at 220.3. Step 30 jumps back to 157, and the rest creep left to
                        // 150.7.
                        mover->x = step < 30 ? 150 + step * 4.3 : 150 + (40 - step) * 0.7;
                        if (riding) label->x = mover->x + 2, label->y = mover->y + 4;
                        // Taken anew at each step because the full redraw below raises the same
                        // counter.
                        const long before = renderer.drawCalls();
                        SDL_Texture* kept = renderer.drawStage(stage, scale);
                        // Where it was and is lie well inside the opaque middle.
                        const double left = 100.3 + 8 * zoom + 4, right = 100.3 + 112 * zoom - 4;
                        // At zoom 1 the bounds are 112.3 and 208.3, so step 10 (193 to 205) counts
                        // and step 11 does not. Step 0 is left out because the mover stands still
                        // while a riding label jumps in from (10, 10).
                        if (was != mover->x && std::min(was, mover->x) > left &&
                            std::max(was, mover->x) + 12 < right) {
                            // Two calls are the cover and the label; the hidden mover is not
                            // drawn.
                            EXPECT_EQ(renderer.drawCalls() - before, riding ? 2 : 0)
                                << "step " << step;
                        }
                        const auto partial = readBack(sdl, kept, w, h);
                        SDL_SetRenderTarget(sdl, full);
                        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
                        SDL_RenderClear(sdl);
                        // The reference: the whole tree on a white ground, scaled as drawStage
                        // scales it.
                        renderer.draw(stage, Matrix{double(scale), 0, 0, double(scale), 0, 0});
                        SDL_SetRenderTarget(sdl, nullptr);
                        ASSERT_TRUE(partial == readBack(sdl, full, w, h)) << "step " << step;
                    }
                }
                SDL_DestroyTexture(full);
            }
        }
    }
    // Goes before the surface, which it draws on.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace rt
