#include "hosts/sdl/StageStretch.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace rt {

std::vector<StageStretch::Tap> StageStretch::taps(int src, int dst) {
    std::vector<Tap> t(std::size_t(std::max(dst, 0)));
    for (int i = 0; i < dst; ++i) {
        // Pixel centres line up: the window pixel's centre, in source pixels.
        const double u = std::clamp((i + 0.5) * src / dst - 0.5, 0.0, double(src - 1));
        const int i0 = int(std::floor(u));
        const int i1 = std::min(i0 + 1, src - 1);
        t[std::size_t(i)] = {i0, i1, std::uint32_t(std::lround((u - i0) * 256))};
    }
    return t;
}

void StageStretch::setGeometry(int srcW, int srcH, int boxX, int boxY, int boxW, int boxH) {
    if (srcW == srcW_ && srcH == srcH_ && boxX == boxX_ && boxY == boxY_ && boxW == boxW_ &&
        boxH == boxH_)
        return;
    srcW_ = srcW, srcH_ = srcH, boxX_ = boxX, boxY_ = boxY, boxW_ = boxW, boxH_ = boxH;
    cols_ = taps(srcW, boxW);
    rows_ = taps(srcH, boxH);
}

void StageStretch::sourceOf(int x0, int y0, int x1, int y1, int& sx0, int& sy0, int& sx1,
                            int& sy1) const {
    x0 = std::clamp(x0 - boxX_, 0, boxW_), x1 = std::clamp(x1 - boxX_, 0, boxW_);
    y0 = std::clamp(y0 - boxY_, 0, boxH_), y1 = std::clamp(y1 - boxY_, 0, boxH_);
    if (x1 <= x0 || y1 <= y0) {
        sx0 = sy0 = sx1 = sy1 = 0;
        return;
    }
    sx0 = cols_[std::size_t(x0)].i0, sx1 = cols_[std::size_t(x1 - 1)].i1 + 1;
    sy0 = rows_[std::size_t(y0)].i0, sy1 = rows_[std::size_t(y1 - 1)].i1 + 1;
}

void StageStretch::draw(const std::uint8_t* src, int srcPitch, const Frame& into, int x0, int y0,
                        int x1, int y1) const {
    x0 = std::max(x0, boxX_), y0 = std::max(y0, boxY_);
    x1 = std::min({x1, boxX_ + boxW_, into.w}), y1 = std::min({y1, boxY_ + boxH_, into.h});
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    if (x1 <= x0 || y1 <= y0) return;
    const int rs = std::countr_zero(into.rMask), gs = std::countr_zero(into.gMask),
              bs = std::countr_zero(into.bMask);
    const std::uint32_t alpha = into.aMask;
    const bool same = boxW_ == srcW_ && boxH_ == srcH_;
    for (int y = y0; y < y1; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(into.pixels + std::size_t(y) * into.pitch);
        const Tap& ty = rows_[std::size_t(y - boxY_)];
        const std::uint8_t* r0 = src + std::size_t(ty.i0) * srcPitch;
        const std::uint8_t* r1 = src + std::size_t(ty.i1) * srcPitch;
        const std::uint32_t fy = ty.f, gy = 256 - fy;
        for (int x = x0; x < x1; ++x) {
            const Tap& tx = cols_[std::size_t(x - boxX_)];
            std::uint32_t c[3];
            if (same) {
                const std::uint8_t* p = r0 + std::size_t(tx.i0) * 4;
                c[0] = p[0], c[1] = p[1], c[2] = p[2];
            } else {
                const std::uint8_t *a = r0 + std::size_t(tx.i0) * 4,
                                   *b = r0 + std::size_t(tx.i1) * 4,
                                   *d = r1 + std::size_t(tx.i0) * 4,
                                   *e = r1 + std::size_t(tx.i1) * 4;
                const std::uint32_t fx = tx.f, gx = 256 - fx;
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t top = a[k] * gx + b[k] * fx;
                    const std::uint32_t bottom = d[k] * gx + e[k] * fx;
                    c[k] = (top * gy + bottom * fy + (1u << 15)) >> 16;
                }
            }
            out[x] = (c[0] << rs) | (c[1] << gs) | (c[2] << bs) | alpha;
        }
    }
}

}  // namespace rt
