#pragma once

#include <cstdint>
#include <string>

namespace rt {

enum class TextAlign { Left, Center, Right };

// How a text field's characters look. Fonts are ids the rasteriser knows ("regular", "bold").
struct TextStyle {
    std::string font = "regular";
    double size = 24;                // logical units (em size)
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    TextAlign align = TextAlign::Left;
    bool multiline = false;  // honour "\n"; otherwise the text is one line
    bool wrap = false;       // break lines at the field width (multiline only)
    double leading = 0;      // extra space between lines, logical units
    // An outline drawn around every glyph in one pass (cheaper than stacked copies).
    double outlineWidth = 0;  // logical units; 0 = none
    std::uint32_t outlineColor = 0x000000;
    bool operator==(const TextStyle&) const = default;
};

}  // namespace rt
