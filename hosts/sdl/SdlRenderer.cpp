/*
 * Walks a node tree depth first, multiplying matrix, opacity and tint down from parent to child,
 * and turns pictures, filled boxes and text into SDL draw calls. drawStage() wraps draw() with a
 * render target that is kept between frames and rebuilt when the scale changes. Textures are
 * cached on the images themselves and tagged with this renderer's token, so an entry made by
 * another renderer is not reused. The matrix decides how a box is drawn: a plain copy or fill
 * without rotation or skew, two triangles otherwise.
 */
#include "hosts/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Text.h"

namespace rt {

// Identifies the renderer that made a texture; expires with it.
struct SdlRenderer::Token {
    SDL_Renderer* renderer;
};

namespace {

// What an image keeps for the renderer that drew it.
struct TextureEntry {
    // Expires with the SdlRenderer, not with SDL's own renderer. Textures left over between the
    // two are freed when SDL destroys its renderer.
    std::weak_ptr<void> owner;
    SDL_Texture* texture = nullptr;
    ~TextureEntry() {
        // After the renderer is gone SDL has freed the texture with it.
        if (!owner.expired() && texture) SDL_DestroyTexture(texture);
    }
};

// Clamps before rounding, so a tint product above 1 stays at 255 instead of wrapping; 0.5 gives
// 128.
Uint8 channel(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// Mirroring (negative a or d) still counts as aligned. A quarter turn does not, because its scale
// sits in b and c.
bool axisAligned(const Matrix& m) {
    return m.b == 0 && m.c == 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), token_(std::make_shared<Token>(Token{renderer})) {}

SdlRenderer::~SdlRenderer() {
    if (stageTarget_) SDL_DestroyTexture(stageTarget_);
}

SDL_Texture* SdlRenderer::texture(const Image& image) {
    // Compares ownership in both directions, which is equality without locking. The weak pointer
    // keeps its control block alive, so a later token cannot be mistaken for an expired one.
    if (auto* e = static_cast<TextureEntry*>(image.rendererCache.get());
        e && !e->owner.owner_before(token_) && !token_.owner_before(e->owner))
        return e->texture;
    if (!image.hasPixels() || image.pixelWidth() == 0 || image.pixelHeight() == 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.pixelWidth(), image.pixelHeight());
    if (!t) return nullptr;
    // Rows are tightly packed at 4 bytes a pixel. The upload has to come before releasePixels()
    // below, after which the texture is what remains to draw from.
    SDL_UpdateTexture(t, nullptr, image.pixels().data(), image.pixelWidth() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto entry = std::make_shared<TextureEntry>();
    entry->owner = token_;
    entry->texture = t;
    image.rendererCache = entry;
    if (releasePixels_) image.releasePixels();
    return t;
}

void SdlRenderer::draw(const Node& node, const Matrix& toTarget) {
    // Fills and untextured triangles use the renderer's blend mode; textures carry their own, set
    // when they are made.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawTree(node, toTarget, 1, Tint{});
}

SDL_Texture* SdlRenderer::drawStage(const Node& stage, int scale) {
    scale = std::max(1, scale);
    // The target is reused while the scale stays the same, so a pointer returned earlier becomes
    // invalid after a call with another scale. A failed creation leaves it null, and the next call
    // tries again.
    if (!stageTarget_ || stageScale_ != scale) {
        if (stageTarget_) SDL_DestroyTexture(stageTarget_);
        stageTarget_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                              Stage::kWidth * scale, Stage::kHeight * scale);
        stageScale_ = scale;
        if (!stageTarget_) return nullptr;
        SDL_SetTextureScaleMode(stageTarget_, SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(renderer_, stageTarget_);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    draw(stage, Matrix{double(scale), 0, 0, double(scale), 0, 0});
    // Goes back to the default target, not to whichever one was set before the call.
    SDL_SetRenderTarget(renderer_, nullptr);
    return stageTarget_;
}

void SdlRenderer::drawTree(const Node& node, const Matrix& parent, double alpha, const Tint& tint) {
    if (!node.visible) return;
    alpha *= node.alpha;
    // Written as a negation so that NaN is rejected too. Children multiply into this value, so the
    // whole subtree can be skipped.
    if (!(alpha > 0)) return;
    const Tint t{tint.r * node.tint.r, tint.g * node.tint.g, tint.b * node.tint.b,
                 tint.a * node.tint.a};
    // The node's own matrix applies first, then the parent's, so `m` maps node units straight to
    // target pixels.
    const Matrix m = parent * node.localMatrix();
    switch (node.kind()) {
        case NodeKind::Picture: {
            const auto& p = static_cast<const Picture&>(node);
            // The content box may start away from the origin (a picture hung by its pivot).
            if (p.image()) {
                auto box = p.contentBounds();
                if (box) drawImage(*p.image(), p.source(), *box, m, alpha, t);
            }
            break;
        }
        case NodeKind::Rect: {
            const auto& r = static_cast<const Rect&>(node);
            fillBox({0, 0, r.rectWidth(), r.rectHeight()}, m, r.color, alpha * r.fillAlpha, t);
            break;
        }
        case NodeKind::Text: {
            const auto& tx = static_cast<const Text&>(node);
            const TextImage& ti = tx.rendered();
            if (ti.image) {
                const Point o = tx.textOrigin();
                drawImage(*ti.image, {0, 0, ti.image->width(), ti.image->height()},
                          {o.x, o.y, ti.width, ti.height}, m, alpha, t);
            }
            break;
        }
        default:
            break;
    }
    // Children come after their parent's own content and in list order, so later ones cover
    // earlier ones. Kinds that draw nothing themselves still pass their transform, opacity and
    // tint on.
    for (const auto& c : node.children()) drawTree(*c, m, alpha, t);
}

// Draws the `source` cut of the image (image units) into the `local` box (node units).
// Parts of the cut outside the image are transparent.
void SdlRenderer::drawImage(const Image& image, Box source, Box local, const Matrix& m,
                            double alpha, const Tint& tint) {
    // Clips the cut to the image and shrinks the box to match. With source x -10 and width 100, an
    // image 50 wide and a box 200 wide at 0, x0 is 0, x1 is 50 and kx is 2, so the part starts at
    // 20 and is 100 wide.
    const double x0 = std::max(source.x, 0.0), y0 = std::max(source.y, 0.0);
    const double x1 = std::min(source.right(), image.width());
    const double y1 = std::min(source.bottom(), image.height());
    // Must precede the divisions by source.w and source.h below.
    if (x1 <= x0 || y1 <= y0 || source.w <= 0 || source.h <= 0) return;
    SDL_Texture* tex = texture(image);
    if (!tex) return;
    // The visible part of the cut, in node units.
    const double kx = local.w / source.w, ky = local.h / source.h;
    const Box part{local.x + (x0 - source.x) * kx, local.y + (y0 - source.y) * ky, (x1 - x0) * kx,
                   (y1 - y0) * ky};
    // Image units become texture pixels here. A very thin cut could round to zero pixels, so the
    // size is kept at 1 or more.
    const double s = image.scale();
    const SDL_Rect src{int(std::lround(x0 * s)), int(std::lround(y0 * s)),
                       std::max(1, int(std::lround((x1 - x0) * s))),
                       std::max(1, int(std::lround((y1 - y0) * s)))};
    const Uint8 r = channel(tint.r), g = channel(tint.g), b = channel(tint.b),
                a = channel(alpha * tint.a);
    ++drawCalls_;
    if (axisAligned(m)) {
        // Modulation is state on the shared texture, so it is set again for every copy; otherwise
        // the previous picture's tint would carry over.
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
        double dx = m.a * part.x + m.tx, dy = m.d * part.y + m.ty;
        double dw = m.a * part.w, dh = m.d * part.h;
        int flip = SDL_FLIP_NONE;
        // SDL gets a positive size plus a flip flag. With m.a = -1, m.tx = 100 and a part 40 wide
        // at 0, dx = 100 and dw = -40 become dx = 60 and dw = 40, flipped horizontally.
        if (dw < 0) dx += dw, dw = -dw, flip |= SDL_FLIP_HORIZONTAL;
        if (dh < 0) dy += dh, dh = -dh, flip |= SDL_FLIP_VERTICAL;
        const SDL_FRect dst{float(dx), float(dy), float(dw), float(dh)};
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, tex, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Tint and opacity travel in the vertex colours on this path, so the texture's modulation is
    // put back to neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const float tw = float(image.pixelWidth()), th = float(image.pixelHeight());
    const SDL_Color c{r, g, b, a};
    const Point corners[4] = {{part.x, part.y},
                              {part.right(), part.y},
                              {part.right(), part.bottom()},
                              {part.x, part.bottom()}};
    // Taken from the rounded `src`, so both paths show the same texels; dividing by the texture
    // size gives the 0..1 range.
    const float u[4] = {src.x / tw, (src.x + src.w) / tw, (src.x + src.w) / tw, src.x / tw};
    const float v[4] = {src.y / th, src.y / th, (src.y + src.h) / th, (src.y + src.h) / th};
    SDL_Vertex vx[4];
    for (int i = 0; i < 4; ++i) {
        const Point q = m.apply(corners[i]);
        vx[i] = SDL_Vertex{{float(q.x), float(q.y)}, c, {u[i], v[i]}};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, vx, 4, idx, 6);
}

void SdlRenderer::fillBox(Box local, const Matrix& m, std::uint32_t rgb, double alpha,
                          const Tint& tint) {
    if (!(alpha > 0) || local.w <= 0 || local.h <= 0) return;
    // `rgb` is packed as 0xRRGGBB. The tint multiplies it, so red 0x80 under a tint of 0.5 comes
    // out as 64.
    const Uint8 r = channel(((rgb >> 16) & 0xff) / 255.0 * tint.r),
                g = channel(((rgb >> 8) & 0xff) / 255.0 * tint.g),
                b = channel((rgb & 0xff) / 255.0 * tint.b), a = channel(alpha * tint.a);
    ++drawCalls_;
    if (axisAligned(m)) {
        double x = m.a * local.x + m.tx, y = m.d * local.y + m.ty;
        double w = m.a * local.w, h = m.d * local.h;
        // A mirrored box only needs its origin moved to the other edge, since a plain colour has
        // nothing to flip.
        if (w < 0) x += w, w = -w;
        if (h < 0) y += h, h = -h;
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        const SDL_FRect box{float(x), float(y), float(w), float(h)};
        SDL_RenderFillRectF(renderer_, &box);
        return;
    }
    const SDL_Color c{r, g, b, a};
    const Point corners[4] = {{local.x, local.y},
                              {local.right(), local.y},
                              {local.right(), local.bottom()},
                              {local.x, local.bottom()}};
    SDL_Vertex vx[4];
    for (int i = 0; i < 4; ++i) {
        const Point q = m.apply(corners[i]);
        vx[i] = SDL_Vertex{{float(q.x), float(q.y)}, c, {0, 0}};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vx, 4, idx, 6);
}

}  // namespace rt
