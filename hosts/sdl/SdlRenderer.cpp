/*
 * Turns a display tree into SDL calls: the tree is flattened into a list of items in drawing
 * order, magnified pictures are swapped for their sharper tiles, and each item becomes a fill, a
 * texture copy or two triangles. drawStage adds a kept target and a damage pass, and redraws each
 * damaged area under a clip from the topmost item that hides everything below it. With the
 * software renderer, prepareStretches has to run before drawing, because drawImage only looks
 * stretched copies up. dropUnusedStretches closes each pass and advances the frame count by which
 * those copies age. Image textures live in the image's own cache, marked with this renderer's
 * token.
 */
#include "hosts/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"

namespace rt {

// Identifies the renderer that made a texture; expires with it.
struct SdlRenderer::Token {
    SDL_Renderer* renderer;
};

namespace {

// What an image keeps for the renderer that drew it.
struct TextureEntry {
    // Weak, so an image that outlives the renderer does not keep the token alive, and the
    // destructor can tell whether the texture is still its to destroy.
    std::weak_ptr<void> owner;
    SDL_Texture* texture = nullptr;
    // Worked out once, when the texture is made, since the pixels may be released right after.
    SDL_Rect opaque{};  // image pixels that are all fully opaque
    ~TextureEntry() {
        // After the renderer is gone SDL has freed the texture with it.
        if (!owner.expired() && texture) SDL_DestroyTexture(texture);
    }
};

// Stretched copies not drawn for this many frames are dropped, and the oldest go first
// beyond this many pixels.
constexpr long kStretchFrames = 48;
// 8 << 20 is 8,388,608 pixels, or 32 MiB at four bytes each.
constexpr long long kStretchPixels = 8 << 20;

// Clamping comes first, so a tint above 1 saturates instead of wrapping round in the byte. It
// rounds to nearest: 0.5 gives 128, and 0.999 already gives 255, which hides() then takes as
// opaque.
Uint8 channel(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// Scaling and mirroring pass, as only b and c are tested. A quarter turn does not, and goes
// through triangles.
bool axisAligned(const Matrix& m) {
    return m.b == 0 && m.c == 0;
}

// How an axis-aligned image item becomes a texture copy.
struct Copy {
    SDL_Rect src;
    SDL_FRect dst;
    int flip = SDL_FLIP_NONE;
};

// The source cut is scaled to image pixels: at scale 2, a cut of (10, 5, 20, 8) becomes (20, 10,
// 40, 16). The target comes from the matrix: with m.a = -2, m.tx = 100 and a part from 0 to 20, dx
// is 100 and dw is -40, which turns into a box from 60 to 100 with a horizontal flip.
Copy copyOf(const DrawItem& item) {
    const Box& part = item.local;
    const Matrix& m = item.toTarget;
    const double s = item.image->scale();
    const Box& cut = item.source;
    Copy c;
    // At least one pixel each way, so a very thin cut still has something to sample and hides()
    // can divide by the source size.
    c.src = SDL_Rect{int(std::lround(cut.x * s)), int(std::lround(cut.y * s)),
                     std::max(1, int(std::lround(cut.w * s))),
                     std::max(1, int(std::lround(cut.h * s)))};
    double dx = m.a * part.x + m.tx, dy = m.d * part.y + m.ty;
    double dw = m.a * part.w, dh = m.d * part.h;
    if (dw < 0) dx += dw, dw = -dw, c.flip |= SDL_FLIP_HORIZONTAL;
    if (dh < 0) dy += dh, dh = -dh, c.flip |= SDL_FLIP_VERTICAL;
    c.dst = SDL_FRect{float(dx), float(dy), float(dw), float(dh)};
    return c;
}

// The whole pixels the software renderer fills for a copy to `dst` (it truncates).
SDL_Rect softwareRect(const SDL_FRect& dst) {
    // Position and size are truncated separately: x 10.7 with width 20.9 fills pixels 10 to 29,
    // although the exact right edge is 31.6.
    return SDL_Rect{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
}

// A null area stands for the whole target, so everything intersects it.
bool intersects(const PixelRect& a, const PixelRect* area) {
    return !area || a.overlaps(*area);
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() &&
           outer.bottom() >= inner.bottom();
}

// A rectangle of the image whose pixels are all fully opaque, grown from its middle across
// its row, then up and down a whole row at a time (in the order the pixels lie, so that a
// large picture is looked over quickly); empty when the middle is not opaque or the image is
// too small to hide much.
SDL_Rect opaqueMiddle(const Image& image) {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    // The limit is on the area, not on each side: a 32 by 128 image is still looked over.
    if (w * h < 64 * 64) return {};
    const std::uint8_t* px = image.pixels().data();
    // Alpha is the fourth byte of each RGBA pixel.
    auto opaque = [&](int x, int y) { return px[(std::size_t(y) * w + x) * 4 + 3] == 255; };
    auto row = [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    const int cx = w / 2, cy = h / 2;
    if (!opaque(cx, cy)) return {};
    // Ranges are half open. The width is settled on the middle row and then kept, so one
    // transparent pixel within it stops the growth in that direction. A 100 by 80 image with a
    // clear border of 5 pixels starts at (50, 40) and ends as {5, 5, 90, 70}. The result need not
    // be the largest such rectangle.
    int x0 = cx, x1 = cx + 1, y0 = cy, y1 = cy + 1;
    while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
    while (x1 < w && opaque(x1, cy)) ++x1;
    while (y0 > 0 && row(y0 - 1, x0, x1)) --y0;
    while (y1 < h && row(y1, x0, x1)) ++y1;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), token_(std::make_shared<Token>(Token{renderer})) {
    // The name decides whether scaled pictures take the detour through stretched copies.
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                std::strcmp(info.name, "software") == 0;
}

// Only the stretched copies and the stage target are freed here. Image textures belong to their
// images' entries, which find the token expired once this object is gone and leave their textures
// to SDL.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, s] : stretches_) SDL_DestroyTexture(s.texture);
    if (stageTarget_) SDL_DestroyTexture(stageTarget_);
}

SDL_Texture* SdlRenderer::texture(const Image& image) {
    // Neither token ordering before the other means both share one control block, so the entry is
    // this renderer's. The weak pointer keeps that block allocated even after expiry, so a later
    // token can't be mistaken for an old one.
    if (auto* e = static_cast<TextureEntry*>(image.rendererCache.get());
        e && !e->owner.owner_before(token_) && !token_.owner_before(e->owner))
        return e->texture;
    // Checked only after the cache, so an image whose pixels were released goes on drawing from
    // its existing texture.
    if (!image.hasPixels() || image.pixelWidth() == 0 || image.pixelHeight() == 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.pixelWidth(), image.pixelHeight());
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.pixels().data(), image.pixelWidth() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto entry = std::make_shared<TextureEntry>();
    entry->owner = token_;
    entry->texture = t;
    // Reads the pixels' alpha, so it has to come before releasePixels() below.
    entry->opaque = opaqueMiddle(image);
    // Replaces the entry of any other renderer; if nothing else holds that entry, its destructor
    // frees the old texture provided its owner still lives.
    image.rendererCache = entry;
    if (releasePixels_) image.releasePixels();
    return t;
}

void SdlRenderer::draw(const Node& node, const Matrix& toTarget) {
    // The target's size in pixels bounds the collection of items: the current target texture if
    // one is set, the renderer's output otherwise.
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    const auto collected = collectDrawItems(node, toTarget, w, h);
    // Until nothing more is asked for: a picture may want more tiles than one frame loads.
    while (waitForSharper_) {
        (void)choice_.choose(collected, w, h);
        if (choice_.lastLoads() == 0) break;
        choice_.waitForTiles();
        choice_.newFrame();
    }
    const auto items = withChoices(collected, choice_.choose(collected, w, h));
    // No area is given, so every scaled picture in the list is prepared.
    prepareStretches(items, nullptr);
    drawItems(items, nullptr);
    dropUnusedStretches();
}

// Items and choices pair up by index, so there must be a choice for each item. The pieces take
// their picture's place in the list, which keeps the stacking order. The choices come by value
// because their pieces are moved out.
std::vector<DrawItem> SdlRenderer::withChoices(const std::vector<DrawItem>& items,
                                               std::vector<PictureChoice::Choice> choices) const {
    std::vector<DrawItem> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (choices[i].level == 0) {
            out.push_back(items[i]);
            continue;
        }
        for (DrawItem& p : choices[i].pieces) out.push_back(std::move(p));
    }
    return out;
}

SDL_Texture* SdlRenderer::drawStage(const Node& stage, int scale) {
    scale = std::max(1, scale);
    const int w = Stage::kWidth * scale, h = Stage::kHeight * scale;
    // A texture of another size can't be reused, and a fresh one holds no usable pixels, hence the
    // invalidation. If creation fails, the pointer stays null and the next call tries again.
    if (!stageTarget_ || stageScale_ != scale) {
        if (stageTarget_) SDL_DestroyTexture(stageTarget_);
        stageTarget_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        stageScale_ = scale;
        tracker_.invalidate();
        if (!stageTarget_) return nullptr;
        SDL_SetTextureScaleMode(stageTarget_, SDL_ScaleModeLinear);
    }
    if (!trackDamage_) tracker_.invalidate();
    choice_.newFrame();
    auto collected =
        collectDrawItems(stage, Matrix{double(scale), 0, 0, double(scale), 0, 0}, w, h);
    auto choices = choice_.choose(collected, w, h);
    // A picture that changes rendering repaints, though the tree did not change.
    std::map<const Node*, int> levels;
    // Only nonzero levels are stored, so a missing entry reads as 0. A picture drawn at level 2
    // last time and at 0 now has 2 in the old map, differs, and gets its bounds repainted. This
    // has to happen before the list is moved into the tracker.
    for (std::size_t i = 0; i < collected.size(); ++i) {
        const int level = choices[i].level;
        if (level != 0) levels[collected[i].node] = level;
        auto was = stageLevels_.find(collected[i].node);
        if (level != (was == stageLevels_.end() ? 0 : was->second))
            tracker_.add(collected[i].bounds);
    }
    stageLevels_ = std::move(levels);
    const auto& damage = tracker_.update(
        std::move(collected), w, h,
        [this](const DrawItem& item, const PixelRect& area) { return hides(item, area); });
    // The list now lives in the tracker. The choices were made for it in its earlier order, so the
    // tracker must hand it back in that same order.
    const auto items = withChoices(tracker_.items(), std::move(choices));
    // Done for all areas before any clip is set; a picture that touches several areas is stretched
    // once and found again for the rest.
    for (const PixelRect& area : damage) prepareStretches(items, &area);
    SDL_SetRenderTarget(renderer_, stageTarget_);
    for (const PixelRect& area : damage) {
        const SDL_Rect clip{area.x, area.y, area.w, area.h};
        SDL_RenderSetClipRect(renderer_, &clip);
        // Whatever lies under an opaque item that covers the whole area is never seen: the
        // area is drawn from that item up, and the item itself copied rather than blended.
        std::size_t from = items.size();
        // Walks from the top item down, so the first match leaves the least to draw. The decrement
        // inside the test lets the unsigned index reach 0 without wrapping.
        for (std::size_t k = items.size(); k-- > 0;)
            if (contains(items[k].bounds, area) && hides(items[k], area)) {
                from = k;
                break;
            }
        if (from == items.size()) {
            // Blending off, so the white replaces what the last frame left in the area.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
            SDL_RenderFillRect(renderer_, &clip);
            drawItems(items, &area);
            continue;
        }
        // No white is laid down first here: this item sets every pixel of the area itself.
        drawItem(items[from], true);
        drawItems(items, &area, from + 1);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Leaves the default target set, whatever target was current before the call.
    SDL_SetRenderTarget(renderer_, nullptr);
    dropUnusedStretches();
    return stageTarget_;
}

void SdlRenderer::drawItems(const std::vector<DrawItem>& items, const PixelRect* area,
                            std::size_t from) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t k = from; k < items.size(); ++k)
        if (intersects(items[k].bounds, area)) drawItem(items[k]);
}

void SdlRenderer::drawItem(const DrawItem& item, bool copy) {
    if (item.op == DrawItem::Op::Fill) {
        // Set for each fill, since SDL keeps the draw blend mode on the renderer and the previous
        // item may have left another one.
        SDL_SetRenderDrawBlendMode(renderer_, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        fillBox(item);
    } else {
        drawImage(item, copy);
    }
}

// Errs towards false: a wrong no only costs extra drawing, while a wrong yes would leave stale
// pixels in the area.
bool SdlRenderer::hides(const DrawItem& item, const PixelRect& area) {
    if (!axisAligned(item.toTarget) || channel(item.alpha * item.tint.a) != 255) return false;
    // A pixel's worth of margin inside every edge, for rounding and filtering.
    PixelRect covered;
    if (item.op == DrawItem::Op::Fill) {
        const Matrix& m = item.toTarget;
        const Box& b = item.local;
        const double x0 = m.a * b.x + m.tx, x1 = m.a * b.right() + m.tx;
        const double y0 = m.d * b.y + m.ty, y1 = m.d * b.bottom() + m.ty;
        // A fill from x 10 to 50 gives l = 11 and a width of 50 - 1 - 11 = 38, so pixels 11 to 48
        // count as covered.
        const int l = int(std::floor(std::min(x0, x1))) + 1,
                  t = int(std::floor(std::min(y0, y1))) + 1;
        covered = {l, t, int(std::floor(std::max(x0, x1))) - 1 - l,
                   int(std::floor(std::max(y0, y1))) - 1 - t};
    } else {
        // Also makes sure the cache holds an entry of this renderer, which the cast below relies
        // on.
        if (!texture(*item.image)) return false;
        const auto* e = static_cast<const TextureEntry*>(item.image->rendererCache.get());
        const Copy c = copyOf(item);
        SDL_Rect o;
        // The mapping below runs from left to right and top to bottom, so mirrored copies are left
        // out. Only the opaque part inside the cut can count.
        if (c.flip != SDL_FLIP_NONE || !SDL_IntersectRect(&e->opaque, &c.src, &o)) return false;
        const SDL_Rect d = softwareRect(c.dst);
        const double kx = double(d.w) / c.src.w, ky = double(d.h) / c.src.h;
        // Scaled up, a filtered pixel reaches a whole source pixel out.
        const int mx = int(std::ceil(kx)) + 1, my = int(std::ceil(ky)) + 1;
        // With a source 100 wide drawn at x 20 and 200 wide, kx is 2 and mx is 3. An opaque part
        // from 10 to 90 then covers 20 + 20 + 3 = 43 up to 20 + 180 - 3 = 197.
        const int l = d.x + int(std::ceil((o.x - c.src.x) * kx)) + mx;
        const int t = d.y + int(std::ceil((o.y - c.src.y) * ky)) + my;
        covered = {l, t, d.x + int(std::floor((o.x + o.w - c.src.x) * kx)) - mx - l,
                   d.y + int(std::floor((o.y + o.h - c.src.y) * ky)) - my - t};
    }
    return !covered.empty() && contains(covered, area);
}

// The stretched copies must exist before the clipped drawing starts: making one switches the
// render target, which drops the clip.
void SdlRenderer::prepareStretches(const std::vector<DrawItem>& items, const PixelRect* area) {
    if (!software_) return;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool switched = false;
    for (const DrawItem& item : items) {
        if (item.op != DrawItem::Op::Image || !intersects(item.bounds, area) ||
            !axisAligned(item.toTarget))
            continue;
        const Copy c = copyOf(item);
        const SDL_Rect d = softwareRect(c.dst);
        // Mirrored, empty and unscaled copies never look for a stretch in drawImage, so none is
        // made. The tests must stay the same in both places.
        if (c.flip != SDL_FLIP_NONE || d.w <= 0 || d.h <= 0 || (d.w == c.src.w && d.h == c.src.h))
            continue;
        // The key holds the cut and the target size but not the position, so a picture that moves
        // without changing size keeps its copy.
        const StretchKey key{item.image.get(), c.src.x, c.src.y, c.src.w, c.src.h, d.w, d.h};
        auto found = stretches_.find(key);
        if (found != stretches_.end()) {
            if (!found->second.image.expired()) {
                found->second.lastUse = frame_;
                continue;
            }
            // Another image now lives where the old one did.
            stretchedPixels_ -= static_cast<long long>(d.w) * d.h;
            SDL_DestroyTexture(found->second.texture);
            stretches_.erase(found);
        }
        SDL_Texture* tex = texture(*item.image);
        if (!tex) continue;
        SDL_Texture* st = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, d.w, d.h);
        if (!st) continue;
        switched = true;
        SDL_SetRenderTarget(renderer_, st);
        // Blending off carries the source's alpha over unchanged instead of mixing it with the new
        // texture's contents. The tint is reset because drawImage leaves its last one on the
        // shared texture; the tint is put on later, so one copy serves every colour and alpha.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_RenderCopy(renderer_, tex, &c.src, nullptr);
        // Both textures go back to blending, the state drawImage starts from.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
        stretches_[key] = Stretched{item.image, st, frame_};
        stretchedPixels_ += static_cast<long long>(d.w) * d.h;
    }
    // Restores the target that was current on entry, which draw() still has to draw into.
    if (switched) SDL_SetRenderTarget(renderer_, target);
}

void SdlRenderer::dropUnusedStretches() {
    ++frame_;
    auto pixels = [](const StretchKey& k) {
        // Elements 5 and 6 of the key are the target width and height, the same product that was
        // added when the copy was made.
        return static_cast<long long>(std::get<5>(k)) * std::get<6>(k);
    };
    for (auto it = stretches_.begin(); it != stretches_.end();) {
        // A copy last used at frame 10 stays through frame 58 and goes at frame 59.
        if (it->second.lastUse + kStretchFrames < frame_ || it->second.image.expired()) {
            stretchedPixels_ -= pixels(it->first);
            SDL_DestroyTexture(it->second.texture);
            it = stretches_.erase(it);
        } else {
            ++it;
        }
    }
    // This may drop copies used in the pass that just ended; they have already been drawn, and the
    // next pass that needs them makes them again.
    while (stretchedPixels_ > kStretchPixels && !stretches_.empty()) {
        auto oldest = std::min_element(stretches_.begin(), stretches_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        stretchedPixels_ -= pixels(oldest->first);
        SDL_DestroyTexture(oldest->second.texture);
        stretches_.erase(oldest);
    }
}

void SdlRenderer::drawImage(const DrawItem& item, bool copy) {
    SDL_Texture* tex = texture(*item.image);
    if (!tex) return;
    // An opaque copy: the pixels are set, not blended (the same where they are opaque).
    auto copyOnce = [copy](SDL_Texture* t) {
        if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    };
    auto blendAgain = [copy](SDL_Texture* t) {
        if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    };
    const Tint& tint = item.tint;
    const Uint8 r = channel(tint.r), g = channel(tint.g), b = channel(tint.b),
                a = channel(item.alpha * tint.a);
    ++drawCalls_;
    const Matrix& m = item.toTarget;
    if (axisAligned(m)) {
        const Copy c = copyOf(item);
        if (c.flip != SDL_FLIP_NONE) {
            SDL_SetTextureColorMod(tex, r, g, b);
            SDL_SetTextureAlphaMod(tex, a);
            copyOnce(tex);
            SDL_RenderCopyExF(renderer_, tex, &c.src, &c.dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
            blendAgain(tex);
            return;
        }
        if (software_) {
            const SDL_Rect d = softwareRect(c.dst);
            if (d.w <= 0 || d.h <= 0) return;
            if (d.w != c.src.w || d.h != c.src.h) {
                auto found = stretches_.find(
                    StretchKey{item.image.get(), c.src.x, c.src.y, c.src.w, c.src.h, d.w, d.h});
                // Making the copy here would switch the target and lose the clip, so an item whose
                // copy could not be made is not drawn.
                if (found == stretches_.end()) return;
                SDL_Texture* st = found->second.texture;
                SDL_SetTextureColorMod(st, r, g, b);
                SDL_SetTextureAlphaMod(st, a);
                copyOnce(st);
                // The copy is exactly d in size, so nothing is resampled and a clip can't change
                // the pixels.
                SDL_RenderCopy(renderer_, st, nullptr, &d);
                blendAgain(st);
                return;
            }
        }
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
        copyOnce(tex);
        SDL_RenderCopyF(renderer_, tex, &c.src, &c.dst);
        blendAgain(tex);
        return;
    }
    // The tint travels in the vertex colours on this path, so the texture's own modulation is
    // cleared or it would be applied twice. The copy flag has no effect here: it is set only for
    // items that hides() accepts, and those are axis-aligned.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const Box& part = item.local;
    const SDL_Rect src = copyOf(item).src;
    const float tw = float(item.image->pixelWidth()), th = float(item.image->pixelHeight());
    const SDL_Color c{r, g, b, a};
    const Point corners[4] = {{part.x, part.y},
                              {part.right(), part.y},
                              {part.right(), part.bottom()},
                              {part.x, part.bottom()}};
    // Texture coordinates run from 0 to 1: a cut starting at pixel 20 of an 80 pixel wide image
    // begins at 0.25.
    const float u[4] = {src.x / tw, (src.x + src.w) / tw, (src.x + src.w) / tw, src.x / tw};
    const float v[4] = {src.y / th, src.y / th, (src.y + src.h) / th, (src.y + src.h) / th};
    SDL_Vertex vx[4];
    for (int i = 0; i < 4; ++i) {
        const Point q = m.apply(corners[i]);
        vx[i] = SDL_Vertex{{float(q.x), float(q.y)}, c, {u[i], v[i]}};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, vx, 4, idx, 6);
}

void SdlRenderer::fillBox(const DrawItem& item) {
    const Tint& tint = item.tint;
    const std::uint32_t rgb = item.rgb;
    // The colour is packed as 0xRRGGBB. For 0xFF8000 with a green tint of 0.5, g is 128 / 255 *
    // 0.5 * 255 = 64.
    const Uint8 r = channel(((rgb >> 16) & 0xff) / 255.0 * tint.r),
                g = channel(((rgb >> 8) & 0xff) / 255.0 * tint.g),
                b = channel((rgb & 0xff) / 255.0 * tint.b), a = channel(item.alpha * tint.a);
    ++drawCalls_;
    const Box& local = item.local;
    const Matrix& m = item.toTarget;
    if (axisAligned(m)) {
        double x = m.a * local.x + m.tx, y = m.d * local.y + m.ty;
        double w = m.a * local.w, h = m.d * local.h;
        // A mirrored box only needs its corner moved; a single colour looks the same either way
        // round.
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
    // Without a texture the vertex colours fill the shape, under the draw blend mode that drawItem
    // has set.
    SDL_RenderGeometry(renderer_, nullptr, vx, 4, idx, 6);
}

}  // namespace rt
