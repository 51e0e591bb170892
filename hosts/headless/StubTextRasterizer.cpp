/*
 * Sizes text by counting characters instead of measuring glyphs, then fills one opaque bitmap of
 * that size. The wrap width is turned into a number of characters per line, the text is split by
 * that number, and the longest line and the line count give the dimensions.
 */
#include "hosts/headless/StubTextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

namespace {

// Code points per line, after the line breaks and wrapping the style asks for.
std::vector<int> lineLengths(const std::string& text, const TextStyle& style, int perLine) {
    // Starting with one line keeps the list non-empty, so empty text still has a height and the
    // caller's max_element has something to point at.
    std::vector<int> lines{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte of a UTF-8 sequence
        if (text[i] == '\n') {
            if (style.multiline) lines.push_back(0);
            continue;
        }
        // The break comes before the character that does not fit, even inside a word: five letters
        // at perLine 2 give lines of 2, 2 and 1.
        if (perLine > 0 && lines.back() >= perLine) lines.push_back(0);
        ++lines.back();
    }
    return lines;
}

}  // namespace

TextImage StubTextRasterizer::rasterize(const std::string& text, const TextStyle& style,
                                        double wrapWidth, double scale) {
    ++calls_;
    lastText_ = text;
    const double charW = style.size / 2;
    // Zero means no wrapping. At size 20 a character is 10 wide, so a wrapWidth of 95 gives 9 per
    // line.
    const int perLine = wrapWidth > 0 && charW > 0
                            ? std::max(1, static_cast<int>(std::floor(wrapWidth / charW)))
                            : 0;
    const auto lines = lineLengths(text, style, perLine);
    const int widest = *std::max_element(lines.begin(), lines.end());
    const auto n = static_cast<double>(lines.size());
    TextImage out;
    out.width = widest * charW;
    // Leading goes between lines only: two lines at size 20 with leading 4 are 50 + 4 = 54 high.
    out.height = n * style.size * 1.25 + (n - 1) * style.leading;
    if (style.outlineWidth > 0) {
        out.width += 2 * style.outlineWidth;
        out.height += 2 * style.outlineWidth;
    }
    const int pw = static_cast<int>(std::ceil(out.width * scale));
    const int ph = static_cast<int>(std::ceil(out.height * scale));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pw) * ph * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(style.color >> 16);
        rgba[i + 1] = static_cast<std::uint8_t>(style.color >> 8);
        rgba[i + 2] = static_cast<std::uint8_t>(style.color);
        rgba[i + 3] = 255;
    }
    out.image = std::make_shared<Image>(pw, ph, std::move(rgba), scale, "text");
    return out;
}

}  // namespace rt
