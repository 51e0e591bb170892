/*
 * Caches one rasterised block per field and renews it lazily. Setters only mark the block stale
 * when a value really changes; rendered() does the work on the next read, and also when the
 * application's text scale differs from the one last used. Alignment within the field is computed
 * from the block's width, so asking for the origin may rasterise too.
 */
#include "runtime/display/Text.h"

#include "runtime/app/Application.h"

namespace rt {

Text::Text(std::string name) : Node(NodeKind::Text, std::move(name)) {}

Text::Text(std::string text, TextStyle style, double fieldWidth, double fieldHeight,
           std::string name)
    : Node(NodeKind::Text, std::move(name)),
      text_(std::move(text)),
      style_(std::move(style)),
      fieldW_(fieldWidth),
      fieldH_(fieldHeight) {}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    invalidate();
}

void Text::setStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    invalidate();
}

void Text::setFont(std::string font) {
    if (font == style_.font) return;
    style_.font = std::move(font);
    invalidate();
}

void Text::setSize(double size) {
    if (size == style_.size) return;
    style_.size = size;
    invalidate();
}

void Text::setColor(std::uint32_t color) {
    if (color == style_.color) return;
    style_.color = color;
    invalidate();
}

void Text::setAlign(TextAlign align) {
    if (align == style_.align) return;
    style_.align = align;
    invalidate();
}

// The width is compared before it is overwritten, or the change would go unnoticed.
void Text::setFieldSize(double width, double height) {
    // Only a wrapping field lays out by its width; others just move within it.
    if (style_.wrap && width != fieldW_) invalidate();
    fieldW_ = width;
    fieldH_ = height;
}

// The returned reference is to the cache itself, so a later call that rasterises replaces its
// contents.
const TextImage& Text::rendered() const {
    Application* app = Application::tryCurrent();
    const double scale = app ? app->textScale() : 1;
    if (!dirty_ && scale == renderedScale_) return rendered_;
    TextRasterizer* r = app ? app->ports().text.get() : nullptr;
    if (!r) {
        // No text port yet (a test without a host): nothing to show, try again later.
        rendered_ = {};
        return rendered_;
    }
    if (text_.empty()) {
        rendered_ = {};
    } else {
        // A wrap width of 0 means no breaking, so wrap has no effect unless multiline is also set.
        rendered_ =
            r->rasterize(text_, style_, style_.multiline && style_.wrap ? fieldW_ : 0, scale);
    }
    renderedScale_ = scale;
    dirty_ = false;
    return rendered_;
}

// In a field 100 wide, a block of 40 starts at 30 when centred and at 60 when right-aligned. A
// block of 140 centred starts at -20, overhanging both sides equally.
Point Text::textOrigin() const {
    const double w = rendered().width;
    switch (style_.align) {
        case TextAlign::Center:
            return {(fieldW_ - w) / 2, 0};
        case TextAlign::Right:
            return {fieldW_ - w, 0};
        case TextAlign::Left:
            break;
    }
    return {0, 0};
}

std::optional<Box> Text::contentBounds() const {
    return Box{0, 0, fieldW_, fieldH_};
}

}  // namespace rt
