/*
 * Runs the built tool as a child process and compares what its tables command prints with a Tables
 * object made here. A helper passes the command line to the shell and returns the exit status with
 * the captured standard output, which the tests then parse as JSON. The statuses expected are 0
 * for success, 1 for a failed write and 2 for a bad command line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "data/Tables.h"

namespace ravu {
namespace {

struct ToolRun {
    // Stays -1 when the tool could not be started or did not exit by itself, so it matches none of
    // the statuses expected below.
    int status = -1;
    std::string out;
};

ToolRun runTool(const std::string& args) {
    ToolRun run;
    // The tool's path is quoted against spaces, but the arguments are left to the shell on
    // purpose: it splits them into words and carries out redirections such as >/dev/full.
    const std::string command = std::string("'") + RAVU_TOOL + "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buf[4096];
    // Reads to the end before closing the pipe. Otherwise a tool with more output than the pipe
    // holds would have its writes cut short.
    for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        run.out.append(buf, got);
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code. A tool ended by a signal counts as -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(TablesCommand, PrintsEveryTableUnderItsName) {
    const ToolRun run = runTool("tables");
    ASSERT_EQ(run.status, 0);
    const auto json = nlohmann::json::parse(run.out);
    std::set<std::string> names;
    for (const auto& [name, value] : json.items()) names.insert(name);
    std::set<std::string> expected{"allItemCostArray",     "allItemExpArray", "levelUpTableArray",
                                   "MoneySpeedArray",      "fldLvArray",      "allFieldHumanArray",
                                   "allFieldInstanceArray"};
    for (const char* genre : {"food", "goods", "mecha", "book"}) {
        for (const char* list :
             {"NameArray", "CostArray", "ExpArray", "throwTxtArray", "MasterArray"})
            expected.insert(std::string(genre) + list);
    }
    // Comparing whole sets catches an extra table as well as a missing one: 7 shared names and 4 x
    // 5 genre names, 27 in total.
    EXPECT_EQ(names, expected);

    const Tables t;
    EXPECT_EQ(json["allItemCostArray"][48].get<PriceRow>(), t.allItemCostArray[48]);
    EXPECT_EQ(json["bookCostArray"][12], json["allItemCostArray"][48]);
    EXPECT_EQ(json["allItemExpArray"].get<std::vector<std::int32_t>>(), t.allItemExpArray);
    EXPECT_EQ(json["fldLvArray"].get<std::vector<FieldRow>>(), t.fldLvArray);
    EXPECT_EQ(json["allFieldInstanceArray"].get<std::vector<std::vector<FieldRow>>>(),
              t.allFieldInstanceArray);
    EXPECT_EQ(json["foodNameArray"][1], "バナナ");
    EXPECT_EQ(json["foodthrowTxtArray"][1][1], t.getFoodTalkString(1, 1));
    EXPECT_EQ(json["bookMasterArray"], json["bookthrowTxtArray"]);
}

TEST(TablesCommand, PrintsOneNamedTable) {
    const ToolRun run = runTool("tables MoneySpeedArray");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(nlohmann::json::parse(run.out).get<std::vector<std::int32_t>>(),
              Tables().MoneySpeedArray);
}

TEST(TablesCommand, RefusesUnknownNamesAndExtraWords) {
    // The first name differs from a real table only in the case of its first letter. The second
    // names a real table but adds a word, and even then nothing may be printed.
    for (const char* args : {"tables moneySpeedArray", "tables fldLvArray extra"}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

TEST(TablesCommand, AWriteThatFailsIsNoSuccess) {
    // Opening the device succeeds where it exists, while writing to it fails for lack of space.
    // This probe writes nothing and only decides whether the test can run.
    if (std::FILE* full = std::fopen("/dev/full", "w")) {
        std::fclose(full);
    } else {
        GTEST_SKIP() << "no full device to write to";
    }
    // A single table is small enough to sit in the output buffer until the process ends.
    for (const char* args : {"tables MoneySpeedArray >/dev/full", "tables >/dev/full"})
        EXPECT_EQ(runTool(args).status, 1) << args;
}

}  // namespace
}  // namespace ravu
