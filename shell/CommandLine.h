#pragma once
// The game's command line on the desktop: what a desktop program is expected to answer
// (--help, --version, an error for what it does not know) and the settings the game has
// anyway, given for one start: full screen, the data folder and the asset folder.
#include <optional>
#include <string>
#include <vector>

namespace ravu {

struct CommandLine {
    enum class Action { Play, Help, Version, Error };
    Action action = Action::Play;
    bool fullscreen = false;
    std::optional<std::string> dataDir;   // instead of the user's data home
    std::optional<std::string> assetDir;  // instead of RAVU_ASSET_DIR or the installed assets
    std::string error;                    // one line, for Action::Error

    // args: the arguments after the program's name.
    static CommandLine parse(const std::vector<std::string>& args);
    // The usage text, for --help and after an error.
    static std::string usage();
};

}  // namespace ravu
