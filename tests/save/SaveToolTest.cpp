// The maintainer's save and amf commands, run as the maintainer runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TempFolder.h"
#include "save/Amf3.h"

namespace {

struct ToolRun {
    // Stays -1 when the tool did not exit by itself, for instance when a signal ended it, so it
    // matches none of the expected statuses.
    int status = -1;
    std::string out, err;
};

class SaveTool : public ::testing::Test {
  protected:
    // Standard output is kept in r.out, unless it is sent to `outPath` instead.
    ToolRun tool(const std::string& args, const std::string& outPath = "") {
        // Captured output goes to the work folder, so a run adds nothing of the test's own to the
        // save folder being checked.
        const std::string out = outPath.empty() ? work.file("out") : outPath;
        // The shell splits args into words, so one string can carry a command with its parameters.
        // The --dir option always comes first.
        const std::string cmd = std::string(RAVU_TOOL) + " --dir " + save.path() + " " + args +
                                " >" + out + " 2>" + work.file("err");
        ToolRun r;
        int raw = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code. On Linux, exit code 2 arrives as 512,
        // and WEXITSTATUS turns it back into 2; that is valid only if WIFEXITED holds.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // With an outPath the output went elsewhere, so r.out stays empty instead of showing an
        // earlier run's text.
        if (outPath.empty()) r.out = text("out");
        r.err = text("err");
        return r;
    }
    std::string text(const std::string& name) {
        auto b = work.read(name);
        return std::string(b.begin(), b.end());
    }
    std::string put(const std::string& name, const std::string& content) {
        // The unnamed stream is closed at the end of this statement, so the content is written out
        // before a command gets the path.
        std::ofstream(work.file(name)) << content;
        return work.file(name);
    }
    ravu::Record prim() {
        ravu::Record r;
        bool empty;
        // Decodes the file itself and not the tool's output, so an import is checked without
        // relying on dump.
        ravu::Amf3::decodeRecord(save.read("ravu_prim"), r, empty);
        return r;
    }

    // save is the folder the tool works on; work holds the inputs, the captured output and
    // exported files.
    TempFolder save, work;
};

}  // namespace

TEST_F(SaveTool, ImportWritesBothCopiesAndDumpShowsThem) {
    // Covers a whole number, a fraction, arrays, an empty text, a text beyond ASCII and a null.
    const std::string rec = put("rec.json", R"({"growLv": 7, "money": 12.5,
        "FoodKaihouArray": [0, 1, 3], "usedHistoryArray": ["", "土器"], "pushYes": null})");
    ToolRun r = tool("save import " + rec);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(prim().intOf(ravu::keys::growLv), 7);
    EXPECT_EQ(prim().get(ravu::keys::usedHistoryArray).at(1).text(), "土器");

    // The secondary is the newer one now, and a dump takes it.
    r = tool("save dump");
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["status"], "READ_SUCCESS");
    EXPECT_FALSE(dump["repairsLeftUndone"]);
    EXPECT_EQ(dump["record"]["growLv"], 7);
    // The comparison above would also accept 7.0, since the JSON library compares numbers by
    // value. This check makes sure the integer stayed an integer.
    EXPECT_TRUE(dump["record"]["growLv"].is_number_integer());
    EXPECT_EQ(dump["record"]["money"], 12.5);
    EXPECT_EQ(dump["record"]["FoodKaihouArray"], nlohmann::json::parse("[0, 1, 3]"));
    EXPECT_EQ(dump["record"]["savelastIterator"], 3);
    // A key imported as null does not show up in the dump.
    EXPECT_FALSE(dump["record"].contains("pushYes"));

    // The export holds the bare record, without the status and repair fields that dump puts around
    // it.
    r = tool("save export " + work.file("back.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(text("back.json")), dump["record"]);
}

TEST_F(SaveTool, LookingChangesNothing) {
    ASSERT_EQ(tool("save import " + put("rec.json", R"({"growLv": 2})")).status, 0);
    // Empties the primary but leaves the file in place, so the dump has only the secondary to read
    // from.
    save.write("ravu_prim", {});
    ToolRun r = tool("save dump");
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["status"], "READ_SECO_ONLY");
    EXPECT_TRUE(dump["repairsLeftUndone"]) << "the game would write the primary back";
    // The dump reported the repair as left undone, and the file on disk must bear that out.
    EXPECT_TRUE(save.read("ravu_prim").empty());

    // This --dir follows the one that tool() has already put in front. The missing folder has to
    // give status 2 and must not be created by the attempt.
    EXPECT_EQ(tool("--dir " + work.file("nowhere") + " save dump").status, 2);
    EXPECT_FALSE(work.exists("nowhere"));
}

