#pragma once

// An X server of the test's own (Xvfb), so a test of real windows needs no display and
// leaves others' alone; the tests using it skip where no Xvfb is installed.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace rt::test {

// Xvfb on a free display number, ended with the object.
class PrivateXServer {
  public:
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        // -terminate: the server ends with its last client, so a test that dies leaves none.
        const char* argv[] = {"Xvfb", "-displayfd",  fd.c_str(),  "-terminate", "-screen",
                              "0",    "800x1000x24", "-nolisten", "tcp",        nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            close(fds[0]);
            close(fds[1]);
            pid_ = 0;
            return false;
        }
        close(fds[1]);
        // The server writes its display number and a line feed once it takes clients.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            return false;
        display_ = ":" + number;
        return true;
    }
    ~PrivateXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }
    // Points SDL and GTK of this process at the server.
    void useIt() const {
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
    }

  private:
    pid_t pid_ = 0;
    std::string display_;
};

inline bool haveXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (access((dirs.substr(start, end - start) + "/Xvfb").c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace rt::test
