/*
 * Paints one display tree in two ways onto one shared surface, so that a caller can time them in
 * turns. The constructor draws the stage once through the tree's renderer, then walks the same
 * nodes and flattens them into a list of copies and fills with their final positions and colours.
 * From then on drawTree walks the live tree on each call, while drawBare replays the list. The
 * list is a snapshot: a stage changed after construction shows up in drawTree alone.
 */
#pragma once
// A software canvas of the stage's size for the benchmarks that weigh the display tree
// against bare SDL: the stage drawn through the tree's software renderer, and the same
// pictures, texts and fills as a flat list of bare SDL calls.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/sdl/SdlRenderer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Text.h"

namespace ravu::bench {

struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<rt::SdlRenderer> renderer;
    // One finished draw: src is in texture pixels, dst in canvas pixels, and the colour already
    // holds tint and alpha. The texture is borrowed from renderer and never destroyed through this
    // struct.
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
    // Torn down in reverse order of creation, since renderer was built on sdl and sdl draws into
    // surface.
    ~Canvas() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // Clamping first keeps a tint above 1 at 255 instead of wrapping round; 0.5 gives 127.5,
    // rounded to 128.
    static Uint8 channel(double v) { return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
    // Assumes matrices that only scale and move: just a, d, tx and ty are read.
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
        // Where clipping cut the source, the drawn corner moves by the same amount in local units.
        // A source at x -10, 100 wide, in a 200 wide box has kx 2, so x0 becomes 0 and px shifts
        // right by 20.
        const double px = local.x + (x0 - source.x) * kx, py = local.y + (y0 - source.y) * ky;
        double dx = m.a * px + m.tx, dy = m.d * py + m.ty;
        double dw = m.a * (x1 - x0) * kx, dh = m.d * (y1 - y0) * ky;
        int flip = SDL_FLIP_NONE;
        // A negative scale turns into a positive size plus a flip: dx 300 with dw -100 becomes dx
        // 200, dw 100, mirrored.
        if (dw < 0) dx += dw, dw = -dw, flip |= SDL_FLIP_HORIZONTAL;
        if (dh < 0) dy += dh, dh = -dh, flip |= SDL_FLIP_VERTICAL;
        if (channel(alpha * t.a) == 0) return;  // the tree skips what cannot be seen
        // A texture brings its own colours and needs only the tint; a fill multiplies the tint
        // into rgb, so red 0x80 under tint 0.5 ends as 64.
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
    // Parents are added before their children and siblings in order, so later entries paint over
    // earlier ones as in a tree walk. A hidden or fully transparent node drops its whole subtree.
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
            // fillAlpha fades only the rectangle's own fill; the children below get alpha without
            // it.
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
        // Applies to the fills alone, as SDL keeps a separate blend mode on each texture.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (const Copy& c : bare) {
            if (!c.texture) {
                SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(sdl, &c.dst);
                continue;
            }
            // Colour and alpha mods stay on a texture, and entries may share one, so both are set
            // before each copy.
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

}  // namespace ravu::bench
