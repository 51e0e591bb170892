/*
 * Checks how CommandLine::parse turns a list of arguments, without the program name, into one
 * action together with optional folders, a fullscreen flag or an error text.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace ravu {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ReadsTheOptionsAndRefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string error;
    };
    // Options match as whole words, so --helpme is not --help. An empty value after the equals
    // sign counts as a missing folder, and --version decides the action even after --fullscreen.
    const Case cases[] = {
        {{}, Action::Play, ""},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--fullscreen", "--version"}, Action::Version, ""},
        {{"--helpme"}, Action::Error, "unknown option --helpme"},
        {{"-x"}, Action::Error, "unknown option -x"},
        {{"saves"}, Action::Error, "unexpected argument saves"},
        {{"--data-dir"}, Action::Error, "--data-dir needs a folder"},
        {{"--asset-dir="}, Action::Error, "--asset-dir needs a folder"},
        // Stops at the first fault: an option after it is not obeyed.
        {{"--bad", "--help"}, Action::Error, "unknown option --bad"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = CommandLine::parse(c.args);
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(cl.action, c.action) << shown;
        EXPECT_EQ(cl.error, c.error) << shown;
    }
}

TEST(CommandLine, FoldersComeAsTheNextArgumentOrAfterAnEqualsSign) {
    const CommandLine cl =
        CommandLine::parse({"--data-dir", "/d/saves", "--asset-dir=/a/b=c", "--fullscreen"});
    EXPECT_EQ(cl.action, Action::Play);
    EXPECT_EQ(cl.dataDir, "/d/saves");
    // The split is at the first equals sign, so a folder name may contain another.
    EXPECT_EQ(cl.assetDir, "/a/b=c");
    EXPECT_TRUE(cl.fullscreen);
    const CommandLine plain = CommandLine::parse({});
    // Without arguments the folders stay unset, which callers can test as a condition.
    EXPECT_FALSE(plain.dataDir || plain.assetDir || plain.fullscreen);
}

}  // namespace
}  // namespace ravu
