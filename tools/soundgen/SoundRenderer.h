#pragma once

#include "tools/soundgen/Pcm.h"
#include "tools/soundgen/SoundScript.h"

namespace ravu::soundgen {

// Music comes out exactly as long as its bars and seamless when repeated: whatever rings past
// the last bar (release tails, the room, the echoes) sounds over the first bars again, as it
// would on the second time round. A piece that plays once is cut at its last bar instead. Effects
// end when their longest layer has died away. Both are normalised to the script's peak level.
Pcm renderSound(const SoundScript& script);

}  // namespace ravu::soundgen
