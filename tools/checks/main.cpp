// ravu-checks: the whole game played on the headless host, with the record checked after
// every step.
//
//   ravu-checks play [--level N] [--report DIR] [--read-flushes-every N]
//       the scripted player from a new game to level N (50: also the ending); with --report
//       the balance report goes into DIR.
//   ravu-checks monkey [--seed S] [--frames N] [--read-flushes-every N]
//       the seeded monkey for N display frames (the seed is printed first; a random one when
//       none is given).
//
// Exit status 0 when every check held, 1 with the faults listed, 2 on bad arguments.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tools/checks/GameRig.h"
#include "tools/checks/Monkey.h"
#include "tools/checks/Player.h"
#include "tools/checks/Report.h"

namespace {

// Returns the exit status for bad arguments, so that main can print the help and leave in one
// statement.
int usage() {
    std::fprintf(stderr,
                 "usage: ravu-checks play [--level N] [--report DIR] [--read-flushes-every N]\n"
                 "       ravu-checks monkey [--seed S] [--frames N] [--read-flushes-every N]\n");
    return 2;
}

// Accepts the text only when all of it is a number: "12x" stops at the x, and an empty text leaves
// `end` at its start, so both give false. `out` is overwritten even then, so callers must look at
// the result first.
bool number(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

// Linux gives ru_maxrss in KiB, so 2048 comes out as 2.0.
double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Prints each fault on its own line and gives the exit status that goes with the list: 0 when it
// is empty, otherwise 1.
int listFaults(const std::vector<std::string>& faults) {
    for (const std::string& f : faults) std::printf("FAULT %s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    long long level = 50, frames = 1'000'000, every = 1;
    // The mask clears the top bit, so a random seed is never negative and can be given back
    // through --seed, which refuses negative numbers.
    long long seed = static_cast<long long>(std::random_device{}() & 0x7fffffff);
    std::string report;
    for (int k = 2; k < argc; ++k) {
        const std::string opt = argv[k];
        // Every option takes a value, so a last word without one is an error, and so is a lone
        // --help. Options are not tied to a command: `play --seed 5` is accepted and the seed goes
        // unused.
        if (k + 1 >= argc) return usage();
        const char* v = argv[++k];
        bool ok = true;
        if (opt == "--level")
            ok = number(v, level) && level >= 1 && level <= 50;
        else if (opt == "--frames")
            ok = number(v, frames) && frames > 0;
        else if (opt == "--seed")
            ok = number(v, seed) && seed >= 0;
        else if (opt == "--read-flushes-every")
            ok = number(v, every) && every >= 1;
        else if (opt == "--report")
            report = v;
        else
            ok = false;
        if (!ok) return usage();
    }
    // A steady clock keeps the reported run time right even if the system time is changed during a
    // long run.
    const auto t0 = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    ravu::GameRig rig;
    if (command == "play") {
        ravu::Player::Options o;
        o.targetLevel = static_cast<int>(level);
        o.readFlushesEvery = static_cast<int>(every);
        ravu::Player player(rig, o);
        player.play();
        const ravu::PlayLog& log = player.log();
        // Either list may be empty, and back() on an empty vector is undefined, so 0 is printed
        // instead.
        std::printf(
            "level %d, day %d, %ld drops, %ld frames, play %.1f h, away %.1f h, "
            "%d absences, %d restarts, ending %s\n",
            log.levels.empty() ? 0 : log.levels.back().level,
            log.days.empty() ? 0 : log.days.back().day, log.drops, log.frames,
            log.playSeconds / 3600, log.awaySeconds / 3600, log.absences, log.restarts,
            log.endingSeen ? "seen" : "not seen");
        std::printf("%d record checks, %d flushes read back; %.0f s; peak memory %.1f MiB\n",
                    player.watch().checks(), player.watch().flushesRead(), seconds(), peakMiB());
        if (!report.empty()) {
            std::string error;
            if (!ravu::writeBalanceReport(log, report, &error)) {
                std::fprintf(stderr, "ravu-checks: %s\n", error.c_str());
                return 1;
            }
            std::printf("report in %s\n", report.c_str());
        }
        return listFaults(player.faults());
    }
    if (command == "monkey") {
        // Printed and flushed before the run starts, so that a crash or a hang still leaves the
        // seed needed to repeat it.
        std::printf("seed %lld\n", seed);
        std::fflush(stdout);
        ravu::Monkey::Options o;
        o.seed = static_cast<std::uint64_t>(seed);
        o.frames = static_cast<long>(frames);
        o.readFlushesEvery = static_cast<int>(every);
        o.reportEvery = 100'000;
        // Holds references to main's locals, which outlive the run. The flush makes progress show
        // at once when the output goes to a pipe or a file.
        o.report = [&](long done) {
            std::printf("  %ld frames, %.0f s\n", done, seconds());
            std::fflush(stdout);
        };
        ravu::Monkey monkey(rig, o);
        monkey.run();
        std::printf(
            "%ld frames, %ld actions, %d record checks, %d flushes read back; %.0f s; "
            "peak memory %.1f MiB\n",
            monkey.framesRun(), monkey.actionCount(), monkey.watch().checks(),
            monkey.watch().flushesRead(), seconds(), peakMiB());
        for (const auto& [what, n] : monkey.actions())
            std::printf("  %-18s %ld\n", what.c_str(), n);
        for (const auto& [where, n] : monkey.screens())
            std::printf("  seen %-40s %ld\n", where.c_str(), n);
        return listFaults(monkey.faults());
    }
    // An unknown command gets here only after its options have been parsed and the rig has been
    // built.
    return usage();
}
