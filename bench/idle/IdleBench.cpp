// What the game costs while it is left open with nothing happening: the share of one core
// (user and system time of the game's process, its web processes aside) over a stretch of
// wall time in each state, each run in a fresh process, beside three bare SDL windows built
// here and run on the same display: a full 640 x 960 present at 24 frames a second through
// SDL's default (GL-backed) window framebuffer, the same through the window system's shared
// memory, and one that wakes at 24 frames a second but presents only on change (never).
// `ratio_to_xshm` is the state's share over the shared-memory window's. The reaction pop-up
// plays its little scene while it is up; the shop (the food menu over the field) is a pop-up
// with nothing moving on it. Last, the title with the game in the background (the window
// lost the focus).
//
// Under X with the software renderer, as on a machine without a GPU:
//   xvfb-run -a -s "-screen 0 800x1000x24" env SDL_RENDER_DRIVER=software bin/bench_idle
// RAVU_IDLE_SECONDS sets the stretch measured (default 30).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Tables.h"
#include "field_scene/RavunScene.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/sdl/SdlWindow.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "modern_scene/ModernScene.h"
#include "runtime/app/Application.h"
#include "runtime/display/Stage.h"
#include "save/MyFileObject.h"
#include "save/Record.h"
#include "shell/Main.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds() {
    const char* s = std::getenv("RAVU_IDLE_SECONDS");
    const double v = s ? std::atof(s) : 30;
    return v > 0 ? v : 30;
}

double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The share of a core that `tick` (called until the time is up) costs.
double measure(const std::function<void()>& tick) {
    const double c0 = cpuSeconds();
    const auto t0 = Clock::now();
    const auto end = t0 + std::chrono::duration<double>(seconds());
    while (Clock::now() < end) tick();
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return 100 * (cpuSeconds() - c0) / wall;
}

enum class Bare { FullPresent, FullPresentXShm, OnChange };

double bareWindow(Bare kind) {
    if (kind != Bare::FullPresent) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                     960, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 640, 960);
    std::vector<Uint32> px(640 * 960);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xff000000u | Uint32(i * 2654435761u);
    SDL_UpdateTexture(t, nullptr, px.data(), 640 * 4);
    auto present = [&] {
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    };
    present();
    auto next = Clock::now();
    const double share = measure([&] {
        SDL_PumpEvents();
        if (kind != Bare::OnChange) present();
        next += std::chrono::microseconds(1'000'000 / 24);
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
        if (wait.count() > 0) SDL_Delay(Uint32(wait.count()));
    });
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return share;
}

enum class State { Title, FieldL1, FieldL50, Reaction, Shop, Modern, Background };

// The game in a real window, brought to a state by taps as a player would, then left alone.
class Game {
  public:
    explicit Game(State state) {
        char tmpl[] = "/tmp/ravu-bench-XXXXXX";
        if (const char* dir = mkdtemp(tmpl)) data_ = dir;
        setenv("XDG_DATA_HOME", data_.c_str(), 1);
        host_ = std::make_unique<rt::DesktopHost>("Ravun");
        const std::string folder = rt::PosixFolder::defaultPath();
        files_ = rt::PosixFolder::create(folder);
        host_->app().ports().files = files_;
        host_->app().ports().stores = std::make_shared<rt::SqliteStores>(folder);
        ravu::MyFileObject::useStorage(files_, host_->app().ports().stores);
        if (state != State::Title) store(state == State::FieldL50 ? 50 : 1);
        main_ = std::make_unique<ravu::Main>(host_->app());
        host_->step();
        waitFor([&] { return !shown("HomeScene.loading"); });
        if (state == State::Background) {
            // The window loses the focus: the game goes to the background.
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            e.window.windowID = SDL_GetWindowID(host_->window().window());
            SDL_PushEvent(&e);
        } else if (state != State::Title) {
            tap("HomeScene._touch");
            waitFor([&] { return main_->ravunScene && !shown("RavunScene.loading"); });
        }
        if (state == State::Shop) tap("RavunScene.food_btn");
        if (state == State::Reaction) {
            tap("RavunScene.food_btn");
            run(0.3);
            tap("RavunScene._multiArea.ItemMenu.icon1");
            run(0.3);
            tap("RavunScene._multiArea.ItemMenu.kounyu_pop.ok_btn");
            waitFor([&] {
                return main_->ravunScene->movieStartFlg == 2 &&
                       main_->ravunScene->reaction.moviePlayCnt > 25;
            });
        }
        if (state == State::Modern) {
            tap("RavunScene.period_btn");
            run(0.3);
            tap("RavunScene._multiArea.periodMenu._zukan");
            waitFor([&] { return main_->modernScene && !shown("ModernScene.loading"); });
        }
        run(3);  // everything settles: covers lift, pop-ups finish sliding in
    }
    ~Game() {
        main_.reset();
        host_.reset();
        std::filesystem::remove_all(data_);
    }
    double idle() {
        return measure([&] {
            host_->step();
            host_->waitForWork();
        });
    }

