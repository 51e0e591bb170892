// soundgen <source> <out.wav>: renders one sound source of assets/sound into a WAV file.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/soundgen/SoundRenderer.h"
#include "tools/soundgen/SoundScript.h"
#include "tools/soundgen/WavFile.h"

// Reads the whole source, parses it, renders it and writes the result, stopping at the first
// failure with its reason on stderr. The exit code is 2 for a wrong argument count, 1 for a failed
// step and 0 on success.
int main(int argc, char** argv) {
    using namespace ravu::soundgen;
    if (argc != 3) {
        std::cerr << "usage: soundgen <source> <out.wav>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "soundgen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    // An empty source sets failbit on text only, and str() still returns an empty string.
    text << in.rdbuf();
    try {
        SoundScript script = parseSoundScript(text.str(), argv[1]);
        Pcm pcm = renderSound(script);
        std::string error;
        if (!writeWav(pcm, argv[2], error)) {
            std::cerr << "soundgen: " << error << "\n";
            return 1;
        }
    } catch (const SoundScriptError& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
