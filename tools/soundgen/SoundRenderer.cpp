/*
 * Renders a parsed script to finished stereo sound. Each note of a music pattern, or each repeat
 * of an effect layer, becomes a Strike that ToneRenderer plays and Buses mixes into a dry track
 * and two mono sends. The finish step then runs the room, the echo and a DC blocker over those
 * buses. Looping music folds its overhang onto its start before that step and warms the effects
 * up, so the seam is continuous. Limiting comes next and normalising last, because limiting
 * changes the peak that normalising has to set.
 */
#include "tools/soundgen/SoundRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Echo.h"
#include "tools/soundgen/Limiter.h"
#include "tools/soundgen/Reverb.h"
#include "tools/soundgen/ToneRenderer.h"

namespace ravu::soundgen {
namespace {

constexpr double kRate = Pcm::kRate;

double midiToHz(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

// The dry mix and the two sends that feed the room and the echo.
struct Buses {
    Pcm dry;
    std::vector<float> reverb, echo;
    explicit Buses(size_t frames) : reverb(frames, 0.0f), echo(frames, 0.0f) { dry.resize(frames); }

    // Mixes in what the renderer last rendered, so it must be called before the next render.
    // Frames past the end of the bus are dropped, and a start beyond the end adds nothing. The
    // sends are taken after the gain, from the average of both sides.
    void add(const ToneRenderer& r, size_t frames, size_t at, double gain, double toReverb,
             double toEcho) {
        const auto& l = r.scratchLeft();
        const auto& rr = r.scratchRight();
        size_t n = std::min(frames, dry.frames() > at ? dry.frames() - at : 0);
        for (size_t i = 0; i < n; ++i) {
            float a = static_cast<float>(l[i] * gain), b = static_cast<float>(rr[i] * gain);
            dry.left[at + i] += a;
            dry.right[at + i] += b;
            float mono = 0.5f * (a + b);
            reverb[at + i] += static_cast<float>(mono * toReverb);
            echo[at + i] += static_cast<float>(mono * toEcho);
        }
    }

    // Folds everything past `period` back onto the start, as the next time round would hear it.
    void fold(size_t period) {
        auto foldOne = [period](std::vector<float>& v) {
            // The modulo lets a tail span several rounds: with a period of 100, frame 230 lands on
            // frame 30. The period must be above zero.
            for (size_t i = period; i < v.size(); ++i) v[i % period] += v[i];
            v.resize(period);
        };
        foldOne(dry.left);
        foldOne(dry.right);
        foldOne(reverb);
        foldOne(echo);
    }
};

// A high-pass with its corner near 3.5 Hz at 44100 frames a second: a constant input gives a zero
// difference, so the output decays by 0.9995 a frame.
struct DcBlocker {
    double x1 = 0, y1 = 0;
    double run(double x) {
        double y = x - x1 + 0.9995 * y1;
        x1 = x;
        y1 = y;
        return y;
    }
};

void normalise(Pcm& pcm, double levelDb) {
    float peak = 0.0f;
    for (size_t i = 0; i < pcm.frames(); ++i)
        peak = std::max({peak, std::fabs(pcm.left[i]), std::fabs(pcm.right[i])});
    // Silence has no peak to scale by, so it is left alone rather than divided by zero.
    if (peak <= 0.0f) return;
    float scale = static_cast<float>(std::pow(10.0, levelDb / 20.0) / peak);
    for (size_t i = 0; i < pcm.frames(); ++i) {
        pcm.left[i] *= scale;
        pcm.right[i] *= scale;
    }
}

// Runs the room, the echo and a DC blocker over the buses. With `period` set the input is taken
// as repeating forever, and the effects are run in over the end of the previous round first, so
// their state at the first frame is the state the last frame leaves behind.
Pcm finish(const SoundScript& s, Buses& b, size_t period) {
    const size_t frames = b.dry.frames();
    Reverb room(s.space.reverbSize, s.space.reverbDamp);
    // The delay follows the tempo: 0.75 beats at 120 is 0.375 s, or 16537 frames.
    Echo echo(static_cast<size_t>(s.space.echoBeats * 60.0 / s.tempo * kRate),
              s.space.echoFeedback);
    DcBlocker dcL, dcR;
    const size_t warm = period ? static_cast<size_t>(12.0 * kRate) : 0;
    Pcm out;
    out.resize(frames);
    out.loops = period != 0;
    for (size_t n = 0; n < warm + frames; ++n) {
        // The start is offset so that frame 0 falls exactly where the warm-up ends. With a period
        // of 100 and a warm-up of 250, reading begins at frame 50 and reaches frame 0 at n = 50,
        // 150 and 250, where output starts.
        size_t i = period ? (n + period - warm % period) % period : n;
        float rl, rr, el, er;
        room.process(b.reverb[i], rl, rr);
        echo.process(b.echo[i], el, er);
        double l = dcL.run(b.dry.left[i] + s.space.reverbWet * rl + el);
        double r = dcR.run(b.dry.right[i] + s.space.reverbWet * rr + er);
        if (n >= warm) {
            out.left[i] = static_cast<float>(l);
            out.right[i] = static_cast<float>(r);
        }
    }
    return out;
}

// A short fade keeps a sound cut at its end from ending on a click.
void fadeOut(Pcm& pcm, double seconds) {
    const size_t fade = std::min<size_t>(pcm.frames(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < fade; ++i) {
        // Counted from the end: the last frame gets a gain of 0, and 0.01 s fades over 441 frames.
        float g = static_cast<float>(i) / fade;
        pcm.left[pcm.frames() - 1 - i] *= g;
        pcm.right[pcm.frames() - 1 - i] *= g;
    }
}

// Drops the end once both sides stay below `floor` of the peak (-50 dB for 0.003).
void trimSilence(Pcm& pcm, float floor) {
    float peak = 0.0f;
    for (size_t i = 0; i < pcm.frames(); ++i)
        peak = std::max({peak, std::fabs(pcm.left[i]), std::fabs(pcm.right[i])});
    size_t keep = pcm.frames();
    // At least one frame stays. In a silent sound the strict comparison with 0 fails at once, so
    // nothing is trimmed.
    while (keep > 1 && std::fabs(pcm.left[keep - 1]) < peak * floor &&
           std::fabs(pcm.right[keep - 1]) < peak * floor)
        --keep;
    pcm.left.resize(keep);
    pcm.right.resize(keep);
}

// The 32-bit FNV-1a hash. Seeding from a name gives the same variation on each run, and renaming a
// part or an effect changes it.
uint32_t hashName(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

Pcm renderMusic(const SoundScript& s) {
    const double bar = s.barSeconds();
    const size_t period = static_cast<size_t>(std::llround(s.bars * bar * kRate));
    // The extra 11 seconds catch notes that ring past the last bar; whatever rings longer is
    // dropped by add.
    Buses buses(period + static_cast<size_t>(11.0 * kRate));
    ToneRenderer tones;
    for (const Part& part : s.parts) {
        const Tone& tone = s.voices.at(part.voice);
        uint32_t seed = hashName(part.name);
        for (size_t b = 0; b < part.sequence.size(); ++b) {
            // An empty entry is a rest or a later bar of a pattern already started, whose events
            // were all placed from its first bar.
            if (part.sequence[b].empty()) continue;
            const Pattern& p = s.patterns.at(part.sequence[b]);
            const double step = bar / p.steps;
            for (const Event& e : p.events) {
                ++seed;
                Strike strike;
                strike.seed = seed;
                // Event steps count from the start of the pattern, not of the bar. With 2 s bars
                // of 16 steps, step 18 of a pattern starting in bar 4 falls at 8 + 18 * 0.125 =
                // 10.25 s.
                double start = b * bar + e.step * step;
                if (static_cast<long>(e.step) % 2 == 1) start += part.swing * step;
                strike.velocity = e.velocity;
                if (part.human > 0) {
                    uint32_t h = seed * 747796405u + 2891336453u;
                    // The hash bits map to -1 up to just under 1, so `human` is the largest shift
                    // in seconds, and velocity moves by at most 8 percent.
                    start += part.human * ((h >> 8 & 0xffff) / 32768.0 - 1.0);
                    strike.velocity *= 1.0 + 0.08 * ((h >> 16 & 0xff) / 128.0 - 1.0);
                }
                // A note pushed before the first beat is the previous round's last.
                if (start < 0) start = s.playsOnce ? 0.0 : start + s.bars * bar;
                strike.length = e.length * step;
                strike.pan = part.pan;
                std::vector<double> pitches;
                if (!e.chord.empty()) {
                    for (int pc : e.chord) {
                        double low = part.windowLow;
                        // Places the transposed pitch class in the octave starting at the window's
                        // low note. With a low of 60, class 9 gives fmod(-51, 12) = -3, raised to
                        // 9, so the note is 69; fmod keeps the sign, hence the correction.
                        double rel = std::fmod(pc + s.transpose - low, 12.0);
                        if (rel < 0) rel += 12.0;
                        pitches.push_back(low + rel);
                    }
                } else if (e.pitches.empty()) {
                    // A plain hit plays at the voice's own pitch and is not transposed.
                    pitches.push_back(tone.pitch);
                } else {
                    for (double m : e.pitches) pitches.push_back(m + s.transpose);
                }
                // Keeps a chord's power near that of one note: three notes get about 0.577 each.
                double chordGain = 1.0 / std::sqrt(static_cast<double>(pitches.size()));
                for (double m : pitches) {
                    strike.freqFrom = strike.freqTo = midiToHz(m);
                    ++strike.seed;
                    size_t n = tones.render(tone, strike);
                    buses.add(tones, n, static_cast<size_t>(start * kRate), part.gain * chordGain,
                              part.reverb, part.echo);
                }
            }
        }
    }
    if (s.playsOnce) {
        Pcm out = finish(s, buses, 0);
        // The cut comes after the effects and may fall inside a ringing sound, so the fade has to
        // follow it.
        out.left.resize(period);
        out.right.resize(period);
        fadeOut(out, 0.01);
        if (s.limitDb > 0) Limiter(s.limitDb).apply(out, false);
        normalise(out, s.levelDb);
        return out;
    }
    // Folding first lets the room and the echo hear the overhang as part of the repeating input.
    buses.fold(period);
    Pcm loop = finish(s, buses, period);
    if (s.limitDb > 0) Limiter(s.limitDb).apply(loop, true);
    normalise(loop, s.levelDb);
    const size_t lead = std::min(period, static_cast<size_t>(std::llround(s.repeatFrom * kRate)));
    if (lead == 0) return loop;
    // The lead-in is the loop's own end, so playing from 0 runs straight into the first bar too.
    Pcm out;
    out.resize(lead + period);
    out.loops = true;
    out.loopStart = lead;
    for (size_t i = 0; i < lead + period; ++i) {
        // With a period of 100 and a lead of 30, frames 0 to 29 copy 70 to 99 and frames 30 to 129
        // copy the whole loop.
        size_t from = i < lead ? period - lead + i : i - lead;
        out.left[i] = loop.left[from];
        out.right[i] = loop.right[from];
    }
    return out;
}

Pcm renderEffect(const SoundScript& s) {
    double end = s.length;
    // Without a fixed length, the end is where the longest layer stops: one at 0.1 s with three
    // repeats 0.2 s apart starts its last at 0.5 s before jitter.
    if (end <= 0) {
        for (const Layer& l : s.layers)
            end = std::max(end, l.at + (l.repeat - 1) * l.every * (1 + l.jitter) +
                                    ToneRenderer::duration(l.tone, l.dur));
    }
    // Layers sent to the room ring on after they end: room for that tail, trimmed below.
    const bool cut = s.length > 0;
    bool roomy = false;
    for (const Layer& l : s.layers) roomy = roomy || l.reverb > 0;
    const double tail = cut || !roomy ? 0.0 : 0.4 + 2.0 * s.space.reverbSize;
    Buses buses(static_cast<size_t>((end + tail) * kRate) + 1);
    ToneRenderer tones;
    uint32_t seed = hashName(s.name);
    for (const Layer& l : s.layers) {
        for (int r = 0; r < l.repeat; ++r) {
            // The seed runs on across layers, so adding a repeat to one layer changes the
            // variation of those after it.
            uint32_t h = ++seed * 747796405u + 2891336453u;
            double wobble = l.jitter * ((h >> 8 & 0xffff) / 32768.0 - 1.0);
            double semis = r * l.pitchStep + wobble;
            Strike strike;
            strike.seed = seed;
            if (!l.notes.empty()) {
                strike.freqFrom = midiToHz(l.notes[r % l.notes.size()] + semis);
                // With notes given, the layer's frequencies supply just the glide ratio: 880>440
                // makes each note fall an octave.
                strike.freqTo = strike.freqFrom * l.freqTo / l.freqFrom;
            } else {
                strike.freqFrom = l.freqFrom * std::exp2(semis / 12.0);
                strike.freqTo = l.freqTo * std::exp2(semis / 12.0);
            }
            strike.glide = l.dur;
            strike.length = l.dur;
            strike.velocity = l.velocity;
            strike.pan = l.pan;
            // The absolute value lets jitter delay a repeat but not pull it ahead of its time,
            // which keeps the start from going negative.
            double start = l.at + r * l.every + std::fabs(wobble) * l.every * 0.3;
            size_t n = tones.render(l.tone, strike);
            buses.add(tones, n, static_cast<size_t>(start * kRate), 1.0, l.reverb, 0.0);
        }
    }
    Pcm out = finish(s, buses, 0);
    // Trimming precedes the fade so that the fade lands on the end that is kept.
    if (tail > 0) trimSilence(out, 0.003);
    fadeOut(out, 0.01);
    if (s.limitDb > 0) Limiter(s.limitDb).apply(out, false);
    normalise(out, s.levelDb);
    return out;
}

}  // namespace

Pcm renderSound(const SoundScript& script) {
    return script.kind == SoundScript::Kind::Music ? renderMusic(script) : renderEffect(script);
}

}  // namespace ravu::soundgen