  private:
    void store(int level) {
        auto so = ravu::MyFileObject::getLocal("ravu");
        ravu::Record& r = so->data;
        r.set(ravu::keys::shokaiKidou, 2);
        r.set(ravu::keys::growLv, level);
        if (level == 50) {
            const ravu::Tables tables;
            r.set(ravu::keys::endingPlayFlg, 1);
            r[ravu::keys::fieldLvArray] = ravu::Value::array(10, 0);
            for (int f = 0; f <= 9; ++f)
                r[ravu::keys::fieldLvArray].at(f) = tables.fldLvArray.at(50)[f];
        }
        so->flush();
        ravu::MyFileObject::resetProcess();
        ravu::MyFileObject::useStorage(files_, host_->app().ports().stores);
    }
    bool shown(const std::string& path) {
        auto n = host_->app().root().find(path);
        for (const rt::Node* at = n.get(); at; at = at->parent())
            if (!at->visible) return false;
        return n != nullptr;
    }
    void tap(const std::string& path) {
        auto n = host_->app().root().find(path);
        if (!n) throw std::runtime_error("no " + path);
        const auto b = n->bounds(&host_->app().stage());
        if (!b) throw std::runtime_error("nothing to tap at " + path);
        const double x = b->x + b->w / 2, y = b->y + b->h / 2;
        host_->app().dispatchPointer(rt::EventType::Press, x, y);
        host_->app().dispatchPointer(rt::EventType::Release, x, y);
    }
    void run(double s) {
        const auto end = Clock::now() + std::chrono::duration<double>(s);
        while (Clock::now() < end && host_->step()) host_->waitForWork();
    }
    void waitFor(const std::function<bool()>& done) {
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (Clock::now() > end || !host_->step()) throw std::runtime_error("never got there");
            host_->waitForWork();
        }
    }

    std::string data_;
    std::shared_ptr<rt::PrivateFolder> files_;
    std::unique_ptr<rt::DesktopHost> host_;
    std::unique_ptr<ravu::Main> main_;
};

// Runs `run` in a child process; its share of a core, or -1 when it failed.
double inChild(const std::function<double()>& run) {
    int fd[2];
    if (pipe(fd) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        double share = -1;
        try {
            share = run();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_idle: %s\n", e.what());
        }
        if (write(fd[1], &share, sizeof share) != sizeof share) _exit(2);
        _exit(0);
    }
    close(fd[1]);
    double share = -1;
    if (read(fd[0], &share, sizeof share) != sizeof share) share = -1;
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return share;
}

double xshmShare = -1;

void report(benchmark::State& state, const std::function<double()>& run) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display");
        return;
    }
    double share = -1;
    for (auto _ : state) share = inChild(run);
    if (share < 0) {
        state.SkipWithError("the child did not finish");
        return;
    }
    state.counters["cpu_pct"] = share;
    if (xshmShare > 0) state.counters["ratio_to_xshm"] = share / xshmShare;
}

void BM_BareFullPresent(benchmark::State& state) {
    report(state, [] { return bareWindow(Bare::FullPresent); });
}
void BM_BareFullPresentXShm(benchmark::State& state) {
    report(state, [] { return bareWindow(Bare::FullPresentXShm); });
    if (state.counters.count("cpu_pct")) xshmShare = state.counters["cpu_pct"];
}
void BM_BarePresentOnChange(benchmark::State& state) {
    report(state, [] { return bareWindow(Bare::OnChange); });
}

#define RAVU_IDLE(name)                                         \
    void BM_##name(benchmark::State& state) {                   \
        report(state, [] { return Game(State::name).idle(); }); \
    }                                                           \
    BENCHMARK(BM_##name)->Iterations(1)->Unit(benchmark::kSecond)

BENCHMARK(BM_BareFullPresent)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BareFullPresentXShm)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BarePresentOnChange)->Iterations(1)->Unit(benchmark::kSecond);
RAVU_IDLE(Title);
RAVU_IDLE(FieldL1);
RAVU_IDLE(FieldL50);
RAVU_IDLE(Reaction);
RAVU_IDLE(Shop);
RAVU_IDLE(Modern);
RAVU_IDLE(Background);

}  // namespace

int main(int argc, char** argv) {
    // The software renderer, as on a machine without a GPU.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
