#include "runtime/display/PictureChoice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/display/Image.h"

namespace rt {

namespace {

// Tiles this many target pixels beyond the screen's edge are asked for ahead of a pan.
constexpr double kAheadPixels = 96;

Box intersect(const Box& a, const Box& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

Box grown(const Box& b, double by) {
    return {b.x - by, b.y - by, b.w + 2 * by, b.h + 2 * by};
}

bool axisAligned(const Matrix& m) {
    return m.b == 0 && m.c == 0;
}

// The part of the item's cut (picture units) that lands inside the target.
Box visiblePart(const DrawItem& item, int targetWidth, int targetHeight) {
    const Matrix& m = item.toTarget;
    const Box& src = item.source;
    if (!axisAligned(m) || item.local.w == 0 || item.local.h == 0) return src;
    auto inv = m.inverse();
    if (!inv) return {};
    const Box shown = intersect(
        inv->applyBounds(Box{0, 0, double(targetWidth), double(targetHeight)}), item.local);
    const double kx = src.w / item.local.w, ky = src.h / item.local.h;
    return {src.x + (shown.x - item.local.x) * kx, src.y + (shown.y - item.local.y) * ky,
            shown.w * kx, shown.h * ky};
}

// One tile's share of an item: the same item drawing a cut of the tile's image. A picture
// drawn in several tiles has each tile's edges on whole target pixels, so no seam opens:
// just past the pixel's edge on a tile's low side and a little further on its high side, so
// that a renderer that cuts positions and sizes down to whole pixels (SDL's software one)
// fills each pixel column once. Its outer edges move by less than a pixel for it.
DrawItem pieceOf(const DrawItem& item, const SharperPictures::Tile& tile,
                 const std::shared_ptr<const Image>& image, bool split) {
    const Box& src = item.source;
    const Box part = intersect(tile.box, src);
    const double kx = item.local.w / src.w, ky = item.local.h / src.h;
    double x0 = item.local.x + (part.x - src.x) * kx, x1 = x0 + part.w * kx;
    double y0 = item.local.y + (part.y - src.y) * ky, y1 = y0 + part.h * ky;
    const Matrix& m = item.toTarget;
    if (split && axisAligned(m) && m.a != 0 && m.d != 0) {
        auto snap = [](double scale, double shift, double v, bool lowSide) {
            const double t = std::round(scale * v + shift) + (lowSide ? 1.0 / 1024 : 1.0 / 512);
            return (t - shift) / scale;
        };
        x0 = snap(m.a, m.tx, x0, m.a > 0);
        x1 = snap(m.a, m.tx, x1, m.a < 0);
        y0 = snap(m.d, m.ty, y0, m.d > 0);
        y1 = snap(m.d, m.ty, y1, m.d < 0);
    }
    DrawItem p = item;
    p.image = image;
    p.source = {part.x - tile.origin.x, part.y - tile.origin.y, part.w, part.h};
    p.local = {x0, y0, x1 - x0, y1 - y0};
    return p;
}

}  // namespace

void PictureChoice::newFrame() {
    ++frame_;
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        Entry& e = it->second;
        if (e.lastUse + kIdleFrames < frame_) {
            auto gone = it++;
            drop(gone);
            continue;
        }
        if (!e.ready && !e.failed && e.image && e.image->pixelsReady()) {
            try {
                (void)e.image->pixels();  // a broken file shows here, not in the renderer
                e.ready = true;
            } catch (const std::exception&) {
                e.failed = true;
            }
        }
        ++it;
    }
    while (bytes_ > kBudgetBytes) {
        auto oldest = tiles_.end();
        for (auto it = tiles_.begin(); it != tiles_.end(); ++it)
            if (it->second.lastUse < frame_ - 1 &&
                (oldest == tiles_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == tiles_.end()) break;
        drop(oldest);
    }
}

void PictureChoice::drop(std::map<Key, Entry>::iterator it) {
    bytes_ -= it->second.bytes;
    tiles_.erase(it);
}

void PictureChoice::waitForTiles() {
    for (auto& [key, e] : tiles_)
        if (!e.ready && !e.failed && e.image) {
            try {
                (void)e.image->pixels();
            } catch (const std::exception&) {
                e.failed = true;
            }
        }
}

bool PictureChoice::drawable(const std::shared_ptr<SharperPictures>& s, std::size_t level,
                             const Box& area,
                             std::vector<std::pair<SharperPictures::Tile, Entry*>>& out) {
    out.clear();
    scratch_.clear();
    s->tiles(level, area, scratch_);
    for (const SharperPictures::Tile& t : scratch_) {
        auto it = tiles_.find(Key{s.get(), level, t.index});
        if (it == tiles_.end() || !it->second.ready) return false;
        out.emplace_back(t, &it->second);
    }
    for (auto& [t, e] : out) e->lastUse = frame_;
    return !out.empty();
}

void PictureChoice::request(const std::shared_ptr<SharperPictures>& s, std::size_t level,
                            const Box& area, int& loads) {
    scratch_.clear();
    s->tiles(level, area, scratch_);
    for (const SharperPictures::Tile& t : scratch_) {
        const Key key{s.get(), level, t.index};
        auto it = tiles_.find(key);
        if (it != tiles_.end()) {
            it->second.lastUse = frame_;
            continue;
        }
        if (loadsPerFrame_ > 0 && loads >= loadsPerFrame_) continue;
        ++loads;
        Entry e;
        e.owner = s;
        e.lastUse = frame_;
        try {
            e.image = s->load(level, t.index);
            e.bytes = 4ll * e.image->pixelWidth() * e.image->pixelHeight();
        } catch (const std::exception&) {
            e.failed = true;  // drawn from what there is; asked again once it has gone idle
        }
        bytes_ += e.bytes;
        tiles_.emplace(key, std::move(e));
    }
}

std::vector<PictureChoice::Choice> PictureChoice::choose(const std::vector<DrawItem>& items,
                                                         int targetWidth, int targetHeight) {
    std::vector<Choice> out(items.size());
    std::vector<std::pair<SharperPictures::Tile, Entry*>> found;
    int loads = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.op != DrawItem::Op::Image || !item.image || !item.image->sharper) continue;
        if (item.source.w <= 0 || item.source.h <= 0) continue;
        const Matrix& m = item.toTarget;
        // Pixels per picture unit; a picture stretched one way only is not magnified.
        const double seen = std::min(std::hypot(m.a, m.b) * item.local.w / item.source.w,
                                     std::hypot(m.c, m.d) * item.local.h / item.source.h);
        if (!(seen > item.image->scale() * kSlack)) continue;
        const std::shared_ptr<SharperPictures>& sharper = item.image->sharper;
        const std::vector<double>& scales = sharper->scales();
        if (scales.empty()) continue;
        const Box area = visiblePart(item, targetWidth, targetHeight);
        if (area.w <= 0 || area.h <= 0) continue;
        std::size_t want = 0;
        while (want + 1 < scales.size() && scales[want] < seen / kSlack) ++want;
        request(sharper, want, intersect(grown(area, kAheadPixels / seen), item.source), loads);
        for (std::size_t level = want + 1; level-- > 0;) {
            if (!drawable(sharper, level, area, found)) continue;
            out[i].level = int(level) + 1;
            for (auto& [tile, e] : found) {
                const Box part = intersect(tile.box, item.source);
                if (part.w > 0 && part.h > 0)
                    out[i].pieces.push_back(pieceOf(item, tile, e->image, found.size() > 1));
            }
            break;
        }
    }
    lastLoads_ = loads;
    return out;
}

}  // namespace rt
