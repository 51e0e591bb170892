#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ravu::soundgen {

// A timbre: one oscillator family with its envelope, filter and modulation. Music voices and
// effect layers share it, so a sound designer learns one set of knobs.
struct Tone {
    enum class Osc { Wave, Fm, Noise };
    Osc osc = Osc::Wave;
    std::vector<double> harmonics{1.0};  // amplitudes of partials 1, 2, 3, ...
    double fmRatio = 1.0, fmIndex = 0.0;
    double fmIndexDecay = 0.0;    // seconds to fall to fmIndexSustain of fmIndex; 0 keeps it
    double fmIndexSustain = 0.0;  // fraction of fmIndex that stays
    double noise = 0.0;           // breath or rasp mixed into a pitched tone
    double attack = 0.005, decay = 1.0, sustain = 1.0, release = 0.2;  // decays: s to -60 dB
    double lowpass = 20000.0, lowpassEnv = 0.0, keytrack = 0.0, resonance = 0.7;
    double highpass = 0.0;
    double vibratoRate = 0.0, vibratoCents = 0.0, vibratoDelay = 0.0;
    int unison = 1;
    double detuneCents = 0.0, spread = 0.0;
    double sweepSemis = 0.0, sweepTime = 0.0;  // a drum's pitch drop: starts this much higher
    std::vector<double> formants;              // vowel resonances in Hz, for voices
    int bursts = 1;
    double burstGap = 0.011;  // a hand clap is a few noise bursts a few ms apart
    double gain = 1.0;
    double pitch = 60.0;  // MIDI note a drum hit plays when the pattern gives none
};

struct Event {
    double step = 0.0;            // from the start of the pattern, in steps
    double length = 1.0;          // in steps
    std::vector<double> pitches;  // MIDI notes; empty for a drum hit
    std::vector<int> chord;       // pitch classes of a chord symbol, root first, voiced per part
    double velocity = 0.8;
};

struct Pattern {
    int steps = 16;  // per bar
    int bars = 0;
    std::vector<Event> events;
};

struct Part {
    std::string name, voice;
    double gain = 1.0, pan = 0.0, reverb = 0.0, echo = 0.0;
    double windowLow = 55.0;  // chord symbols are voiced in [windowLow, windowLow + 12)
    double swing = 0.0, human = 0.0;
    std::vector<std::string> sequence;  // pattern names, one entry per bar ("" = a bar of rest)
};

struct Space {
    double reverbSize = 0.7, reverbDamp = 0.4, reverbWet = 1.0;
    double echoBeats = 0.75, echoFeedback = 0.3;
};

struct Layer {
    Tone tone;
    double at = 0.0, dur = 0.2;
    double freqFrom = 440.0, freqTo = 440.0;
    std::vector<double> notes;  // MIDI notes taken in turn by the repeats
    int repeat = 1;
    double every = 0.1, pitchStep = 0.0, jitter = 0.0;
    double pan = 0.0, velocity = 1.0, reverb = 0.0;
};

struct SoundScript {
    enum class Kind { Music, Effect };
    Kind kind = Kind::Music;
    std::string name;
    double levelDb = -1.0;  // peak after normalising
    double limitDb = 0.0;   // how far the mix is driven into the peak limiter first
    Space space;
    // music
    double tempo = 120.0;
    int meter = 4, bars = 0;
    double transpose = 0.0;
    // The game replays a track from this point, not from 0: the file opens with this much of
    // the loop's end, so every round joins the next without a seam.
    double repeatFrom = 0.0;
    // A piece heard once (the ending) stops at its last bar and rings nothing over its start.
    bool playsOnce = false;
    std::map<std::string, Tone> voices;
    std::map<std::string, Pattern> patterns;
    std::vector<Part> parts;
    // effect
    double length = 0.0;  // 0: as long as the layers
    std::vector<Layer> layers;

    double barSeconds() const { return meter * 60.0 / tempo; }
};

class SoundScriptError : public std::runtime_error {
  public:
    SoundScriptError(int line, const std::string& message, const std::string& source = "")
        : std::runtime_error((source.empty() ? "line " : source + ":") + std::to_string(line) +
                             ": " + message),
          line_(line),
          message_(message) {}
    int line() const { return line_; }
    const std::string& message() const { return message_; }

  private:
    int line_;
    std::string message_;
};

// Reads the text form described in assets/sound/README.md. Throws SoundScriptError naming the
// source and the line of the first fault ("Kodai.sound:12: ..."), so a typo in a note never
// turns silently into a rest.
SoundScript parseSoundScript(std::string_view text, const std::string& source = "");

// MIDI note number of a name like "c4", "f#3" or "bb2"; false when it is not one.
bool parseNoteName(std::string_view s, double& midi);

}  // namespace ravu::soundgen
