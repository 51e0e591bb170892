/*
 * Reads the arguments from left to right into one CommandLine and holds the usage text. Help,
 * version and the first error end the reading at once, so nothing after them is looked at; without
 * them the action stays Play. A setting given twice keeps its last value.
 */
#include "shell/CommandLine.h"

#include <string_view>

namespace ravu {

namespace {

// Starts from a fresh CommandLine, so settings read before the error are not in the result.
CommandLine failed(std::string message) {
    CommandLine c;
    c.action = CommandLine::Action::Error;
    c.error = std::move(message);
    return c;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            c.action = Action::Help;
            return c;
        }
        if (a == "--version") {
            c.action = Action::Version;
            return c;
        }
        if (a == "--fullscreen") {
            c.fullscreen = true;
            continue;
        }
        // A folder, as "--data-dir DIR" or "--data-dir=DIR".
        std::optional<std::string>* folder = nullptr;
        std::string_view name = a;
        // Only the first '=' splits: "--data-dir=/a=b" gives the name "--data-dir" and the folder
        // "/a=b".
        if (const auto eq = name.find('='); eq != std::string_view::npos) name = name.substr(0, eq);
        if (name == "--data-dir") folder = &c.dataDir;
        if (name == "--asset-dir") folder = &c.assetDir;
        if (!folder) {
            if (a.size() > 1 && a[0] == '-') return failed("unknown option " + a);
            return failed("unexpected argument " + a);
        }
        std::string value;
        // name is shorter than a only when an '=' was found, so "--data-dir=" yields an empty
        // value and does not take the next argument.
        if (name.size() < a.size()) {
            value = a.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        // Also reached by "--data-dir" as the last argument, which leaves value empty.
        if (value.empty()) return failed(std::string(name) + " needs a folder");
        *folder = value;
    }
    return c;
}

std::string CommandLine::usage() {
    return "Usage: ravun [OPTION]...\n"
           "Look after a band of stone-age people and drop modern items on them.\n"
           "\n"
           "  --fullscreen       start in full screen (F11 or Alt+Enter switches while playing)\n"
           "  --data-dir FOLDER  keep the saved game in FOLDER (made if need be, and readable\n"
           "                     by you alone) instead of $XDG_DATA_HOME/ravu\n"
           "                     (~/.local/share/ravu without XDG_DATA_HOME)\n"
           "  --asset-dir FOLDER read the game's assets from FOLDER instead of RAVU_ASSET_DIR\n"
           "                     or the installed ones\n"
           "  -h, --help         show this help and exit\n"
           "      --version      show the version and exit\n";
}

}  // namespace ravu
