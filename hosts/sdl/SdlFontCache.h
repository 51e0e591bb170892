#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "hosts/sdl/CounterGlyphs.h"

struct _TTF_Font;
struct SDL_Surface;

namespace rt {

// Opened fonts by weight, pixel size and outline. Opening the CJK face costs several
// milliseconds and changing a font's outline throws its glyph cache away, so each
// combination is opened once and kept. The font files are Noto Sans CJK JP (face 0 of the
// Debian TTC) unless RAVU_FONT_REGULAR / RAVU_FONT_BOLD name others.
class SdlFontCache {
  public:
    enum class Align { Left, Center, Right };

    // One block of text to draw; sizes in output pixels, colours 0xRRGGBBAA.
    struct Block {
        std::vector<std::string> lines;
        bool bold = false;
        int pixelSize = 24;
        unsigned colour = 0x000000ff;
        Align align = Align::Left;
        int lineGap = 0;  // extra pixels between lines
        int outline = 0;  // outline thickness; the fill sits inside it
        unsigned outlineColour = 0x000000ff;
    };

    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // The font file used for a weight: the override, else the first installed candidate.
    static std::string fontFile(bool bold);

    // Null when the file cannot be opened; the reason is in SDL_GetError().
    _TTF_Font* font(bool bold, int pixelSize, int outline = 0);

    // Pixel width of one line.
    int lineWidth(const std::string& line, bool bold, int pixelSize);
    // Splits text into lines no wider than maxWidth pixels, at '\n' always and preferably
    // after a space (Japanese has none, so it breaks between any two characters there).
    std::vector<std::string> wrap(const std::string& text, bool bold, int pixelSize, int maxWidth);

    // Straight-alpha RGBA32 surface of the block, each line aligned within the widest one;
    // with an outline, the outline pass first, the fill on top. Null for an empty block or
    // when no font opens; the caller frees the surface.
    SDL_Surface* render(const Block& block);

    CounterGlyphs& counterGlyphs() { return counters_; }

  private:
    std::map<std::tuple<bool, int, int>, _TTF_Font*> fonts_;
    bool ownsTtf_ = false;
    CounterGlyphs counters_;
};

}  // namespace rt
