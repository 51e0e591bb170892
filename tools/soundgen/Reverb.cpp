/*
 * Turns one mono sample per call into a left and a right room sound. The input runs through eight
 * parallel combs per side, whose sum then passes four all-passes in series. Delay lines and filter
 * stores carry over between calls, so samples must arrive in playing order.
 */
#include "tools/soundgen/Reverb.h"

namespace ravu::soundgen {

namespace {
constexpr int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpasses[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
}  // namespace

// A size of 0 to 0.98 gives a comb feedback of 0.7 to 0.9744, below 1, so the tail dies away.
Reverb::Reverb(double size, double damp)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damp_(static_cast<float>(damp * 0.4)) {
    for (int i = 0; i < 8; ++i) {
        combs_[i].buf.assign(kCombs[i], 0.0f);
        combs_[i + 8].buf.assign(kCombs[i] + kStereoSpread, 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        allpasses_[i].buf.assign(kAllpasses[i], 0.0f);
        allpasses_[i + 4].buf.assign(kAllpasses[i] + kStereoSpread, 0.0f);
    }
}

void Reverb::process(float in, float& outL, float& outR) {
    float input = in * 0.015f;
    float sums[2] = {0.0f, 0.0f};
    for (int i = 0; i < 16; ++i) {
        Comb& c = combs_[i];
        float y = c.buf[c.pos];
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.buf[c.pos] = input + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        // Combs 0 to 7 sum to the left, 8 to 15 to the right.
        sums[i / 8] += y;
    }
    for (int side = 0; side < 2; ++side) {
        float x = sums[side];
        for (int i = 0; i < 4; ++i) {
            Allpass& a = allpasses_[side * 4 + i];
            float b = a.buf[a.pos];
            a.buf[a.pos] = x + b * 0.5f;
            x = b - x;
            if (++a.pos == a.buf.size()) a.pos = 0;
        }
        sums[side] = x;
    }
    outL = sums[0];
    outR = sums[1];
}

}  // namespace ravu::soundgen
