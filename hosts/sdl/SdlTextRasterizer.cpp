/*
 * Turns a text style in display units into a pixel-sized block for the font cache, renders it and
 * copies the surface into an image. Lengths are multiplied by `scale` on the way in and the size
 * is divided by it on the way out, so a higher scale adds detail without enlarging the text in the
 * layout.
 */
#include "hosts/sdl/SdlTextRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace rt {
namespace {

SdlFontCache::Align toAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return SdlFontCache::Align::Center;
        case TextAlign::Right:
            return SdlFontCache::Align::Right;
        case TextAlign::Left:
            break;
    }
    return SdlFontCache::Align::Left;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer() : fonts_(std::make_unique<SdlFontCache>()) {}

TextImage SdlTextRasterizer::rasterize(const std::string& text, const TextStyle& style,
                                       double wrapWidth, double scale) {
    if (text.empty() || !(scale > 0)) return {};
    SdlFontCache::Block b;
    b.bold = style.font == "bold";
    b.pixelSize = std::max(1, static_cast<int>(std::lround(style.size * scale)));
    // Shifts the colour up to make room for a full low byte: 0x112233 becomes 0x112233ff.
    b.colour = (style.color & 0xffffffu) << 8 | 0xffu;
    b.align = toAlign(style.align);
    b.lineGap = static_cast<int>(std::lround(style.leading * scale));
    if (style.outlineWidth > 0) {
        // Rounding could lose a thin outline at small scales, so it stays at least one pixel wide.
        b.outline = std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale)));
        b.outlineColour = (style.outlineColor & 0xffffffu) << 8 | 0xffu;
    }
    if (style.multiline) {
        // Rounded down so that lines do not exceed the requested width; no wrap width is passed on
        // as 0.
        int maxWidth = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth * scale)) : 0;
        b.lines = fonts_->wrap(text, b.bold, b.pixelSize, maxWidth);
    } else {
        std::string one = text;
        std::replace(one.begin(), one.end(), '\n', ' ');
        b.lines.push_back(std::move(one));
    }
    SDL_Surface* s = fonts_->render(b);
    if (!s) return {};
    std::vector<std::uint8_t> rgba(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Copied row by row because the surface's pitch may be larger than its width times 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * s->w * 4,
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    TextImage out;
    out.width = s->w / scale;
    out.height = s->h / scale;
    out.image = std::make_shared<Image>(s->w, s->h, std::move(rgba), scale);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace rt
