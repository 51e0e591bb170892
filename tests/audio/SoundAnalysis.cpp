/*
 * Measures stretches of stereo sound as single numbers that tests can compare. Ranges are half
 * open, and most are cut at the end of the sound instead of reading past it. Level readings feed
 * the drum measure, one straight-line test serves both click measures so that their results
 * compare directly, and the mono mix feeds the crossing count and the fingerprint, which goes
 * through windowed transforms. Nothing is kept between calls.
 */
#include "tests/audio/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace ravu::soundgen::analysis {

std::vector<float> mid(const Pcm& pcm, size_t from, size_t to) {
    std::vector<float> out;
    for (size_t i = from; i < to && i < pcm.frames(); ++i)
        out.push_back(0.5f * (pcm.left[i] + pcm.right[i]));
    return out;
}

double rmsDb(const Pcm& pcm, size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < to && i < pcm.frames(); ++i, ++n)
        sum += pcm.left[i] * pcm.left[i] + pcm.right[i] * pcm.right[i];
    // Guards the logarithm: an empty range or pure silence would give it 0/0 or zero.
    if (n == 0 || sum <= 0) return -200.0;
    return 10.0 * std::log10(sum / (2.0 * n));
}

namespace {

double strayOf(float a, float b, float c) {
    return std::fabs(c - (2.0 * b - a));
}

}  // namespace

double largestJump(const Pcm& pcm, size_t from, size_t to) {
    double worst = 0;
    // The two frames before `from` are still read, so a click right at the start of the range
    // counts.
    for (size_t i = std::max<size_t>(from, 2); i < to && i < pcm.frames(); ++i) {
        worst = std::max(worst, strayOf(pcm.left[i - 2], pcm.left[i - 1], pcm.left[i]));
        worst = std::max(worst, strayOf(pcm.right[i - 2], pcm.right[i - 1], pcm.right[i]));
    }
    return worst;
}

// Two triples straddle the join, one with a single frame after it and one with two. Indices are
// not clipped here: the caller needs end >= 2, end <= frames and start + 1 < frames.
double jumpAcross(const Pcm& pcm, size_t end, size_t start) {
    const std::vector<float>* ch[2] = {&pcm.left, &pcm.right};
    double worst = 0;
    for (const auto* c : ch) {
        const auto& v = *c;
        worst = std::max(worst, strayOf(v[end - 2], v[end - 1], v[start]));
        worst = std::max(worst, strayOf(v[end - 1], v[start], v[start + 1]));
    }
    return worst;
}

double percussiveness(const Pcm& pcm, size_t from, size_t to) {
    constexpr size_t kFrame = Pcm::kRate / 100, kAround = 10;
    std::vector<double> level;
    for (size_t i = from; i + kFrame <= to && i + kFrame <= pcm.frames(); i += kFrame)
        level.push_back(std::max(-90.0, rmsDb(pcm, i, i + kFrame)));
    double sum = 0;
    size_t n = 0;
    // A level needs ten neighbours before it and ten after, so a stretch with fewer than 21 levels
    // yields 0. The -90 floor above keeps digital silence, at -200, from swamping the mean.
    for (size_t i = kAround; i + kAround < level.size(); ++i, ++n) {
        double mean = 0;
        for (size_t k = i - kAround; k < i + kAround; ++k) mean += level[k];
        sum += std::fabs(level[i] - mean / (2 * kAround));
    }
    return n ? sum / n : 0.0;
}

double crossingRate(const Pcm& pcm, size_t from, size_t to) {
    std::vector<float> x = mid(pcm, from, to);
    size_t crossings = 0;
    for (size_t i = 1; i < x.size(); ++i) crossings += (x[i - 1] < 0) != (x[i] < 0);
    // A wave crosses zero twice a cycle; halving makes a steady 440 Hz sine read about 440.
    return x.empty() ? 0.0 : crossings / 2.0 / (double(x.size()) / Pcm::kRate);
}

// A steady sine of amplitude A reads about A/4, as the window and the split into positive and
// negative frequency each halve it. Compare readings with one another, and pass at least one
// sample.
double toneLevel(const std::vector<float>& x, double hz) {
    const double w = 2 * M_PI * hz / Pcm::kRate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / x.size());
        double s0 = x[i] * hann + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / x.size();
}

namespace {

// Works in place and needs a power-of-two size. The first loop puts the samples in bit-reversed
// order (for n = 8, 1 swaps with 4 and 3 with 6); i < j keeps a pair from being swapped back.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -2.0 * M_PI / len);
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> t = 1;
            for (size_t k = 0; k < len / 2; ++k, t *= w) {
                auto u = a[i + k], v = a[i + k + len / 2] * t;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Energy per octave band (100-200, 200-400, ... 12.8k-25.6k Hz) of frames [from, to).
std::vector<double> bands(const std::vector<float>& x, size_t from, size_t to) {
    constexpr size_t kWindow = 2048;
    std::vector<double> e(8, 0.0);
    for (size_t at = from; at < to; at += kWindow) {
        std::vector<std::complex<double>> a(kWindow);
        for (size_t i = 0; i < kWindow; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / kWindow);
            a[i] = at + i < to ? x[at + i] * hann : 0.0;
        }
        fft(a);
        for (size_t k = 1; k < kWindow / 2; ++k) {
            double hz = k * double(Pcm::kRate) / kWindow;
            // 300 Hz gives log2(3) = 1.58, band 1. Without floor, 70 Hz (-0.51) would be truncated
            // to band 0 instead of dropped.
            int band = static_cast<int>(std::floor(std::log2(hz / 100.0)));
            if (band >= 0 && band < 8) e[band] += std::norm(a[k]);
        }
    }
    return e;
}

}  // namespace

std::vector<double> fingerprint(const Pcm& pcm) {
    std::vector<float> x = mid(pcm, 0, pcm.frames());
    std::vector<double> out;
    double total = 0;
    std::vector<std::vector<double>> quarters;
    for (int q = 0; q < 4; ++q) {
        // Multiplying before dividing makes the quarters meet exactly: 10 frames split at 2, 5 and
        // 7.
        quarters.push_back(bands(x, x.size() * q / 4, x.size() * (q + 1) / 4));
        for (double v : quarters.back()) total += v;
    }
    // The squares of these 32 roots sum to 1 unless the sound is silent, so loudness drops out and
    // only the spread counts.
    for (const auto& q : quarters)
        for (double v : q) out.push_back(std::sqrt(v / std::max(total, 1e-30)));
    // On a log scale, doubling the length moves the print by 1 whatever the length was.
    out.push_back(std::log2(std::max(1.0, double(pcm.frames())) / Pcm::kRate));
    return out;
}

double fingerprintDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

}  // namespace ravu::soundgen::analysis
