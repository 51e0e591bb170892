/*
 * Feeds the mono input into the left line and passes each line's delayed, low-passed output into
 * the other, so the first repeat comes back on the left after delayFrames calls.
 */
#include "tools/soundgen/Echo.h"

namespace ravu::soundgen {

Echo::Echo(size_t delayFrames, double feedback)
    : left_(delayFrames < 1 ? 1 : delayFrames, 0.0f),
      right_(delayFrames < 1 ? 1 : delayFrames, 0.0f),
      feedback_(static_cast<float>(feedback)) {}

void Echo::process(float in, float& outL, float& outR) {
    float l = left_[pos_], r = right_[pos_];
    toneL_ += 0.35f * (l - toneL_);
    toneR_ += 0.35f * (r - toneR_);
    left_[pos_] = in + toneR_ * feedback_;
    right_[pos_] = toneL_ * feedback_;
    if (++pos_ == left_.size()) pos_ = 0;
    outL = l;
    outR = r;
}

}  // namespace ravu::soundgen
