/*
 * Flattens a node tree into the list of items to draw, in drawing order. The walk carries matrix,
 * alpha and tint down from parent to child, and image() and fill() turn what a node shows into a
 * DrawItem. Each item then goes through place(), which works out the target pixels it may touch
 * and rejects it when there are none. The rectangle helpers at the top do the integer arithmetic
 * on such pixel areas.
 */
#include "runtime/display/DisplayList.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Text.h"

namespace rt {

// An empty rectangle adds nothing, so its position does not stretch the result.
PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(right(), o.right()) - x0, std::max(bottom(), o.bottom()) - y0};
}

// Without overlap the result is the default rectangle, not one with a negative size.
PixelRect PixelRect::clipped(int width, int height) const {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(right(), width), y1 = std::min(bottom(), height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

struct Collector {
    std::vector<DrawItem>& out;
    int width, height;

    // Whole pixels around the box, one more on each side for the renderer's rounding and its
    // filtering of scaled pictures.
    bool place(DrawItem& item) const {
        const Box b = item.toTarget.applyBounds(item.local);
        // Converting a NaN or infinite value to int is undefined, so such an item is dropped
        // before the casts below.
        if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.w) ||
            !std::isfinite(b.h))
            return false;
        // Clamped to the target while still double, so a hugely magnified item cannot overflow
        // int. A box from 10.2 to 20.5 becomes 9 to 22, 13 pixels wide.
        const double x0 = std::max(std::floor(b.x) - 1, 0.0);
        const double y0 = std::max(std::floor(b.y) - 1, 0.0);
        const double x1 = std::min(std::ceil(b.right()) + 1, double(width));
        const double y1 = std::min(std::ceil(b.bottom()) + 1, double(height));
        if (x1 <= x0 || y1 <= y0) return false;
        item.bounds = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
        return true;
    }

    // The `source` cut of the image (image units) shown in the `local` box (node units); parts
    // of the cut outside the image are transparent, so only the part inside is drawn.
    void image(const Node& n, const std::shared_ptr<const Image>& img, Box source, Box local,
               const Matrix& m, double alpha, const Tint& tint) {
        const double x0 = std::max(source.x, 0.0), y0 = std::max(source.y, 0.0);
        const double x1 = std::min(source.right(), img->width());
        const double y1 = std::min(source.bottom(), img->height());
        if (x1 <= x0 || y1 <= y0 || source.w <= 0 || source.h <= 0) return;
        // Node units per image unit, used to trim the local box along with the cut. A cut from x
        // -10, 100 wide, shown 200 wide has kx 2: the drawn part starts at image x 0, and its
        // local box moves right by 20 and shrinks to at most 180. The picture therefore keeps its
        // place and scale.
        const double kx = local.w / source.w, ky = local.h / source.h;
        DrawItem item;
        item.op = DrawItem::Op::Image;
        item.node = &n;
        item.source = {x0, y0, x1 - x0, y1 - y0};
        item.local = {local.x + (x0 - source.x) * kx, local.y + (y0 - source.y) * ky,
                      (x1 - x0) * kx, (y1 - y0) * ky};
        item.toTarget = m;
        item.alpha = alpha;
        item.tint = tint;
        // An item wholly off the target is dropped before it takes a share of its image.
        if (!place(item)) return;
        item.image = img;
        out.push_back(std::move(item));
    }

    void fill(const Node& n, Box local, const Matrix& m, std::uint32_t rgb, double alpha,
              const Tint& tint) {
        // The negated test also turns away a NaN alpha.
        if (!(alpha > 0) || local.w <= 0 || local.h <= 0) return;
        DrawItem item;
        item.node = &n;
        item.local = local;
        item.toTarget = m;
        item.alpha = alpha;
        item.tint = tint;
        item.rgb = rgb;
        if (place(item)) out.push_back(std::move(item));
    }

    // A node's own item goes in before those of its children, so children are drawn over their
    // parent and later siblings over earlier ones.
    void walk(const Node& node, const Matrix& parent, double alpha, const Tint& tint) {
        if (!node.visible) return;
        alpha *= node.alpha;
        // Alpha multiplies down the tree, so nothing below a fully transparent node could show and
        // the whole branch is skipped.
        if (!(alpha > 0)) return;
        const Tint t{tint.r * node.tint.r, tint.g * node.tint.g, tint.b * node.tint.b,
                     tint.a * node.tint.a};
        const Matrix m = parent * node.localMatrix();
        switch (node.kind()) {
            case NodeKind::Picture: {
                const auto& p = static_cast<const Picture&>(node);
                // The content box may start away from the origin (a picture hung by its pivot).
                if (p.image())
                    if (auto box = p.contentBounds())
                        image(node, p.image(), p.source(), *box, m, alpha, t);
                break;
            }
            case NodeKind::Rect: {
                const auto& r = static_cast<const Rect&>(node);
                // fillAlpha fades the rectangle's own fill alone; the children below are walked
                // with alpha without it.
                fill(node, {0, 0, r.rectWidth(), r.rectHeight()}, m, r.color, alpha * r.fillAlpha,
                     t);
                break;
            }
            case NodeKind::Text: {
                const auto& tx = static_cast<const Text&>(node);
                const TextImage& ti = tx.rendered();
                if (ti.image) {
                    // The whole text image is the cut, but its box has the size the text reports,
                    // so the image may hold more pixels than the node has units.
                    const Point o = tx.textOrigin();
                    image(node, ti.image, {0, 0, ti.image->width(), ti.image->height()},
                          {o.x, o.y, ti.width, ti.height}, m, alpha, t);
                }
                break;
            }
            default:
                break;
        }
        // Runs for nodes of any kind, including those that draw nothing themselves.
        for (const auto& c : node.children()) walk(*c, m, alpha, t);
    }
};

}  // namespace

std::vector<DrawItem> collectDrawItems(const Node& node, const Matrix& toTarget, int targetWidth,
                                       int targetHeight) {
    std::vector<DrawItem> items;
    // Room set aside up front to save regrowing; longer lists still grow as needed.
    items.reserve(512);
    Collector{items, targetWidth, targetHeight}.walk(node, toTarget, 1, Tint{});
    return items;
}

}  // namespace rt
