#include <benchmark/benchmark.h>

#include <string>

#include "hosts/headless/HeadlessHost.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Text.h"

namespace {

constexpr int kClips = 20;
constexpr int kTrackedChildren = 4;
constexpr int kNodes = 500;

// A walk cycle: each child bobs up and down on a 24-frame loop with tweened keyframes.
std::shared_ptr<const rt::Timeline> walkTimeline() {
    std::vector<rt::Track> tracks;
    for (int c = 0; c < kTrackedChildren; ++c) {
        rt::Track t{"part" + std::to_string(c), {}};
        t.keys.push_back({1, {true, 0, 0}, true});
        t.keys.push_back({12, {true, 5, 10}, true});
        t.keys.push_back({24, {true, 0, 0}, false});
        tracks.push_back(std::move(t));
    }
    return std::make_shared<rt::Timeline>(24, std::move(tracks));
}

// A field-like tree: scenery groups of rectangles, members as clips with animated parts,
// a status text set every frame, and a handful of enter-frame handlers.
int buildTree(rt::HeadlessHost& host) {
    int nodes = 0;
    auto count = [&nodes](auto n) {
        ++nodes;
        return n;
    };
    auto scene = host.root().addChild(count(std::make_shared<rt::Node>("scene")));
    auto map = scene->addChild(count(std::make_shared<rt::Node>("map")));
    const auto timeline = walkTimeline();
    for (int i = 0; i < kClips; ++i) {
        auto member = map->addChild(count(std::make_shared<rt::Clip>(timeline, "member")));
        member->x = i * 30;
        for (int c = 0; c < kTrackedChildren; ++c)
            member->addChild(
                count(std::make_shared<rt::Rect>(10, 10, 0x804020, 1, "part" + std::to_string(c))));
        member->applyTimeline();
        member->addFrameScript(24, [] {});
    }
    auto money = scene->addChild(
        count(std::make_shared<rt::Text>("1,234", rt::TextStyle{}, 200, 30, "money")));
    std::shared_ptr<rt::Node> group;
    while (nodes < kNodes) {
        if (!group || group->numChildren() == 9)
            group = map->addChild(count(std::make_shared<rt::Node>("scenery")));
        if (nodes < kNodes) group->addChild(count(std::make_shared<rt::Rect>(20, 20)));
    }
    for (int i = 0; i < 4; ++i)
        host.stage().addEnterFrameListener([money] { money->setText("1,234"); });
    return nodes;
}

void BM_FrameStep500Nodes20Clips(benchmark::State& state) {
    rt::HeadlessHost host;
    const int nodes = buildTree(host);
    host.stepFrames(2);
    for (auto _ : state) {
        host.stepFrames(1);
    }
    state.counters["nodes"] = nodes;
    state.counters["clips"] = kClips;
}
BENCHMARK(BM_FrameStep500Nodes20Clips)->Unit(benchmark::kMicrosecond);

// The stage's own part of the step, without the host's clock and timer handling.
void BM_StageFrameStepOnly(benchmark::State& state) {
    rt::HeadlessHost host;
    buildTree(host);
    for (auto _ : state) host.stage().frameStep();
}
BENCHMARK(BM_StageFrameStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
