#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/Node.h"

namespace rt {

class Image;

// A rectangle of target pixels: x, y, w, h.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool overlaps(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    PixelRect united(const PixelRect& o) const;
    PixelRect clipped(int width, int height) const;  // to 0..width, 0..height
};

// One thing a renderer draws for a node: a cut of an image or a filled box, with everything
// that decides its pixels resolved (transform into target pixels, alpha and tint multiplied
// down the tree), and the target pixels it may touch.
struct DrawItem {
    enum class Op { Image, Fill };
    Op op = Op::Fill;
    const Node* node = nullptr;          // who drew it, to match it with the next frame
    std::shared_ptr<const Image> image;  // Op::Image
    Box source;                          // Op::Image: the cut, in image units, inside the image
    Box local;                           // the box drawn, in the node's units
    Matrix toTarget;                     // the node's space into target pixels
    double alpha = 1;
    Tint tint;
    std::uint32_t rgb = 0;  // Op::Fill
    PixelRect bounds;       // covers every pixel the item can change, filtering included

    // Same pixels, wherever it came from.
    bool looksLike(const DrawItem& o) const {
        return op == o.op && image == o.image && source == o.source && local == o.local &&
               toTarget.a == o.toTarget.a && toTarget.b == o.toTarget.b &&
               toTarget.c == o.toTarget.c && toTarget.d == o.toTarget.d &&
               toTarget.tx == o.toTarget.tx && toTarget.ty == o.toTarget.ty && alpha == o.alpha &&
               tint == o.tint && rgb == o.rgb;
    }
};

// The tree flattened into what it draws, back to front; what falls wholly outside the
// target is left out. `toTarget` maps the node's parent space (the stage's own for the
// stage) to target pixels.
std::vector<DrawItem> collectDrawItems(const Node& node, const Matrix& toTarget, int targetWidth,
                                       int targetHeight);

}  // namespace rt
