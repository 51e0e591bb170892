#pragma once

#include <map>
#include <string>
#include <utility>

struct _TTF_Font;
struct SDL_Surface;

namespace rt {

// Opened fonts by weight and pixel size. Opening the CJK face costs several milliseconds,
// so each size is opened once and kept. The font files are Noto Sans CJK JP (face 0 of the
// Debian TTC) unless RAVU_FONT_REGULAR / RAVU_FONT_BOLD name others.
class SdlFontCache {
  public:
    enum class Align { Left, Center, Right };

    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // The font file used for a weight: the override, else the first installed candidate.
    static std::string fontFile(bool bold);

    // Null when the file cannot be opened; the reason is in SDL_GetError().
    _TTF_Font* font(bool bold, int pixelSize);

    // Renders UTF-8 text (lines split at '\n') in straight-alpha ARGB8888, each line aligned
    // within boxWidth (0 = the widest line). Sizes are in output pixels. Returns null for
    // empty text or when no font opens; the caller frees the surface.
    SDL_Surface* render(const std::string& text, bool bold, int pixelSize, unsigned colourRgba,
                        Align align, int boxWidth, int boxHeight);

    // Width and height the text would take, in output pixels.
    std::pair<int, int> measure(const std::string& text, bool bold, int pixelSize);

  private:
    std::map<std::pair<bool, int>, _TTF_Font*> fonts_;
    bool ownsTtf_ = false;
};

}  // namespace rt
