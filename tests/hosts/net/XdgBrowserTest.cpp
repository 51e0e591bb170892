/*
 * Checks how web addresses are handed to an outside opener program, using a shell script in its
 * place. Each script gets its own temporary directory and appends what it was given to a file
 * there, which the test reads back. The opener runs as a separate process, so tests call reap()
 * after a successful open() and before reading what the script wrote. Exit codes also come to
 * light there.
 */
#include "hosts/net/XdgBrowser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace rt {
namespace {

namespace fs = std::filesystem;

// A stand-in for xdg-open that writes its arguments, one a line, then runs `more` and exits
// with `code`.
class FakeOpener {
  public:
    explicit FakeOpener(int code = 0, const std::string& more = "") {
        // The process id keeps test programs running side by side apart, the counter the openers
        // within one.
        dir_ = fs::temp_directory_path() /
               ("ravu-opener-" + std::to_string(getpid()) + "-" + std::to_string(++serial_));
        fs::create_directories(dir_);
        script_ = dir_ / "opener";
        // The stream is a temporary, so the script is written out and closed when this statement
        // ends, before anything runs it.
        std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                               << (dir_ / "args").string() << "'\n"
                               << more << "\nexit " << code << "\n";
        fs::permissions(script_, fs::perms::owner_all);
    }
    ~FakeOpener() { fs::remove_all(dir_); }
    std::string path() const { return script_.string(); }
    // Empty when the opener never ran, as the file is then missing.
    std::string args() const {
        std::ifstream in(dir_ / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    static inline int serial_ = 0;
    fs::path dir_, script_;
};

// Polls until every opener started has ended; returns how many failed. The deadline is
// generous: on a loaded machine a shell script can take seconds to start and end.
int reap(XdgBrowser& b) {
    int failed = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (b.running() > 0 && std::chrono::steady_clock::now() < end) {
        failed += b.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(b.running(), 0u) << "an opener did not end in time";
    return failed;
}

TEST(XdgBrowser, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    FakeOpener opener;
    XdgBrowser browser(opener.path());
    // A shell would split this at the semicolon and expand ${IFS} and $(id); passed directly, it
    // comes back as one unchanged line.
    const std::string tricky = "http://127.0.0.1/a;touch${IFS}/tmp/x?q=$(id)&b='c'";
    // One at a time: two openers at once would write their lines in either order.
    EXPECT_TRUE(browser.open("https://example.com/app"));
    EXPECT_EQ(reap(browser), 0);
    EXPECT_TRUE(browser.open(tricky));
    EXPECT_EQ(reap(browser), 0);
    EXPECT_EQ(opener.args(), "https://example.com/app\n" + tricky + "\n");
}

TEST(XdgBrowser, TheBrowserGetsThePlayersEnvironmentWithoutTheGamesOwnSettings) {
    // ${NAME-unset} prints "unset" only for a variable that is absent, not for an empty one. $0 is
    // the script's path, so the output lands beside it.
    FakeOpener opener(
        0, "printf '%s %s\\n' \"${RAVU_OWN-unset}\" \"${RAVU_OWNER-unset}\" >> \"$0.env\"");
    setenv("RAVU_OWN", "game", 1);
    // Shares its beginning with RAVU_OWN, so leaving out by prefix would show up here.
    setenv("RAVU_OWNER", "player", 1);
    XdgBrowser browser(opener.path());
    browser.leaveOut({"RAVU_OWN"});
    ASSERT_TRUE(browser.open("https://example.com/"));
    EXPECT_EQ(reap(browser), 0);
    unsetenv("RAVU_OWN");
    unsetenv("RAVU_OWNER");
    std::ifstream in(opener.path() + ".env");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "unset player");
}

TEST(XdgBrowser, RefusesEverythingButWebAddresses) {
    FakeOpener opener;
    XdgBrowser browser(opener.path());
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "-h", "--help",
                            "mailto:a@b.c", "ftp://host/x", "http://host/a b", ""})
        EXPECT_FALSE(browser.open(bad)) << bad;
    EXPECT_EQ(browser.running(), 0u);
    EXPECT_EQ(opener.args(), "");
}

TEST(XdgBrowser, AMissingOrFailingOpenerIsReported) {
    XdgBrowser missing("ravu-no-such-opener");
    EXPECT_FALSE(missing.open("http://example.com/"));
    FakeOpener failing(3);
    XdgBrowser browser(failing.path());
    EXPECT_TRUE(browser.open("http://example.com/"));
    // One failed opener counts as 1, whatever its exit code, here 3.
    EXPECT_EQ(reap(browser), 1);
}

}  // namespace
}  // namespace rt
