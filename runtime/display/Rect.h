#pragma once

#include <cstdint>

#include "runtime/display/Node.h"

namespace rt {

// A rectangle filled with one colour: covers, dialogs, panels, hit areas.
class Rect : public Node {
  public:
    Rect(double width, double height, std::uint32_t color = 0x000000, double fillAlpha = 1,
         std::string name = {});

    double rectWidth() const { return w_; }
    double rectHeight() const { return h_; }
    void setRectSize(double width, double height);
    std::uint32_t color = 0;  // 0xRRGGBB
    double fillAlpha = 1;     // 0 gives an invisible but hittable area

    std::optional<Box> contentBounds() const override;

  private:
    double w_;
    double h_;
};

}  // namespace rt
