#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace ravu::soundgen {

// A small stereo room after Schroeder and Moorer: eight damped combs and four all-passes per
// side, the right side's lines a few samples longer so the room sounds wide.
class Reverb {
  public:
    Reverb(double size, double damp);
    void process(float in, float& outL, float& outR);

  private:
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buf;
        size_t pos = 0;
    };
    std::array<Comb, 16> combs_;
    std::array<Allpass, 8> allpasses_;
    float feedback_, damp_;
};

}  // namespace ravu::soundgen
