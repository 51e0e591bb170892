// The memory of the whole game with its ads: the game's own process and every web process it
// started (proportional set size, so shared pages count once), in the field with the footer
// banner and the interstitial pages loaded and on screen. The game talks to the stand-in
// server, so configure with -DRAVU_DOMAIN=127.0.0.1:8642 and run under an X display:
//   xvfb-run -a bin/bench_game_memory
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "RavuSettings.h"
#include "ads/AdDirector.h"
#include "ads/InterAdMC.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/app/Application.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"
#include "shell/Main.h"
#include "tools/devserver/DevServer.h"

namespace {

// The proportional set size of one process in KiB, 0 when it cannot be read.
long pssKiB(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "Pss:") {
            in >> value;
            return value;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

int parentOf(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 2));
    char state;
    int ppid = 0;
    rest >> state >> ppid;
    return ppid;
}

// Every process below this one (the web and network processes and their sandbox helpers).
std::set<int> descendants() {
    std::set<int> found{::getpid()};
    bool grew = true;
    while (grew) {
        grew = false;
        DIR* dir = ::opendir("/proc");
        if (!dir) break;
        while (dirent* e = ::readdir(dir)) {
            const int pid = std::atoi(e->d_name);
            if (pid <= 0 || found.count(pid)) continue;
            if (found.count(parentOf(pid))) grew = found.insert(pid).second || grew;
        }
        ::closedir(dir);
    }
    found.erase(::getpid());
    return found;
}

void BM_GameMemoryInTheFieldWithAds(benchmark::State& state) {
    const std::string domain = ravu::settings::kDomain;
    const std::string prefix = "127.0.0.1:";
    if (domain.rfind(prefix, 0) != 0 || !std::getenv("DISPLAY")) {
        state.SkipWithError("needs -DRAVU_DOMAIN=127.0.0.1:PORT and an X display");
        return;
    }
    ravu::DevServer server;
    if (server.start(std::atoi(domain.c_str() + prefix.size())) < 0) {
        state.SkipWithError("the stand-in server could not start");
        return;
    }
    const auto home =
        std::filesystem::temp_directory_path() / ("ravu-bench-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    long own = 0, web = 0;
    int webProcesses = 0;
    bool ready = false;
    for (auto _ : state) {
        rt::DesktopHost host("Ravun memory bench");
        auto files = rt::PosixFolder::create(rt::PosixFolder::defaultPath());
        auto stores = std::make_shared<rt::SqliteStores>(rt::PosixFolder::defaultPath());
        host.app().ports().files = files;
        host.app().ports().stores = stores;
        ravu::MyFileObject::useStorage(files, stores);
        std::unique_ptr<ravu::Main> game;
        std::vector<rt::Subscription> steps;
        host.run([&] {
            game = std::make_unique<ravu::Main>(host.app());
            ravu::Main& m = *game;
            rt::Application& app = host.app();
            // The field, its footer, then the interstitial over it once its page is there.
            steps.push_back(app.timeout(2000, [&m] { m.toRavun(); }));
            steps.push_back(app.timeout(4000, [&m] { m.banners.ad_fotter._start(); }));
            steps.push_back(app.timeout(8000, [&m, &ready] {
                ready = m.banners.ad_fotter.shown() && m.ads->interAdMC->_start();
            }));
            steps.push_back(app.timeout(12000, [&] {
                own = pssKiB(::getpid());
                for (int pid : descendants()) {
                    const long kib = pssKiB(pid);
                    if (kib > 0) ++webProcesses;
                    web += kib;
                }
                app.exit(0);
            }));
        });
        steps.clear();
        game.reset();
        ravu::MyFileObject::useStorage(nullptr, nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    if (!ready) state.SkipWithError("the footer or the interstitial had no page");
    state.counters["game_MiB"] = own / 1024.0;
    state.counters["web_MiB"] = web / 1024.0;
    state.counters["total_MiB"] = (own + web) / 1024.0;
    state.counters["web_processes"] = webProcesses;
}
BENCHMARK(BM_GameMemoryInTheFieldWithAds)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
