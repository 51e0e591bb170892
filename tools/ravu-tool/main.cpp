// ravu-tool: the maintainer's command line (saved record, AMF files, game tables).
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ToolCommand.h"

namespace ravu::tool {
namespace {

struct Entry {
    std::string usage;
    CommandFn fn;
};

std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> commands;
    return commands;
}

void printUsage() {
    std::fprintf(stderr, "usage: ravu-tool [--dir FOLDER] COMMAND ...\n");
    for (const auto& [name, e] : registry())
        std::fprintf(stderr, "  %s %s\n", name.c_str(), e.usage.c_str());
}

// A command is only done once what it printed reached the output: a full disk or a closed
// pipe must not pass for a dump.
int finish(int status) {
    std::cout.flush();
    const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (written || status != 0) return status;
    std::fprintf(stderr, "ravu-tool: could not write the output\n");
    return 1;
}

}  // namespace

Registration::Registration(const char* name, const char* usage, CommandFn fn) {
    registry()[name] = Entry{usage, fn};
}

}  // namespace ravu::tool

int main(int argc, char** argv) {
    using namespace ravu::tool;
    Options opts;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--dir") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ravu-tool: --dir needs a folder\n");
                return 2;
            }
            opts.dir = argv[++i];
        } else if (a.rfind("--dir=", 0) == 0) {
            opts.dir = a.substr(6);
        } else if (a == "-h" || a == "--help") {
            printUsage();
            return 0;
        } else {
            words.push_back(a);
        }
    }
    if (words.empty()) {
        printUsage();
        return 2;
    }
    auto it = registry().find(words.front());
    if (it == registry().end()) {
        std::fprintf(stderr, "ravu-tool: unknown command '%s'\n", words.front().c_str());
        printUsage();
        return 2;
    }
    words.erase(words.begin());
    return finish(it->second.fn(words, opts));
}
