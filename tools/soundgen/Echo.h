#pragma once

#include <cstddef>
#include <vector>

namespace ravu::soundgen {

// A ping-pong echo: repeats bounce between the sides and grow darker each time round.
class Echo {
  public:
    Echo(size_t delayFrames, double feedback);
    void process(float in, float& outL, float& outR);

  private:
    std::vector<float> left_, right_;
    size_t pos_ = 0;
    float feedback_, toneL_ = 0.0f, toneR_ = 0.0f;
};

}  // namespace ravu::soundgen
