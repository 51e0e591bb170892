#pragma once

#include <memory>

#include "hosts/sdl/SdlFontCache.h"
#include "runtime/display/TextRasterizer.h"

namespace rt {

// Text through SDL_ttf with the Noto Sans CJK JP faces ("regular", "bold"). The block comes
// back as one straight-alpha image at the requested pixel scale; an outlined style draws the
// outline pass first and the fill on top, inset by the outline's width.
class SdlTextRasterizer : public TextRasterizer {
  public:
    SdlTextRasterizer();
    TextImage rasterize(const std::string& text, const TextStyle& style, double wrapWidth,
                        double scale) override;
    SdlFontCache& fonts() { return *fonts_; }

  private:
    std::unique_ptr<SdlFontCache> fonts_;
};

}  // namespace rt
