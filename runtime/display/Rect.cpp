/*
 * Reports the stored size as the node's content, with one corner at its own origin, so a resize
 * leaves that corner in place.
 */
#include "runtime/display/Rect.h"

namespace rt {

Rect::Rect(double width, double height, std::uint32_t color, double fillAlpha, std::string name)
    : Node(NodeKind::Rect, std::move(name)),
      color(color),
      fillAlpha(fillAlpha),
      w_(width),
      h_(height) {}

void Rect::setRectSize(double width, double height) {
    w_ = width;
    h_ = height;
}

std::optional<Box> Rect::contentBounds() const {
    return Box{0, 0, w_, h_};
}

}  // namespace rt
