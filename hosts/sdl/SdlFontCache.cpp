/*
 * Opens fonts on demand, breaks text into lines by measured width, and draws a block of lines into
 * one transparent surface. Measuring and drawing take their fonts from the same store, which opens
 * each combination of weight, size and outline once and closes it only on destruction, so callers
 * must not close a font they are given. Drawing renders each line by itself, fill over outline,
 * and then places the lines on a canvas as wide as the widest. The finished surface belongs to the
 * caller.
 */
#include "hosts/sdl/SdlFontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

namespace rt {
namespace {

bool readable(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

SDL_Color toSdl(unsigned rgba) {
    return SDL_Color{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
}

// Length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
size_t charLength(unsigned char c) {
    // The lead byte alone gives the length: 0xE3, which starts many Japanese characters, falls in
    // the second case and gives 3.
    if (c >= 0xf0) return 4;
    if (c >= 0xe0) return 3;
    if (c >= 0xc0) return 2;
    return 1;
}

// One line in one font: a counter's digits from the font's glyphs, the rest shaped whole.
SDL_Surface* renderRun(CounterGlyphs& counters, const std::string& line, TTF_Font* font,
                       unsigned colour) {
    if (SDL_Surface* s = counters.render(font, line, colour)) return s;
    return TTF_RenderUTF8_Blended(font, line.c_str(), toSdl(colour));
}

// One line drawn with its outline, as a new straight-alpha surface.
SDL_Surface* renderLine(CounterGlyphs& counters, const std::string& line, TTF_Font* fill,
                        TTF_Font* outline, int px, unsigned colour, unsigned outlineColour) {
    SDL_Surface* f = renderRun(counters, line, fill, colour);
    // Without an outline font, or when the outline cannot be drawn, the fill alone is the result.
    if (!f || !outline) return f;
    SDL_Surface* o = renderRun(counters, line, outline, outlineColour);
    if (!o) return f;
    // The outlined drawing is px larger on each side, so the fill goes px right and down to sit in
    // its middle. It must be blended, since a plain copy would replace the outline with the fill's
    // transparent pixels.
    SDL_Rect at{px, px, f->w, f->h};
    SDL_SetSurfaceBlendMode(f, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(f, nullptr, o, &at);
    SDL_FreeSurface(f);
    return o;
}

// Copies an ARGB8888 surface's pixels into an RGBA32 one at (x, y), as a blit without blending
// does, channel for channel, but without SDL's general conversion for each pixel.
void copyInto(const SDL_Surface* from, SDL_Surface* to, int x, int y) {
    // Clips to the target: with x = -3 and a source 10 wide, columns 0 to 6 are written from
    // source columns 3 to 9.
    const int x0 = std::max(0, x), x1 = std::min(to->w, x + from->w);
    const int y0 = std::max(0, y), y1 = std::min(to->h, y + from->h);
    for (int ty = y0; ty < y1; ++ty) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                          std::size_t(ty - y) * from->pitch);
        auto* dst = static_cast<Uint8*>(to->pixels) + std::size_t(ty) * to->pitch;
        for (int tx = x0; tx < x1; ++tx) {
            const Uint32 p = src[tx - x];
            Uint8* d = dst + std::size_t(tx) * 4;
            // The source pixel is one 0xAARRGGBB number, while RGBA32 means the bytes R, G, B, A
            // in memory order, so the bytes are written one by one.
            d[0] = Uint8(p >> 16);
            d[1] = Uint8(p >> 8);
            d[2] = Uint8(p);
            d[3] = Uint8(p >> 24);
        }
    }
}

}  // namespace

SdlFontCache::SdlFontCache() {
    // SDL_ttf is shut down later only if it was started here, so another user of it in the process
    // keeps it.
    if (!TTF_WasInit() && TTF_Init() == 0) ownsTtf_ = true;
}

SdlFontCache::~SdlFontCache() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ownsTtf_) TTF_Quit();
}

