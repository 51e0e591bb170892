/*
 * Checks text surfaces byte for byte against references built with plain SDL_ttf and SDL calls.
 * Lines from CounterGlyphs are held against TTF_RenderUTF8_Blended, and a block from SdlFontCache
 * against the same lines blitted one by one. Both sides go through pixelsOf, which turns a surface
 * into a comparable string and frees it. Fonts come from a cache local to each test.
 */
#include "hosts/sdl/CounterGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hosts/sdl/SdlFontCache.h"

namespace rt {
namespace {

// 1234567 as "1,234,567".
std::string grouped(unsigned long n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: in 1234567 at i = 1 (six left)
        // and i = 4 (three left). The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Takes ownership: the surface is freed here, so callers must not touch it afterwards. Size and
// format lead the string, so surfaces of different shape never compare equal. Pixels are taken as
// four bytes each.
std::string pixelsOf(SDL_Surface* s) {
    if (!s) return "(none)";
    std::string out = std::to_string(s->w) + "x" + std::to_string(s->h) + " " +
                      SDL_GetPixelFormatName(s->format->format) + " ";
    // Copied row by row because the pitch may be larger than w * 4, and padding bytes must not
    // enter the comparison.
    for (int y = 0; y < s->h; ++y)
        out.append(static_cast<const char*>(s->pixels) + std::size_t(y) * s->pitch,
                   std::size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return out;
}

// The money counter's and the income line's fonts at both picture scales: every line of
// digits comes out exactly as SDL_ttf draws it whole.
TEST(CounterGlyphs, DigitsComeOutAsTheWholeLine) {
    SdlFontCache fonts;
    struct Font {
        int px, outline;
        unsigned colour;
    };
    const Font cases[] = {{38, 0, 0xffffffff}, {38, 3, 0x4b3324ff}, {76, 0, 0xffffffff},
                          {76, 6, 0x4b3324ff}, {28, 3, 0x4b3324ff}, {56, 0, 0xfff1a0ff}};
    std::vector<std::string> lines = {
        "0", "7", "10", "1,000", "11,111", "999,999,999,999", "+1", "-1.5", "4,444,444", "1,,1"};
    // A fixed seed gives the same 150 lines on each run, so a failure can be repeated.
    std::mt19937 random(19);
    for (int i = 0; i < 150; ++i) lines.push_back(grouped(random() % 2'000'000'000));
    for (const Font& f : cases) {
        SCOPED_TRACE(std::to_string(f.px) + " px, outline " + std::to_string(f.outline));
        _TTF_Font* font = fonts.font(true, f.px, f.outline);
        ASSERT_NE(font, nullptr);
        CounterGlyphs glyphs;
        // Colours are packed as 0xRRGGBBAA: 0x4b3324ff becomes 75, 51, 36.
        const SDL_Color c{Uint8(f.colour >> 24), Uint8(f.colour >> 16), Uint8(f.colour >> 8), 255};
        int fromGlyphs = 0;
        for (const std::string& line : lines) {
            SDL_Surface* made = glyphs.render(font, line, f.colour);
            fromGlyphs += made != nullptr;
            // A null result is no mismatch here; it only lowers the count checked after the loop.
            if (!made) continue;
            EXPECT_EQ(pixelsOf(made), pixelsOf(TTF_RenderUTF8_Blended(font, line.c_str(), c)))
                << line;
        }
        EXPECT_TRUE(glyphs.usesGlyphs(font));
        // The first few lines are shaped whole, until the font has been checked.
        EXPECT_GE(fromGlyphs, int(lines.size()) - 3);
    }
}

// Other lines, and colours SDL_ttf blends itself, are left to be drawn whole.
TEST(CounterGlyphs, LeavesOtherLinesToTheWholeLine) {
    SdlFontCache fonts;
    _TTF_Font* font = fonts.font(true, 38);
    ASSERT_NE(font, nullptr);
    CounterGlyphs glyphs;
    // Gets the font past its check first; otherwise a null below could come from that and not from
    // the line itself. Early calls may return null, which SDL_FreeSurface accepts.
    for (int i = 0; i < 8; ++i) SDL_FreeSurface(glyphs.render(font, "123", 0xffffffff));
    ASSERT_TRUE(glyphs.usesGlyphs(font));
    for (const char* line :
         {"", "12円", "+1/秒", "1 2", "abc", "123456789012345678901234567890123"}) {
        SDL_Surface* s = glyphs.render(font, line, 0xffffffff);
        EXPECT_EQ(s, nullptr) << line;
        SDL_FreeSurface(s);
    }
    // The same text was accepted at full alpha, so only the alpha of 0x80 can cause the refusal.
    SDL_Surface* s = glyphs.render(font, "123", 0xffffff80);
    EXPECT_EQ(s, nullptr);
    SDL_FreeSurface(s);
}

// A block's lines land in it as a blit without blending would put them there: outlined and
// plain, one line and several of different widths, every alignment.
TEST(SdlFontCacheBlock, LinesAreCopiedAsSdlBlitsThem) {
    SdlFontCache fonts;
    using Align = SdlFontCache::Align;
    struct Case {
        std::vector<std::string> lines;
        int outline;
        Align align;
    };
    const Case cases[] = {{{"発展力"}, 0, Align::Left},
                          {{"12,345"}, 3, Align::Left},
                          {{"長い一行目です", "二行目", ""}, 3, Align::Center},
                          {{"a", "右寄せの行"}, 0, Align::Right}};
    for (const Case& c : cases) {
        SdlFontCache::Block b;
        b.lines = c.lines;
        b.bold = true;
        b.pixelSize = 38;
        b.colour = 0xfff1a0ff;
        b.outline = c.outline;
        b.outlineColour = 0x4b3324ff;
        b.align = c.align;
        SDL_Surface* block = fonts.render(b);
        ASSERT_NE(block, nullptr);
        // The same lines blitted by SDL into a transparent block of that size.
        SDL_Surface* ref =
            SDL_CreateRGBSurfaceWithFormat(0, block->w, block->h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(ref, nullptr, 0);
        _TTF_Font* fill = fonts.font(true, 38);
        _TTF_Font* outline = c.outline ? fonts.font(true, 38, c.outline) : nullptr;
        const int skip = TTF_FontLineSkip(fill);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // Skipped, yet it keeps its row, since later lines are placed by index.
            if (c.lines[i].empty()) continue;
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(fill, c.lines[i].c_str(), SDL_Color{255, 241, 160, 255});
            if (outline) {
                SDL_Surface* o =
                    TTF_RenderUTF8_Blended(outline, c.lines[i].c_str(), SDL_Color{75, 51, 36, 255});
                // The outlined glyphs extend c.outline pixels further on each side, so the fill
                // moves in by that much to sit centred.
                SDL_Rect at{c.outline, c.outline, s->w, s->h};
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(s, nullptr, o, &at);
                SDL_FreeSurface(s);
                s = o;
            }
            const int x = c.align == Align::Left     ? 0
                          : c.align == Align::Center ? (block->w - s->w) / 2
                                                     : block->w - s->w;
            SDL_Rect at{x, int(i) * skip, s->w, s->h};
            // Copies colour and alpha unchanged; blending onto the transparent block would scale
            // the colour of soft edges by their alpha.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, ref, &at);
            SDL_FreeSurface(s);
        }
        EXPECT_EQ(pixelsOf(block), pixelsOf(ref)) << c.lines[0];
    }
}

}  // namespace
}  // namespace rt
