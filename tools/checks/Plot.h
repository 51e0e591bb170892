#pragma once
// A tiny line plotter for the balance report: one or more series over a shared x axis, with
// numbered ticks, written as a PNG through SDL_image (the headless host's PNG writer).
#include <string>
#include <vector>

namespace ravu {

struct PlotSeries {
    std::vector<double> x, y;
    unsigned rgb = 0x2060c0;
};

struct PlotSpec {
    std::string path;
    int width = 800, height = 480;
    bool logY = false;  // money spans many powers of ten
    std::vector<PlotSeries> series;
};

// False (with SDL's reason) when the file cannot be written or there is nothing to draw.
bool writePlot(const PlotSpec& spec, std::string* error = nullptr);

}  // namespace ravu