TEST_F(SaveTool, BadInputIsOneLineAndStatusTwoAndTouchesNothing) {
    ASSERT_EQ(tool("save import " + put("rec.json", R"({"growLv": 2})")).status, 0);
    const auto before = save.read("ravu_prim");
    // "@" stands for a file holding `content`.
    struct Case {
        // A row with null content is run as it stands. A row with content must have an "@" in
        // args, because replace() throws when find() finds nothing.
        const char* args;
        const char* content;
    } cases[] = {
        {"save import missing.json", nullptr},
        {"save import @", "not json"},
        {"save import @", "[1, 2]"},
        {"save import @", R"({"growLv": true})"},
        {"save import @", R"({"a": [1, {"b": 2}]})"},
        {"save import @", R"({"": 1})"},
        {"save", nullptr},
        {"save export", nullptr},
        {"save frobnicate", nullptr},
        {"amf decode @", "\x0a\x0b"},
        {"amf decode missing.amf", nullptr},
        {"amf encode @ out.amf", R"({"$bytes": "zz"})"},
        {"amf encode @ out.amf", R"({"$class": "P", "$dynamic": false, "$members": {"x": 1}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string args = c.args;
        // For the row "amf decode @", two bytes go into the file "bad" and the command becomes
        // "amf decode" with that file's path. The content is taken as a C string, so it ends at
        // its first zero byte.
        if (c.content) args.replace(args.find('@'), 1, put("bad", c.content));
        ToolRun r = tool(args);
        EXPECT_EQ(r.status, 2);
        // Counts line ends, so an empty message fails just as a message of several lines does.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Compared after each case, so the one that touched the primary is named by the trace.
        EXPECT_EQ(save.read("ravu_prim"), before);
    }
}

TEST_F(SaveTool, AWriteThatFailsIsNoSuccess) {
    // Opening /dev/full works on Linux, but writes to it fail for lack of space. It is opened here
    // only to find out whether the system has it.
    if (std::FILE* full = std::fopen("/dev/full", "w")) {
        std::fclose(full);
    } else {
        GTEST_SKIP() << "no full device to write to";
    }
    // A valid AMF integer, 1, so that the decode run can fail only when it writes its result.
    work.write("v.amf", {0x04, 0x01});
    for (const std::string& args : {std::string("save dump"), "amf decode " + work.file("v.amf")}) {
        // Status 1 keeps a failed write apart from bad input, which gives 2.
        EXPECT_EQ(tool(args, "/dev/full").status, 1) << args;
    }
}

TEST_F(SaveTool, AmfKeepsIntegersAndDoublesApart) {
    // Written without spaces and with its keys in a fixed order, because the round trip is
    // compared as text: dump() adds no spaces and ordered_json keeps the order.
    const std::string json =
        R"({"i":1,"d":1.0,"big":268435456,"neg":-1,"s":"日目","a":[true,null,{"$undefined":true}],)"
        R"("t":{"$date":1766440000123.0},"b":{"$bytes":"00ff"},)"
        R"("m":{"$array":[1],"$assoc":{"k":2}},)"
        R"("p":{"$class":"Pt","$sealed":["x"],"$dynamic":false,"$members":{"x":3}}})";
    ToolRun r = tool("amf encode " + put("v.json", json) + " " + work.file("v.amf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto bytes = work.read("v.amf");
    // The comparison below needs seven bytes. The first three are the object marker 0x0A, the
    // traits 0x0B and the empty class name 0x01. Then comes the key: 0x03 is length 1 shifted left
    // with the low bit set, followed by "i". The value is the integer marker 0x04 and 0x01.
    ASSERT_GE(bytes.size(), 7u);
    // "i" is an AMF integer, "d" a double.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 3, bytes.begin() + 7),
              (std::vector<std::uint8_t>{0x03, 'i', 0x04, 0x01}));
    r = tool("amf decode " + work.file("v.amf"));
    ASSERT_EQ(r.status, 0) << r.err;
    // A whole number beyond 29 bits has no AMF 3 integer form and comes back a double.
    std::string expected = json;
    // 268435456 is 2 to the power of 28, one more than the largest signed 29-bit integer,
    // 268435455. Only this number changes its form; the 9 is its count of digits.
    expected.replace(expected.find("268435456"), 9, "268435456.0");
    EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(), expected);

    // Texts that are not UTF-8 still show.
    work.write("bad.amf", {0x06, 0x05, 0xFF, 'a'});
    // The bytes are the string marker 0x06, then 0x05 for two bytes of text (2 shifted left, low
    // bit set), then 0xFF and "a". 0xFF cannot occur in UTF-8 and is shown as U+FFFD, while the
    // "a" is kept.
    r = tool("amf decode " + work.file("bad.amf"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out), "\uFFFDa");
}
