/*
 * Draws data series as a line chart and saves it as a PNG, with a tiny built-in font for the axis
 * labels. writePlot() goes over the series twice, first to find the range and then to draw with a
 * mapping made from it. Grid, axes and curves go onto a Canvas in that order, so the later ones
 * lie on top. The pixels stay in the Canvas until save() hands them to SDL.
 */
#include "tools/checks/Plot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ravu {

namespace {

// Digits, a minus, a dot and "e" in 3 x 5 cells, a row of three bits per line.
const char* glyph(char c) {
    switch (c) {
        case '0':
            return "111101101101111";
        case '1':
            return "010110010010111";
        case '2':
            return "111001111100111";
        case '3':
            return "111001111001111";
        case '4':
            return "101101111001001";
        case '5':
            return "111100111001111";
        case '6':
            return "111100111101111";
        case '7':
            return "111001001001001";
        case '8':
            return "111101111101111";
        case '9':
            return "111101111001111";
        case '-':
            return "000000111000000";
        case '.':
            return "000000000000010";
        case 'e':
            return "000111111100111";
        // Draws as a blank, though text() still moves on by a full cell.
        default:
            return "000000000000000";
    }
}

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), 0xffffffffu) {}
    void dot(int x, int y, unsigned rgb) {
        // Clipping here lets line() and text() run past the edge without checks of their own.
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        px_[static_cast<std::size_t>(y) * w_ + x] = 0xff000000u | rgb;
    }
    void line(double x0, double y0, double x1, double y1, unsigned rgb, int thick = 1) {
        // One step more than the longer side leaves no gaps and keeps a single point from dividing
        // by zero. From (0, 0) to (4, 2) there are 5 steps and 6 dots.
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Thickness grows both down and to the right, so flat and steep lines both gain width.
            for (int d = 0; d < thick; ++d) dot(x, y + d, rgb), dot(x + d, y, rgb);
        }
    }
    // Text in the 3 x 5 font at twice its size; (x, y) is the top left.
    void text(int x, int y, const std::string& s, unsigned rgb) {
        for (char c : s) {
            const char* g = glyph(c);
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g[row * 3 + col] == '1')
                        for (int d = 0; d < 4; ++d)
                            dot(x + col * 2 + d % 2, y + row * 2 + d / 2, rgb);
            // Six pixels of glyph and two of gap.
            x += 8;
        }
    }
    bool save(const std::string& path) {
        // The surface borrows px_ and does not copy it, so the buffer must outlive the surface;
        // freeing the surface leaves the pixels alone.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px_.data(), w_, h_, 32, w_ * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return false;
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

  private:
    int w_, h_;
    std::vector<std::uint32_t> px_;
};

std::string label(double v) {
    char buf[32];
    if (std::abs(v) >= 1e6)
        std::snprintf(buf, sizeof buf, "%.0e", v);
    else
        std::snprintf(buf, sizeof buf, "%.0f", v);
    std::string s = buf;
    // The font has no plus sign, which would leave a hole: 2000000 prints as "2e+06" and becomes
    // "2e06".
    s.erase(std::remove(s.begin(), s.end(), '+'), s.end());
    return s;
}

// Round steps of 1, 2 or 5 times a power of ten, about `count` of them over the span.
double niceStep(double span, int count) {
    // The span must be above zero for the logarithm. A span of 700 with count 8 gives raw 87.5 and
    // p 10; 10, 20 and 50 are too small, so the step is 100.
    const double raw = span / count;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

}  // namespace

bool writePlot(const PlotSpec& spec, std::string* error) {
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    // On a log scale heights are powers of ten, and values below 1 are drawn as 1.
    auto fy = [&](double v) { return spec.logY ? std::log10(std::max(v, 1.0)) : v; };
    for (const PlotSeries& s : spec.series)
        for (std::size_t k = 0; k < s.x.size() && k < s.y.size(); ++k) {
            x0 = std::min(x0, s.x[k]), x1 = std::max(x1, s.x[k]);
            y0 = std::min(y0, fy(s.y[k])), y1 = std::max(y1, fy(s.y[k]));
        }
    // The range starts inside out, so it is still inverted when no series had a point.
    if (!(x0 <= x1)) {
        if (error) *error = "nothing to plot";
        return false;
    }
    // Widens to whole powers of ten: 30 to 4000 is about 1.5 to 3.6 and becomes 1 to 4.
    if (spec.logY) y0 = std::floor(y0), y1 = std::ceil(y1);
    if (!spec.logY) y0 = std::min(y0, 0.0);
    // A range of no width would make the mappings below divide by zero.
    if (x1 == x0) x1 = x0 + 1;
    if (y1 == y0) y1 = y0 + 1;

    Canvas c(spec.width, spec.height);
    const int left = 90, right = spec.width - 20, top = 20, bottom = spec.height - 40;
    auto px = [&](double x) { return left + (x - x0) / (x1 - x0) * (right - left); };
    // Pixel rows count downwards, so larger values are subtracted from the bottom.
    auto py = [&](double y) { return bottom - (y - y0) / (y1 - y0) * (bottom - top); };
    const unsigned axis = 0x303030, grid = 0xe0e0e0;

    const double xs = niceStep(x1 - x0, 8);
    // Starts at the first multiple of the step inside the range; the small allowance keeps a last
    // line that rounding pushed just past x1.
    for (double x = std::ceil(x0 / xs) * xs; x <= x1 + 1e-9; x += xs) {
        c.line(px(x), top, px(x), bottom, grid);
        c.text(static_cast<int>(px(x)) - 8, bottom + 8, label(x), axis);
    }
    // Log steps are whole powers of ten: a span of 12 gives a step of 2.
    const double ys = spec.logY ? std::max(1.0, std::ceil((y1 - y0) / 8)) : niceStep(y1 - y0, 6);
    for (double y = std::ceil(y0 / ys) * ys; y <= y1 + 1e-9; y += ys) {
        c.line(left, py(y), right, py(y), grid);
        c.text(4, static_cast<int>(py(y)) - 5, spec.logY ? "1e" + label(y) : label(y), axis);
    }
    c.line(left, top, left, bottom, axis);
    c.line(left, bottom, right, bottom, axis);
    // Each segment needs two points, so a series with one point widens the range but draws no
    // line.
    for (const PlotSeries& s : spec.series)
        for (std::size_t k = 1; k < s.x.size() && k < s.y.size(); ++k)
            c.line(px(s.x[k - 1]), py(fy(s.y[k - 1])), px(s.x[k]), py(fy(s.y[k])), s.rgb, 2);
    if (!c.save(spec.path)) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace ravu
