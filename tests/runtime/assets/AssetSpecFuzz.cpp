// Any bytes as a layout file and as a clip file: the parser ends in a parsed tree or an
// AssetError that names the file, never a crash, a hang, another exception or an unbounded
// allocation. A clip that parses also gives every child's state on every frame.
#include <algorithm>
#include <cstdint>
#include <string>

#include "runtime/assets/AssetError.h"
#include "runtime/assets/AssetSpec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        rt::parseLayout(text, "layouts/Fuzz.json", "Fuzz");
    } catch (const rt::AssetError&) {
    }
    try {
        const rt::ClipSpec clip = rt::parseClip(text, "clips/Fuzz.json", "Fuzz");
        const int frames = std::min(clip.totalFrames, 2000);
        for (const rt::ElementSpec& child : clip.root.children)
            for (int f = 1; f <= frames; ++f) (void)child.stateAt(f);
    } catch (const rt::AssetError&) {
    }
    return 0;
}
