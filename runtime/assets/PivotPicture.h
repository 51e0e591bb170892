#pragma once

#include "runtime/display/Picture.h"

namespace rt {

// A picture hung by a point of its own (a layout's "pivot"): that point sits at the node's
// position, and the node scales and turns around it.
class PivotPicture : public Picture {
  public:
    PivotPicture(std::shared_ptr<const Image> image, Point pivot, std::string name = {})
        : Picture(std::move(image), std::move(name)), pivot_(pivot) {}
    PivotPicture(std::shared_ptr<const Image> image, Box source, Point pivot, std::string name = {})
        : Picture(std::move(image), source, std::move(name)), pivot_(pivot) {}

    Point pivot() const { return pivot_; }
    std::optional<Box> contentBounds() const override {
        const Box s = source();
        return Box{-pivot_.x, -pivot_.y, s.w, s.h};
    }

  private:
    Point pivot_;
};

}  // namespace rt
