#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

namespace rt {

// Lines of digits (a money counter changes every frame) put together from glyphs drawn once
// per font, instead of shaping and drawing the whole line each time. SDL_ttf draws a line's
// glyphs side by side at their advances, each glyph's coverage OR-ed into a surface of the
// colour; a font is used here only once every pair of these characters, and the first few
// lines drawn, came out exactly as SDL_ttf draws them, and only after it drew a few lines
// (a label drawn once never pays for the check).
class CounterGlyphs {
  public:
    CounterGlyphs() = default;
    ~CounterGlyphs();
    CounterGlyphs(const CounterGlyphs&) = delete;
    CounterGlyphs& operator=(const CounterGlyphs&) = delete;

    // The line as TTF_RenderUTF8_Blended draws it (colour 0xRRGGBBAA, opaque), or null where
    // it is not put together here: the caller draws it whole then. The caller frees it.
    SDL_Surface* render(_TTF_Font* font, const std::string& line, unsigned colour);

    // Whether `font` is drawn from glyphs (for tests).
    bool usesGlyphs(_TTF_Font* font) const;

    // The characters a line may have to be put together here.
    static constexpr const char* kCharacters = "0123456789,.+-";

  private:
    struct Glyph {
        bool made = false;
        std::vector<unsigned char> alpha;  // the glyph drawn alone: coverage, w x h
        int w = 0, h = 0;
        int left = 0;  // its left edge from the pen (0 or the glyph's negative bearing)
        int advance = 0;
    };
    struct Face {
        int linesSeen = 0;  // lines of these characters asked for before the check
        bool checked = false;
        bool exact = false;
        int linesToCompare = 0;         // lines still drawn both ways and compared after the check
        std::array<Glyph, 128> glyphs;  // by character (all of them ASCII)
    };

    const Glyph* glyph(_TTF_Font* font, Face& face, char c);
    SDL_Surface* compose(_TTF_Font* font, Face& face, const std::string& line, unsigned colour);
    bool sameAsWhole(_TTF_Font* font, Face& face, const std::string& line, unsigned colour);

    std::map<_TTF_Font*, Face> faces_;
};

}  // namespace rt
