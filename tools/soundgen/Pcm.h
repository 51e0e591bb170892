#pragma once

#include <cstddef>
#include <vector>

namespace ravu::soundgen {

// Rendered stereo sound at the rate the game mixes at.
struct Pcm {
    static constexpr int kRate = 44100;
    std::vector<float> left, right;
    bool loops = false;    // music: the last frame runs on into the frame at loopStart
    size_t loopStart = 0;  // where every repetition begins

    size_t frames() const { return left.size(); }
    void resize(size_t n) {
        left.assign(n, 0.0f);
        right.assign(n, 0.0f);
    }
};

}  // namespace ravu::soundgen
