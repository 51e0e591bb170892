#pragma once
// ravu-tool's subcommands. Each area registers its own from a file of this folder:
//
//   static ravu::tool::Registration reg{"save", "dump|export|import ...", &saveCommand};
//
// A command gets the words after its name and the options every command shares,
// and returns the process's exit status (2 for bad input, with a one-line error on stderr).
#include <string>
#include <vector>

namespace ravu::tool {

struct Options {
    std::string dir;  // --dir: the private folder; empty means the game's own
};

using CommandFn = int (*)(const std::vector<std::string>& args, const Options& opts);

struct Registration {
    Registration(const char* name, const char* usage, CommandFn fn);
};

}  // namespace ravu::tool
