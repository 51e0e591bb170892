// Kills a process that is flushing with SIGKILL at random moments. After every kill a fresh
// load must succeed and hold at least the last save the process reported as done.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "save/MyFileObject.h"

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child spawn(const std::string& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(RAVU_CRASH_CHILD, RAVU_CRASH_CHILD, dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads from the child until it has written a whole line (false when it ended first).
bool readLine(int fd, std::string& all) {
    char buf[256];
    while (all.find('\n') == std::string::npos) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        all.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

// The counter on the last whole line the child wrote; 0 when none.
int lastReported(int fd, std::string all) {
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        all.append(buf, static_cast<std::size_t>(n));
    std::size_t end = all.rfind('\n');
    if (end == std::string::npos) return 0;
    std::size_t start = end == 0 ? std::string::npos : all.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    return std::atoi(all.substr(start, end - start).c_str());
}

int rounds() {
    const char* r = std::getenv("RAVU_CRASH_ROUNDS");
    return r ? std::max(1, std::atoi(r)) : 50;
}

}  // namespace

TEST(SaveCrash, AKillMidFlushNeverLosesAReportedSave) {
    TempFolder tmp;
    std::mt19937 rng(std::random_device{}());
    // Most kills land among the flushes; some already while the child is still loading
    // (and perhaps mending a copy).
    std::uniform_int_distribution<int> duringLoadUs(0, 60000), duringFlushesUs(0, 15000);
    std::bernoulli_distribution whileLoading(0.25);
    int highest = 0;
    for (int round = 0, n = rounds(); round < n; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child c = spawn(tmp.path());
        ASSERT_GT(c.pid, 0);
        std::string out;
        if (whileLoading(rng)) {
            std::this_thread::sleep_for(std::chrono::microseconds(duringLoadUs(rng)));
        } else {
            ASSERT_TRUE(readLine(c.out, out)) << "the child ended before it was ready";
            std::this_thread::sleep_for(std::chrono::microseconds(duringFlushesUs(rng)));
        }
        ::kill(c.pid, SIGKILL);
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        const int reported = lastReported(c.out, out);
        ::close(c.out);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the child ended by itself, status " << WEXITSTATUS(status);
        highest = std::max(highest, reported);

        ravu::MyFileObject::resetProcess();
        auto folder = rt::PosixFolder::create(tmp.path());
        ravu::MyFileObject::useStorage(folder, std::make_shared<rt::SqliteStores>(tmp.path()));
        auto so = ravu::MyFileObject::getLocal("ravu");
        ASSERT_EQ(so->DENY_FLG, 0) << "status " << so->FILE_STATUS;
        ASSERT_EQ(ravu::MyFileObject::LESS_MEMORY_FLG, 0);
        ASSERT_GE(so->loaded_iterator, highest);
        ravu::MyFileObject::resetProcess();
    }
    ravu::MyFileObject::useStorage(nullptr, nullptr);
    EXPECT_GT(highest, 0) << "no round got as far as a flush";
}
