/*
 * Draws short number lines by placing stored glyph coverage, after testing for each font that the
 * result equals SDL_ttf's own drawing. render() decides: it turns lines away until a font has been
 * asked for often enough, runs the check once, compares a few more lines, and from then on only
 * composes. A null result always means that the caller should draw the line whole. The glyphs and
 * the state of the check live per font pointer, so a font must keep its size and outline once it
 * has been used here.
 */
#include "hosts/sdl/CounterGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace rt {
namespace {

// Lines asked for in a font before it is checked, and lines still drawn both ways after.
constexpr int kLinesBeforeCheck = 4;
constexpr int kLinesCompared = 8;
constexpr std::size_t kLongestLine = 32;

bool counterLine(const std::string& line) {
    if (line.empty() || line.size() > kLongestLine) return false;
    return std::all_of(line.begin(), line.end(), [](char c) {
        return c != '\0' && std::strchr(CounterGlyphs::kCharacters, c) != nullptr;
    });
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return false;
    // Rows are compared one by one because the pitches may differ and padding bytes mean nothing.
    // Four bytes per pixel holds because compose() makes ARGB8888 and the formats have just been
    // found equal.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + std::size_t(y) * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + std::size_t(y) * b->pitch,
                        std::size_t(a->w) * 4) != 0)
            return false;
    return true;
}

SDL_Color toSdl(unsigned rgba) {
    return SDL_Color{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
}

}  // namespace

CounterGlyphs::~CounterGlyphs() = default;

const CounterGlyphs::Glyph* CounterGlyphs::glyph(_TTF_Font* font, Face& face, char c) {
    // The mask keeps the index inside the 128 entries. A glyph that fails below stays unmade, so
    // the next call tries it again.
    Glyph& g = face.glyphs[static_cast<unsigned char>(c) & 0x7f];
    if (g.made) return &g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return nullptr;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, Uint32(c), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    // The loop below reads the coverage from the top byte of 32-bit pixels, which holds for this
    // format.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    g.made = true;
    g.w = s->w;
    g.h = s->h;
    g.left = std::min(0, minx);
    g.advance = advance;
    g.alpha.resize(std::size_t(g.w) * g.h);
    for (int y = 0; y < g.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        // Only the alpha is kept, so one stored glyph serves every text colour.
        for (int x = 0; x < g.w; ++x) g.alpha[std::size_t(y) * g.w + x] = Uint8(row[x] >> 24);
    }
    SDL_FreeSurface(s);
    return &g;
}

SDL_Surface* CounterGlyphs::compose(_TTF_Font* font, Face& face, const std::string& line,
                                    unsigned colour) {
    std::vector<const Glyph*> glyphs;
    glyphs.reserve(line.size());
    for (char c : line) {
        const Glyph* g = glyph(font, face, c);
        if (!g) return nullptr;
        glyphs.push_back(g);
    }
    // The line's box reaches from the leftmost glyph edge (never right of the first pen
    // position) to the rightmost; each glyph's own box already holds its advance.
    int pen = 0, lo = 0, hi = 0, h = 0;
    for (const Glyph* g : glyphs) {
        lo = std::min(lo, pen + g->left);
        hi = std::max(hi, pen + g->left + g->w);
        h = std::max(h, g->h);
        pen += g->advance;
    }
    if (hi - lo <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, hi - lo, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Every pixel starts with the text colour and alpha 0: 0xFF8000FF becomes 0x00FF8000. Coverage
    // is then OR-ed into the empty top byte, which also joins glyphs that overlap.
    const Uint32 rgb = (colour >> 8) & 0xffffffu;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        std::fill(row, row + s->w, rgb);
    }
    pen = 0;
    for (const Glyph* g : glyphs) {
        const int x0 = pen + g->left - lo;
        for (int y = 0; y < g->h; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x0;
            const unsigned char* a = g->alpha.data() + std::size_t(y) * g->w;
            for (int x = 0; x < g->w; ++x) row[x] |= Uint32(a[x]) << 24;
        }
        pen += g->advance;
    }
    return s;
}

bool CounterGlyphs::sameAsWhole(_TTF_Font* font, Face& face, const std::string& line,
                                unsigned colour) {
    SDL_Surface* whole = TTF_RenderUTF8_Blended(font, line.c_str(), toSdl(colour));
    SDL_Surface* made = compose(font, face, line, colour);
    // A surface that could not be made counts as a difference, so a failed drawing also rules the
    // font out.
    const bool same = samePixels(whole, made);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(made);
    return same;
}

SDL_Surface* CounterGlyphs::render(_TTF_Font* font, const std::string& line, unsigned colour) {
    // compose() ignores the colour's own alpha, so only opaque colours are taken.
    if (!font || (colour & 0xffu) != 0xffu || !counterLine(line)) return nullptr;
    Face& face = faces_[font];
    if (!face.checked) {
        // The first three lines return null here; the fourth runs the check.
        if (++face.linesSeen < kLinesBeforeCheck) return nullptr;
        face.checked = true;
        face.exact = true;
        const std::string chars = kCharacters;
        for (char a : chars) {
            // Single characters test the glyphs, pairs the spacing between neighbours, such as
            // kerning, which a single advance cannot express. With 14 characters that is up to 210
            // comparisons, and the first mismatch skips the rest.
            face.exact = face.exact && sameAsWhole(font, face, std::string(1, a), colour);
            for (char b : chars)
                face.exact = face.exact && sameAsWhole(font, face, std::string{a, b}, colour);
        }
        face.linesToCompare = kLinesCompared;
    }
    if (!face.exact) return nullptr;
    if (face.linesToCompare > 0) {
        --face.linesToCompare;
        if (!sameAsWhole(font, face, line, colour)) {
            // This is final: checked stays true, so the font is not tested again and its lines are
            // drawn whole from now on.
            face.exact = false;
            return nullptr;
        }
    }
    return compose(font, face, line, colour);
}

bool CounterGlyphs::usesGlyphs(_TTF_Font* font) const {
    auto it = faces_.find(font);
    return it != faces_.end() && it->second.exact;
}

}  // namespace rt
