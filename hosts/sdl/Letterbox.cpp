/*
 * Fits the stage by the smaller of the two window ratios, and maps window pixels back by undoing
 * offset and scale.
 */
#include "hosts/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace rt {

Letterbox Letterbox::fit(int windowW, int windowH, int stageW, int stageH) {
    Letterbox b;
    if (windowW <= 0 || windowH <= 0 || stageW <= 0 || stageH <= 0) return b;
    // An 800x600 stage in a 1920x1080 window: min(2.4, 1.8) = 1.8 gives 1440x1080 at x = 240, y =
    // 0.
    b.scale = std::min(double(windowW) / stageW, double(windowH) / stageH);
    b.w = std::max(1, int(std::lround(stageW * b.scale)));
    b.h = std::max(1, int(std::lround(stageH * b.scale)));
    b.x = (windowW - b.w) / 2;
    b.y = (windowH - b.h) / 2;
    return b;
}

void Letterbox::toStage(double px, double py, double& sx, double& sy) const {
    sx = (px - x) / scale;
    sy = (py - y) / scale;
}

}  // namespace rt
