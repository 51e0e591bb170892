#include "tools/soundgen/Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace ravu::soundgen {

Limiter::Limiter(double driveDb, double lookSeconds, double releaseSeconds)
    : drive_(std::pow(10.0, driveDb / 20.0)), look_(lookSeconds), release_(releaseSeconds) {}

void Limiter::apply(Pcm& pcm, bool periodic) const {
    const size_t n = pcm.frames();
    if (n == 0) return;
    float peak = 0.0f;
    for (size_t i = 0; i < n; ++i)
        peak = std::max({peak, std::fabs(pcm.left[i]), std::fabs(pcm.right[i])});
    if (peak <= 0.0f) return;
    // Scaled so the loudest frame sits at `drive`; the gain each frame needs to stay under 1.
    const double scale = drive_ / peak;
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) {
        double a = scale * std::max(std::fabs(pcm.left[i]), std::fabs(pcm.right[i]));
        need[i] = static_cast<float>(a > 1.0 ? 1.0 / a : 1.0);
    }
    const size_t look = std::max<size_t>(1, static_cast<size_t>(look_ * Pcm::kRate));
    // Outside a loop the sound is silent before and after, needing no gain change there.
    auto needAt = [&](long i) -> float {
        if (periodic) return need[((i % long(n)) + long(n)) % long(n)];
        return i < 0 || i >= long(n) ? 1.0f : need[i];
    };
    // The smallest need over the next `look` frames (a sliding minimum), then its average over
    // the `look` frames before: the gain is down by each peak and never moves by a step.
    const long lead = periodic ? long(n) : 0;  // a loop runs one round in first
    std::vector<float> held(n + lead + look);
    std::deque<long> window;
    for (long i = -lead - long(look), k = 0; i < long(n); ++i, ++k) {
        long j = i + long(look) - 1;
        while (!window.empty() && needAt(window.back()) >= needAt(j)) window.pop_back();
        window.push_back(j);
        while (window.front() < i) window.pop_front();
        held[k] = needAt(window.front());
    }
    const double recover = 1.0 - std::exp(-1.0 / (release_ * Pcm::kRate));
    double sum = 0, gain = 1.0;
    for (size_t k = 0; k < held.size(); ++k) {
        sum += held[k];
        if (k >= look) sum -= held[k - look];
        if (k + 1 < look) continue;
        double target = sum / look;
        gain = std::min(target, gain + (1.0 - gain) * recover);
        long i = long(k) - long(look) - lead;
        if (i >= 0) {
            pcm.left[i] = static_cast<float>(pcm.left[i] * scale * gain);
            pcm.right[i] = static_cast<float>(pcm.right[i] * scale * gain);
        }
    }
}

}  // namespace ravu::soundgen
