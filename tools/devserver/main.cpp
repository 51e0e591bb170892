// ravu-devserver: a stand-in of the maker's servers on 127.0.0.1, for playing the desktop
// game with ads and for trying its faults.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/devserver/DevServer.h"

namespace {

// Written by the signal handlers and read by main, for which the language guarantees only this
// type or a lock-free atomic.
volatile sig_atomic_t quit = 0;

void usage() {
    std::fprintf(stderr,
                 "usage: ravu-devserver [--port N] [--fault MODE[@/path/prefix]]...\n"
                 "  MODE: slow:MS 404 ja-ng not-title no-title garbage huge hang 500 none\n"
                 "  While it runs: GET /_fault?set=MODE[@prefix] or /_fault?clear=1\n");
}

}  // namespace

int main(int argc, char** argv) {
    ravu::DevServer server;
    int port = 8642;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long p = std::strtol(argv[++i], &end, 10);
            // "80x" leaves `end` on the x and is refused. So is 0, which start() would take as a
            // request for a free port.
            if (*end || p < 1 || p > 65535) {
                usage();
                return 2;
            }
            port = int(p);
        } else if (arg == "--fault" && i + 1 < argc) {
            const auto rule = ravu::DevServer::parseFault(argv[++i]);
            if (!rule) {
                std::fprintf(stderr, "ravu-devserver: unknown fault '%s'\n", argv[i]);
                usage();
                return 2;
            }
            // For a repeated prefix the last --fault wins.
            server.setFault(*rule);
        } else {
            usage();
            // An option whose value is missing ends up here as well.
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    // Set before start(), so that the first request is printed too. The flush shows each line at
    // once even through a pipe.
    server.setLog([](const std::string& request) {
        std::printf("GET %s\n", request.c_str());
        std::fflush(stdout);
    });
    if (server.start(port) < 0) {
        std::fprintf(stderr, "ravu-devserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("ravu-devserver on http://%s (Ctrl+C ends it)\n", server.host().c_str());
    std::fflush(stdout);
    // The handlers only set the flag, because stop() joins a thread and that must not happen
    // inside a signal handler. The signal also wakes pause().
    signal(SIGINT, [](int) { quit = 1; });
    signal(SIGTERM, [](int) { quit = 1; });
    while (!quit) pause();
    server.stop();
    return 0;
}
