// Start-up of the game as a player meets it, each run in a fresh process: from nothing to the
// first presented frame of the title screen, and the same for a bare SDL window that only
// clears and presents, so that the ratio holds on a noisy shared machine. Also the game's
// peak memory once the title has run for a while (every preloaded picture and sound settled).
//
// The goals hold under X with the software renderer:
//   xvfb-run -a -s "-screen 0 800x1000x24" env SDL_RENDER_DRIVER=software ravu-bench-startup
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "hosts/desktop/DesktopHost.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/app/Application.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Outcome {
    double firstFrameMs = -1;  // from the child's start to its first present
    double peakMiB = 0;        // the child's peak resident memory
};

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void bareWindow(Clock::time_point t0, double& firstFrameMs) {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                     960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    SDL_SetRenderDrawColor(r, 20, 20, 20, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    firstFrameMs = msSince(t0);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
}

void game(Clock::time_point t0, double& firstFrameMs) {
    char tmpl[] = "/tmp/ravu-bench-XXXXXX";
    const char* data = mkdtemp(tmpl);
    if (!data) return;
    setenv("XDG_DATA_HOME", data, 1);
    {
        rt::DesktopHost host("Ravun");
        const std::string folder = rt::PosixFolder::defaultPath();
        if (auto files = rt::PosixFolder::create(folder)) {
            host.app().ports().files = files;
            host.app().ports().stores = std::make_shared<rt::SqliteStores>(folder);
            ravu::MyFileObject::useStorage(files, host.app().ports().stores);
        }
        auto main = std::make_unique<ravu::Main>(host.app());
        host.step();  // the first pass draws the title
        firstFrameMs = msSince(t0);
        // Two seconds at the title: the opening's cover lifts and everything behind it settles.
        const auto end = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < end && host.step()) SDL_Delay(5);
        main.reset();
    }
    std::filesystem::remove_all(data);
}

// Runs one measurement in a child process, so each starts from nothing.
Outcome inChild(void (*run)(Clock::time_point, double&)) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        double ms = -1;
        run(t0, ms);
        if (write(pipeFd[1], &ms, sizeof ms) != sizeof ms) _exit(2);
        _exit(0);
    }
    close(pipeFd[1]);
    Outcome o;
    if (read(pipeFd[0], &o.firstFrameMs, sizeof o.firstFrameMs) != sizeof o.firstFrameMs)
        o.firstFrameMs = -1;
    close(pipeFd[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    o.peakMiB = double(ru.ru_maxrss) / 1024.0;
    return o;
}

void BM_StartupToTitle(benchmark::State& state) {
    double bare = 0, title = 0, peak = 0;
    for (auto _ : state) {
        const Outcome b = inChild(bareWindow);
        const Outcome g = inChild(game);
        if (b.firstFrameMs < 0 || g.firstFrameMs < 0) {
            state.SkipWithError("a child did not get to its first frame");
            return;
        }
        bare += b.firstFrameMs;
        title += g.firstFrameMs;
        peak = std::max(peak, g.peakMiB);
        state.SetIterationTime(g.firstFrameMs / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["bare_first_present_ms"] = bare / n;
    state.counters["title_first_frame_ms"] = title / n;
    state.counters["ratio"] = title / std::max(1e-9, bare);
    state.counters["peak_at_title_MiB"] = peak;
}
BENCHMARK(BM_StartupToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // The software renderer, as on a machine without a GPU; the sound device may be missing.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
