#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "runtime/net/BrowserPort.h"

namespace rt {

// The desktop's browser through xdg-open, started with an argument vector (never a shell)
// and with its input and output on /dev/null, for http and https addresses only.
class XdgBrowser : public BrowserPort {
  public:
    // The opener is looked up on PATH; tests give one of their own.
    explicit XdgBrowser(std::string opener = "xdg-open");
    ~XdgBrowser() override;
    XdgBrowser(const XdgBrowser&) = delete;
    XdgBrowser& operator=(const XdgBrowser&) = delete;

    bool open(std::string_view url) override;
    // Variables of the game's environment that the browser does not get: those the game
    // set for itself.
    void leaveOut(std::vector<std::string> names) { leftOut_ = std::move(names); }
    // Reaps the openers that have ended (only those: the web engine's helper processes are
    // our children too and belong to it). Returns how many ended with a failure.
    int poll();
    std::size_t running() const { return children_.size(); }

  private:
    std::string opener_;
    std::vector<std::string> leftOut_;
    std::vector<pid_t> children_;
};

}  // namespace rt
