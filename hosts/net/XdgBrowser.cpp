/*
 * Starts a separate opener process for a web address and keeps its pid until a poll finds that it
 * has ended. open() returns once the process is started, so a failure of the opener itself shows
 * only in a later poll() count. The destructor polls once more and waits for nothing.
 */
#include "hosts/net/XdgBrowser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/net/Url.h"

extern char** environ;

namespace rt {

XdgBrowser::XdgBrowser(std::string opener) : opener_(std::move(opener)) {}

XdgBrowser::~XdgBrowser() {
    poll();
}

bool XdgBrowser::open(std::string_view url) {
    if (!isWebAddress(url)) return false;
    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) return false;
    // Without a browser, xdg-open falls back to text browsers in our terminal: keep it away.
    for (int fd = 0; fd < 3; ++fd)
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    std::string address(url);
    char* argv[] = {opener_.data(), address.data(), nullptr};
    // These pointers borrow the strings of environ, so the list serves only for the spawn below.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        const bool mine = std::any_of(leftOut_.begin(), leftOut_.end(), [&](const std::string& n) {
            // Only the whole name counts: leaving out FOO drops FOO=1 but keeps FOOBAR=1.
            return entry.size() > n.size() && entry.starts_with(n) && entry[n.size()] == '=';
        });
        if (!mine) env.push_back(*e);
    }
    env.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, opener_.c_str(), &files, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        std::fprintf(stderr, "ravun: cannot start %s to open a link\n", opener_.c_str());
        return false;
    }
    children_.push_back(pid);
    return true;
}

int XdgBrowser::poll() {
    int failed = 0;
    std::erase_if(children_, [&](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0) return false;
        // An end by signal counts as a failure too; a waitpid error drops the pid uncounted.
        if (r == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ++failed;
        return true;
    });
    return failed;
}

}  // namespace rt
