#pragma once

#include <string>

#include "tools/soundgen/Pcm.h"

namespace ravu::soundgen {

// Writes 16-bit stereo PCM; false with a reason in `error` when the file cannot be written.
bool writeWav(const Pcm& pcm, const std::string& path, std::string& error);

// Reads back what writeWav wrote (16-bit PCM, one or two channels); false when it is not that.
bool readWav(const std::string& path, Pcm& pcm, std::string& error);

}  // namespace ravu::soundgen
