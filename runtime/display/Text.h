#pragma once

#include <string>
#include <string_view>

#include "runtime/display/Node.h"
#include "runtime/display/TextRasterizer.h"
#include "runtime/display/TextStyle.h"

namespace rt {

// A text field: UTF-8 text in a field box, rasterised only when its text or style changes
// (the money display sets its text every frame and must cost nothing while it is unchanged).
class Text : public Node {
  public:
    explicit Text(std::string name = {});
    Text(std::string text, TextStyle style, double fieldWidth, double fieldHeight,
         std::string name = {});

    const std::string& text() const { return text_; }
    void setText(std::string_view text);  // the same text again is free
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    void setFont(std::string font);
    void setSize(double size);
    void setColor(std::uint32_t color);
    void setAlign(TextAlign align);

    double fieldWidth() const { return fieldW_; }
    double fieldHeight() const { return fieldH_; }
    void setFieldSize(double width, double height);

    // The rasterised block (through the application's text port, at its text scale);
    // rasterises now if the text, style or scale changed since the last time.
    const TextImage& rendered() const;
    double textWidth() const { return rendered().width; }
    double textHeight() const { return rendered().height; }
    Point textOrigin() const;  // where the block's top-left sits in the field (alignment)

    std::optional<Box> contentBounds() const override;  // the field box

  private:
    void invalidate() { dirty_ = true; }

    std::string text_;
    TextStyle style_;
    double fieldW_ = 100;
    double fieldH_ = 30;
    mutable TextImage rendered_;
    mutable double renderedScale_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace rt