std::string SdlFontCache::fontFile(bool bold) {
    // A path from the environment wins and is not tested here; an empty value counts as unset. A
    // bold request that finds no bold file comes back through this function, so it follows the
    // regular variable too.
    if (const char* env = std::getenv(bold ? "RAVU_FONT_BOLD" : "RAVU_FONT_REGULAR"); env && *env)
        return env;
    const char* dirs[] = {"/usr/share/fonts/opentype/noto/", "/usr/share/fonts/noto-cjk/",
                          "/usr/share/fonts/google-noto-cjk/"};
    const char* regular[] = {"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf"};
    const char* boldNames[] = {"NotoSansCJK-Bold.ttc", "NotoSansCJKjp-Bold.otf"};
    for (const char* d : dirs)
        for (const char* n : bold ? boldNames : regular)
            if (std::string p = std::string(d) + n; readable(p)) return p;
    // Without the bold face the regular one still shows every character.
    if (bold) return fontFile(false);
    const char* fallbacks[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                               "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    for (const char* p : fallbacks)
        if (readable(p)) return p;
    // Nothing was readable, this path included; opening it then fails and font() returns null.
    return std::string(dirs[0]) + regular[0];
}

_TTF_Font* SdlFontCache::font(bool bold, int pixelSize, int outline) {
    if (!TTF_WasInit()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 2000);
    outline = std::max(0, outline);
    // The key is built from the clamped values, so sizes 0 and 1 share one font.
    auto key = std::make_tuple(bold, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(fontFile(bold).c_str(), pixelSize, 0);
    // A failure is not stored, so the next request looks for the file again.
    if (!f) return nullptr;
    // The outline is a setting of the font object, which is why it is part of the key and the fill
    // needs a font of its own. It is set before anyone sees the font, because CounterGlyphs tells
    // fonts apart by pointer alone.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

int SdlFontCache::lineWidth(const std::string& line, bool bold, int pixelSize) {
    TTF_Font* f = font(bold, pixelSize);
    int w = 0, h = 0;
    if (!f || line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> SdlFontCache::wrap(const std::string& text, bool bold, int pixelSize,
                                            int maxWidth) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        // Each newline ends a paragraph, and an empty one still gives a line: "a\n" yields "a" and
        // "", and empty text yields one empty line.
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? nl : nl - start);
        // Greedy: grow the line a character at a time; on overflow break after the last
        // space if the line has one, else before the character that did not fit.
        std::string line;
        size_t lastSpace = std::string::npos;
        for (size_t i = 0; i < para.size();) {
            // The length is cut to what is left, so a sequence broken off at the end stays in
            // range.
            size_t n = std::min(charLength(static_cast<unsigned char>(para[i])), para.size() - i);
            std::string next = line + para.substr(i, n);
            // A character is always accepted on an empty line, even if wider than maxWidth, so the
            // loop moves on. With maxWidth 0 or less, only newlines break.
            if (maxWidth > 0 && !line.empty() && lineWidth(next, bold, pixelSize) > maxWidth) {
                // With room for five equal characters, "one two" overflows at "w": "one" is put
                // out, "t" stays, and "w" is tried again. If the overflowing character is itself a
                // space, the whole line is already complete words and goes out uncut.
                if (lastSpace != std::string::npos && para[i] != ' ') {
                    out.push_back(line.substr(0, lastSpace));
                    line = line.substr(lastSpace + 1);
                } else {
                    out.push_back(line);
                    line.clear();
                }
                lastSpace = line.rfind(' ');
                if (para[i] == ' ') ++i;  // the space that broke the line is not drawn
                continue;
            }
            // The size before the append is the index this space will have in the line.
            if (para[i] == ' ') lastSpace = line.size();
            line = std::move(next);
            i += n;
        }
        out.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

SDL_Surface* SdlFontCache::render(const Block& b) {
    bool any = std::any_of(b.lines.begin(), b.lines.end(),
                           [](const std::string& l) { return !l.empty(); });
    if (!any) return nullptr;
    TTF_Font* fill = font(b.bold, b.pixelSize);
    TTF_Font* outline = b.outline > 0 ? font(b.bold, b.pixelSize, b.outline) : nullptr;
    if (!fill) return nullptr;
    std::vector<SDL_Surface*> rendered;
    int widest = 0;
    for (const std::string& line : b.lines) {
        SDL_Surface* s = line.empty() ? nullptr
                                      : renderLine(counters_, line, fill, outline, b.outline,
                                                   b.colour, b.outlineColour);
        if (s) widest = std::max(widest, s->w);
        // Empty or failed lines are kept as null, so the later lines hold their places.
        rendered.push_back(s);
    }
    const int skip = TTF_FontLineSkip(fill) + b.lineGap;
    const int n = static_cast<int>(rendered.size());
    // Three lines with a skip of 32, a font height of 28 and an outline of 2 need 64 + 28 + 4 = 96
    // rows. The minimum of 1 covers a strongly negative line gap.
    const int h = std::max(1, skip * (n - 1) + TTF_FontHeight(fill) + 2 * b.outline);
    SDL_Surface* out = nullptr;
    // If no line could be drawn, widest is still 0 and the result is null.
    if (widest > 0) out = SDL_CreateRGBSurfaceWithFormat(0, widest, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        for (int i = 0; i < n; ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            int x = b.align == Align::Left     ? 0
                    : b.align == Align::Center ? (widest - s->w) / 2
                                               : widest - s->w;
            SDL_Rect dst{x, i * skip, s->w, s->h};
            // Copy the glyph pixels as they are: blending onto the transparent canvas
            // would darken the anti-aliased edges.
            if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
                copyInto(s, out, dst.x, dst.y);
                continue;
            }
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, out, &dst);
        }
    }
    // The line surfaces are freed even when the canvas could not be made; SDL_FreeSurface accepts
    // the null entries.
    for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
    return out;
}

}  // namespace rt
