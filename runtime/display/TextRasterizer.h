#pragma once

#include <memory>
#include <string>

#include "runtime/display/Image.h"
#include "runtime/display/TextStyle.h"

namespace rt {

// A rasterised block of text: its image and its size in logical units.
struct TextImage {
    std::shared_ptr<const Image> image;  // may be null for an empty text
    double width = 0;                    // logical size of the text block
    double height = 0;
};

// The platform's text renderer (a port set by the host in Application::ports().text).
class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    // Renders UTF-8 text at `scale` pixels per logical unit. Lines of a multiline block are
    // aligned within the block by style.align; wrapWidth > 0 breaks lines at that width.
    virtual TextImage rasterize(const std::string& text, const TextStyle& style, double wrapWidth,
                                double scale) = 0;
};

}  // namespace rt
