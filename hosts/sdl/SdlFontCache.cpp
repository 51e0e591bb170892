#include "hosts/sdl/SdlFontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace rt {
namespace {

bool readable(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        lines.push_back(
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

SdlFontCache::SdlFontCache() {
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0) ownsTtf_ = true;
    }
}

SdlFontCache::~SdlFontCache() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ownsTtf_) TTF_Quit();
}

std::string SdlFontCache::fontFile(bool bold) {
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
    return std::string(dirs[0]) + regular[0];
}

_TTF_Font* SdlFontCache::font(bool bold, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(fontFile(bold).c_str(), pixelSize, 0);
    if (f) fonts_[key] = f;
    return f;
}

std::pair<int, int> SdlFontCache::measure(const std::string& text, bool bold, int pixelSize) {
    TTF_Font* f = font(bold, pixelSize);
    if (!f) return {0, 0};
    int w = 0;
    auto lines = splitLines(text);
    for (const std::string& line : lines) {
        int lw = 0, lh = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &lw, &lh) == 0) w = std::max(w, lw);
    }
    return {w, TTF_FontLineSkip(f) * static_cast<int>(lines.size())};
}

SDL_Surface* SdlFontCache::render(const std::string& text, bool bold, int pixelSize,
                                  unsigned colourRgba, Align align, int boxWidth, int boxHeight) {
    if (text.empty()) return nullptr;
    TTF_Font* f = font(bold, pixelSize);
    if (!f) return nullptr;
    SDL_Color c{Uint8(colourRgba >> 24), Uint8(colourRgba >> 16), Uint8(colourRgba >> 8),
                Uint8(colourRgba)};
    std::vector<SDL_Surface*> rendered;
    int widest = 0;
    for (const std::string& line : splitLines(text)) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), c);
        if (s) widest = std::max(widest, s->w);
        rendered.push_back(s);
    }
    int skip = TTF_FontLineSkip(f);
    int w = boxWidth > 0 ? boxWidth : widest;
    int h = boxHeight > 0 ? boxHeight : skip * static_cast<int>(rendered.size());
    SDL_Surface* out = nullptr;
    if (w > 0 && h > 0) out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        int y = 0;
        for (SDL_Surface* s : rendered) {
            if (s) {
                int x = align == Align::Left     ? 0
                        : align == Align::Center ? (w - s->w) / 2
                                                 : w - s->w;
                SDL_Rect dst{x, y, s->w, s->h};
                // Copy the glyph pixels as they are: blending onto the transparent canvas
                // would darken the anti-aliased edges.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, nullptr, out, &dst);
            }
            y += skip;
        }
    }
    for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
    return out;
}

}  // namespace rt
