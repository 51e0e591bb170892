#pragma once

#include "tools/soundgen/Pcm.h"

namespace ravu::soundgen {

// A look-ahead peak limiter: drives a mix `driveDb` louder and turns down just the peaks that
// would pass full scale, easing in over the look-ahead and out over the release, so a drum-led
// track can sit as loud as a gentle one without audible pumping. With `periodic` the sound is
// taken as repeating, so the gain at the first frame follows on from the last.
class Limiter {
  public:
    explicit Limiter(double driveDb, double lookSeconds = 0.005, double releaseSeconds = 0.12);
    void apply(Pcm& pcm, bool periodic) const;

  private:
    double drive_, look_, release_;
};

}  // namespace ravu::soundgen
