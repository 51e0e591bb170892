// Every build renders all the sounds, so their cost is build time for everyone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/soundgen/SoundRenderer.h"
#include "tools/soundgen/SoundScript.h"

namespace {

using namespace ravu::soundgen;

// A file that cannot be opened gives the parser an empty text, with no error raised here.
SoundScript load(const std::string& name) {
    std::ifstream in(std::string(RAVU_SOUND_SOURCE_DIR) + "/" + name + ".sound");
    std::stringstream text;
    text << in.rdbuf();
    return parseSoundScript(text.str(), name);
}

void renderTrack(benchmark::State& state, const char* name) {
    // Reading and parsing stay outside the loop, so the measured time is that of the rendering.
    SoundScript script = load(name);
    size_t frames = 0;
    for (auto _ : state) {
        Pcm pcm = renderSound(script);
        frames = pcm.frames();
        // Gives the result a use, so the compiler cannot drop the rendering.
        benchmark::DoNotOptimize(pcm.left.data());
    }
    // Seconds of sound in one rendering, to set against the time taken; the cast keeps the
    // fraction, so half of kRate frames gives 0.5 and not 0.
    state.counters["audio_s"] = double(frames) / Pcm::kRate;
}
BENCHMARK_CAPTURE(renderTrack, KodaiSound, "KodaiSound")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderTrack, MemorySound, "MemorySound")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderTrack, Op1Sound, "Op1Sound")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderTrack, EndingSound, "EndingSound")->Unit(benchmark::kMillisecond);

void renderEffects(benchmark::State& state) {
    std::vector<SoundScript> scripts;
    for (const char* name : {"ClickSound", "UntouchSound", "OhSound", "DaySound", "ChimeSound",
                             "TalkSound", "ShoutSound", "E1Sound", "BuySound", "WriteSound",
                             "GaugeUpSound", "LevelUpSound", "FallSound", "KaihouSound"})
        scripts.push_back(load(name));
    // One iteration renders the whole set, so the time is the sum over the effects, not a mean.
    for (auto _ : state)
        for (const SoundScript& s : scripts) benchmark::DoNotOptimize(renderSound(s).left.data());
}
BENCHMARK(renderEffects)->Unit(benchmark::kMillisecond);

}  // namespace
