/*
 * Turns one strike of a tone into stereo samples. The renderer sizes its scratch buffers from the
 * strike's duration, picks a wavetable with as many partials as the pitch allows, then takes each
 * frame through oscillator or noise, filters, envelope and panning. The next strike overwrites the
 * scratch, so its samples must be used first. Wavetables are cached under the address of the tone,
 * so a tone has to stay in place with unchanged harmonics for as long as one renderer serves it.
 */
#include "tools/soundgen/ToneRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Pcm.h"

namespace ravu::soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = Pcm::kRate;
constexpr int kTableSize = 2048;
constexpr double kMaxSeconds = 10.0;
constexpr double kTailFade = 0.005;    // the last few ms ramp to zero so a strike never clicks off
constexpr double kSixtyDb = 6.907755;  // ln(1000)

// Topology-preserving state-variable filter: stable at any cutoff, cheap to retune.
struct Svf {
    double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    void tune(double fc, double q) {
        // tan() runs away towards half the sample rate, and a cutoff of zero or less would give no
        // usable g.
        fc = std::clamp(fc, 10.0, 0.45 * kRate);
        double g = std::tan(kPi * fc / kRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns low-pass; band-pass and high-pass through the pointers.
    double run(double v0, double* band = nullptr, double* high = nullptr) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        // ic1 and ic2 carry the signal from frame to frame; tune() leaves them alone, so the
        // cutoff can move in mid-note without restarting the filter.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        if (band) *band = v1;
        if (high) *high = v0 - k * v1 - v2;
        return v2;
    }
};

const std::vector<float>& sineTable() {
    static const std::vector<float> t = [] {
        // The extra entry closes the cycle, so interpolation in the last cell can read t[i + 1].
        std::vector<float> v(kTableSize + 1);
        for (int i = 0; i <= kTableSize; ++i)
            v[i] = static_cast<float>(std::sin(2 * kPi * i / kTableSize));
        return v;
    }();
    return t;
}

// Expects a phase in cycles within [0, 1): 0.25 lands on entry 512, while 1.0 would read past the
// table.
inline float lookup(const std::vector<float>& t, double phase) {
    double x = phase * kTableSize;
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

inline double wrap(double p) {
    return p - std::floor(p);
}

struct Rng {
    uint32_t s;
    double next() {  // uniform in [-1, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s / 2147483648.0 - 1.0;
    }
};

}  // namespace

double ToneRenderer::duration(const Tone& t, double length) {
    double end = length + t.release;
    // Without a sustain level the tone is over once it has decayed, however long the key is held:
    // attack 0.005, decay 1.0 and release 0.2 at length 2 give 1.005 s, not 2.2.
    if (t.sustain <= 0.0) end = std::min(end, t.attack + t.decay);
    end += (t.bursts - 1) * t.burstGap;
    return std::min(end, kMaxSeconds);
}

const std::vector<float>& ToneRenderer::table(const Tone& tone, double freq) {
    // Partials above 0.45 of the sample rate are dropped so they cannot alias: a pitch at a tenth
    // of the rate keeps 4 of them. The fundamental always stays, and pitches that keep the same
    // number share one table.
    int usable = std::max(1, static_cast<int>(0.45 * kRate / std::max(freq, 1.0)));
    int count = std::min<int>(usable, static_cast<int>(tone.harmonics.size()));
    auto key = std::make_pair(&tone, count);
    auto it = tables_.find(key);
    if (it != tables_.end()) return it->second;
    std::vector<float> t(kTableSize + 1);
    for (int i = 0; i <= kTableSize; ++i) {
        double v = 0;
        for (int n = 1; n <= count; ++n)
            if (tone.harmonics[n - 1] != 0.0)
                v += tone.harmonics[n - 1] * std::sin(2 * kPi * n * i / kTableSize);
        t[i] = static_cast<float>(v);
    }
    // Map entries do not move when others are added, so references handed out earlier stay valid.
    return tables_.emplace(key, std::move(t)).first->second;
}

size_t ToneRenderer::render(const Tone& t, const Strike& s) {
    const double seconds = duration(t, s.length);
    const size_t frames = static_cast<size_t>(seconds * kRate) + 1;
    if (left_.size() < frames) {
        left_.resize(frames);
        right_.resize(frames);
    }
    std::fill(left_.begin(), left_.begin() + frames, 0.0f);
    std::fill(right_.begin(), right_.begin() + frames, 0.0f);

    const auto& sine = sineTable();
    // The table is chosen once per strike, so it has to suit the highest pitch that the glide and
    // the drop reach.
    const double top =
        std::max(s.freqFrom, s.freqTo) * std::pow(2.0, std::max(0.0, t.sweepSemis) / 12.0);
    const auto& wave = table(t, top);
    const int voices = t.unison;
    Rng rng{s.seed * 2654435761u + 12345u};
    // Xorshift never leaves zero, and the noise would become a constant -1.
    if (rng.s == 0) rng.s = 1;

    const bool mono = voices == 1 || t.spread == 0.0;  // panned once, after the filters
    std::vector<double> phase(voices), ratio(voices), gainL(voices), gainR(voices);
    for (int v = 0; v < voices; ++v) {
        // Spreads the voices evenly over -1 to 1: three get -1, 0 and 1, so a detune of 10 cents
        // puts them at -10, 0 and +10. A single voice is set apart because the division would be
        // by zero.
        double off = voices == 1 ? 0.0 : 2.0 * v / (voices - 1) - 1.0;
        ratio[v] = std::pow(2.0, off * t.detuneCents / 1200.0);
        phase[v] = voices == 1 ? 0.0 : wrap(0.5 + 0.37 * rng.next());
        double pan = std::clamp(s.pan + off * t.spread, -1.0, 1.0);
        double angle = (pan + 1.0) * kPi / 4.0;
        gainL[v] = (mono ? 1.0 : std::cos(angle)) / std::sqrt(static_cast<double>(voices));
        gainR[v] = (mono ? 1.0 : std::sin(angle)) / std::sqrt(static_cast<double>(voices));
    }
    double modPhase = 0.0;

    Svf lowL, lowR, highL, highR;
    std::vector<Svf> formL(t.formants.size()), formR(t.formants.size());
    for (size_t i = 0; i < t.formants.size(); ++i) {
        formL[i].tune(t.formants[i], 6.0 + 2.0 * i);
        formR[i] = formL[i];
    }
    if (t.highpass > 0) {
        highL.tune(t.highpass, 0.7);
        highR = highL;
    }

    const double kDecay = kSixtyDb / t.decay, kRelease = kSixtyDb / t.release;
    const double kIndex = t.fmIndexDecay > 0 ? kSixtyDb / t.fmIndexDecay : 0.0;
    const double burstLead = (t.bursts - 1) * t.burstGap;
    const double keyScale = std::pow(std::max(s.freqFrom, 1.0) / 261.63, t.keytrack);
    const double brightness = 0.65 + 0.35 * s.velocity;
    const double gain = t.gain * s.velocity;
    const bool pitched = t.osc != Tone::Osc::Noise;
    const bool glides = s.glide > 0 && s.freqTo != s.freqFrom;
    // Gliding in the logarithm covers equal intervals in equal times: halfway from 220 to 880 Hz
    // is 440, not 550.
    const double glideRatio = glides ? std::log(s.freqTo / s.freqFrom) : 0.0;
    const double panAngle = (std::clamp(s.pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    const double panL = std::cos(panAngle), panR = std::sin(panAngle);
    auto filter = [&t](Svf& low, Svf& high, std::vector<Svf>& form, double x) {
        double y = low.run(x);
        if (t.highpass > 0) high.run(y, nullptr, &y);
        if (form.empty()) return y;
        double sum = 0, band;
        for (size_t i = 0; i < form.size(); ++i) {
            form[i].run(y, &band);
            // The band-pass peaks at 1 / k, so the factor k levels it to 1 whatever its Q; later
            // formants then weigh 1/2, 1/3 and so on.
            sum += band * form[i].k / (1.0 + i);
        }
        return sum;
    };
    // The envelopes run as per-frame multipliers; pitch, filter and FM depth are updated every
    // kBlock frames, which is far quicker than any of them moves.
    constexpr size_t kBlock = 16;
    const double stepDecay = std::exp(-kDecay / kRate), stepRelease = std::exp(-kRelease / kRate);
    const double stepIndex = std::exp(-kIndex * kBlock / kRate);
    // Attack and key-up both wait for the bursts to pass, matching the time duration() adds for
    // them.
    const size_t attackEnd = static_cast<size_t>((burstLead + t.attack) * kRate);
    const size_t keyUp = static_cast<size_t>((burstLead + s.length) * kRate);
    const size_t burstEnd = static_cast<size_t>(burstLead * kRate);
    const size_t fadeFrames = static_cast<size_t>(kTailFade * kRate);
    double decayShape = 1.0, release = 1.0, envAtOff = 0.0, indexShape = 1.0;
    double inc = s.freqFrom / kRate, index = 0.0;

    for (size_t n = 0; n < frames; ++n) {
        if (n % kBlock == 0) {
            const double time = n / kRate;
            double fc = t.lowpass * keyScale * brightness * (1.0 + t.lowpassEnv * decayShape);
            lowL.tune(fc, t.resonance);
            // Only the coefficients are copied: assigning the whole filter would overwrite the
            // right channel's own state.
            lowR.a1 = lowL.a1, lowR.a2 = lowL.a2, lowR.a3 = lowL.a3, lowR.k = lowL.k;
            double freq = glides ? s.freqFrom * std::exp(glideRatio * std::min(1.0, time / s.glide))
                                 : s.freqFrom;
            if (t.sweepSemis != 0.0)
                freq *=
                    std::exp2(t.sweepSemis / 12.0 * std::exp(-time / std::max(t.sweepTime, 1e-4)));
            if (t.vibratoRate > 0) {
                double depth = t.vibratoCents * std::clamp((time - t.vibratoDelay) / 0.4, 0.0, 1.0);
                freq *= std::exp2(depth / 1200.0 * lookup(sine, wrap(t.vibratoRate * time)));
            }
            inc = freq / kRate;
            index =
                t.fmIndex * s.velocity * (t.fmIndexSustain + (1.0 - t.fmIndexSustain) * indexShape);
            if (kIndex > 0) indexShape *= stepIndex;
        }
        // Amplitude: a clap's early bursts, then attack, decay to sustain, release at key-up.
        double env;
        // Each burst restarts at full level and falls to about 4% within the default gap of 11 ms.
        if (n < burstEnd) {
            env = std::exp(-std::fmod(n / kRate, t.burstGap) / 0.0035);
        } else if (n < attackEnd) {
            // With no attack, attackEnd equals burstEnd and this branch is never entered, so the
            // divisor cannot be zero.
            env = static_cast<double>(n - burstEnd) / (attackEnd - burstEnd);
        } else {
            env = t.sustain + (1.0 - t.sustain) * decayShape;
            decayShape *= stepDecay;
        }
        if (n == keyUp) envAtOff = env;
        if (n >= keyUp) {
            // Release starts from the level at key-up, even in mid-attack. Taking the lower value
            // lets a tone that decays faster than its release go on decaying.
            env = std::min(env, envAtOff * release);
            release *= stepRelease;
        }
        if (frames - n < fadeFrames) env *= static_cast<double>(frames - n) / fadeFrames;
        // The buffers were cleared above, so a silent frame can be skipped; phases, noise and
        // filters stand still meanwhile.
        if (env <= 0) continue;

        // One voice is rendered once and panned at the end; a unison spreads its voices first.
        double sumL = 0, sumR = 0;
        if (pitched) {
            float mod = 0;
            if (t.osc == Tone::Osc::Fm) {
                mod = lookup(sine, modPhase);
                modPhase += inc * t.fmRatio;
                if (modPhase >= 1.0) modPhase -= std::floor(modPhase);
            }
            for (int v = 0; v < voices; ++v) {
                // The index is in radians and the phase in cycles, hence the division; the sum can
                // be negative or above 1, so it is wrapped before the lookup.
                float x = t.osc == Tone::Osc::Fm
                              ? lookup(sine, wrap(phase[v] + index * mod / (2 * kPi)))
                              : lookup(wave, phase[v]);
                phase[v] += inc * ratio[v];
                if (phase[v] >= 1.0) phase[v] -= std::floor(phase[v]);
                sumL += x * gainL[v];
                sumR += x * gainR[v];
            }
        }
        if (t.noise > 0 || !pitched) {
            double w = rng.next() * (pitched ? t.noise : 1.0);
            sumL += w;
            sumR += w;
        }
        double yl = filter(lowL, highL, formL, sumL), yr;
        if (mono) {
            // The right side must be taken before yl is scaled by its own pan gain.
            yr = yl * panR;
            yl *= panL;
        } else {
            yr = filter(lowR, highR, formR, sumR);
        }
        left_[n] = static_cast<float>(yl * env * gain);
        right_[n] = static_cast<float>(yr * env * gain);
    }
    return frames;
}

}  // namespace ravu::soundgen
