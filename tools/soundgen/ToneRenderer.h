#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "tools/soundgen/SoundScript.h"

namespace ravu::soundgen {

// One sounding of a tone: a note of a part or a repeat of an effect layer.
struct Strike {
    double freqFrom = 440.0, freqTo = 440.0;  // Hz; glides from one to the other over `glide`
    double glide = 0.0;                       // seconds; 0 holds freqFrom
    double length = 0.25;                     // seconds until the key is let go
    double velocity = 0.8, pan = 0.0;
    uint32_t seed = 1;
};

// Renders strikes of tones into its own scratch buffer, keeping the band-limited wavetables it
// builds so that a part's hundredth note costs no more set-up than its first.
class ToneRenderer {
  public:
    // Renders into scratchLeft()/scratchRight() and returns the frames the strike lasts.
    size_t render(const Tone& tone, const Strike& strike);
    const std::vector<float>& scratchLeft() const { return left_; }
    const std::vector<float>& scratchRight() const { return right_; }

    // Seconds from the start of a strike to its end, its release tail included.
    static double duration(const Tone& tone, double length);

  private:
    const std::vector<float>& table(const Tone& tone, double freq);
    std::map<std::pair<const Tone*, int>, std::vector<float>> tables_;
    std::vector<float> left_, right_;
};

}  // namespace ravu::soundgen
