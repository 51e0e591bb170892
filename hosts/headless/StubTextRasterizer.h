#pragma once

#include <string>

#include "runtime/display/TextRasterizer.h"

namespace rt {

// Deterministic text metrics without a font: each character is size / 2 wide, each line
// size * 1.25 high (plus leading), and an outline adds its width on every side. The image is
// a block of the text's colour.
class StubTextRasterizer : public TextRasterizer {
  public:
    TextImage rasterize(const std::string& text, const TextStyle& style, double wrapWidth,
                        double scale) override;

    int calls() const { return calls_; }  // rasterisations so far
    const std::string& lastText() const { return lastText_; }
    void resetCalls() { calls_ = 0; }

  private:
    int calls_ = 0;
    std::string lastText_;
};

}  // namespace rt
