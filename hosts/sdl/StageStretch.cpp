#include "hosts/sdl/StageStretch.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

constexpr std::uint32_t kLanes = 0x00ff00ffu;

// a and b mixed by f / 256 of b, for two 8-bit channels at once (bits 0-7 and 16-23), rounded.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    return ((a * (256 - f) + b * f + 0x00800080u) >> 8) & kLanes;
}

}  // namespace

void StageStretch::draw(const std::uint8_t* src, int srcPitch, const Frame& into, int x0, int y0,
                        int x1, int y1) const {
    x0 = std::max(x0, boxX_), y0 = std::max(y0, boxY_);
    x1 = std::min({x1, boxX_ + boxW_, into.w}), y1 = std::min({y1, boxY_ + boxH_, into.h});
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    if (x1 <= x0 || y1 <= y0) return;
    // The source is in the frame's own format: only the colour bits are kept, and the
    // frame's alpha set.
    const std::uint32_t colour = into.rMask | into.gMask | into.bMask;
    const std::uint32_t alpha = into.aMask;
    const bool same = boxW_ == srcW_ && boxH_ == srcH_;
    const Tap* cols = cols_.data() - boxX_;
    const int n = x1 - x0;
    // The last two source rows mixed across: which rows, and their even and odd channels.
    int held[2] = {-1, -1};
    std::vector<std::uint32_t> rows(same ? 0 : std::size_t(4) * n);
    int older = 0;
    auto across = [&](int row, const std::uint32_t* px) -> const std::uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == row) {
                older = 1 - k;
                return rows.data() + std::size_t(2) * n * k;
            }
        const int k = older;
        older = 1 - k;
        held[k] = row;
        std::uint32_t* to = rows.data() + std::size_t(2) * n * k;
        for (int i = 0; i < n; ++i) {
            const Tap& tx = cols[x0 + i];
            const std::uint32_t p = px[tx.i0], q = px[tx.i1];
            to[2 * i] = mix(p & kLanes, q & kLanes, tx.f);
            to[2 * i + 1] = mix((p >> 8) & kLanes, (q >> 8) & kLanes, tx.f);
        }
        return to;
    };
    for (int y = y0; y < y1; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(into.pixels + std::size_t(y) * into.pitch);
        const Tap& ty = rows_[std::size_t(y - boxY_)];
        const auto* r0 =
            reinterpret_cast<const std::uint32_t*>(src + std::size_t(ty.i0) * srcPitch);
        const auto* r1 =
            reinterpret_cast<const std::uint32_t*>(src + std::size_t(ty.i1) * srcPitch);
        if (same) {
            for (int x = x0; x < x1; ++x) out[x] = (r0[cols[x].i0] & colour) | alpha;
            continue;
        }
        // Across first, two channels at a time, each source row once for all the window
        // rows it is mixed into; then down.
        const std::uint32_t* a = across(ty.i0, r0);
        const std::uint32_t* b = across(ty.i1, r1);
        const std::uint32_t fy = ty.f;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t even = mix(a[2 * i], b[2 * i], fy);
            const std::uint32_t odd = mix(a[2 * i + 1], b[2 * i + 1], fy);
            out[x0 + i] = ((even | (odd << 8)) & colour) | alpha;
        }
    }
}

}  // namespace rt
