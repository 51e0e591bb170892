#pragma once

#include <string_view>

namespace rt {

// The system browser (a port set by the host in Application::ports().browser).
class BrowserPort {
  public:
    virtual ~BrowserPort() = default;
    // Opens an http or https address in the player's browser. Anything else (javascript:,
    // file:, a malformed address) is refused and nothing is started. False when refused or
    // when the browser could not be started.
    virtual bool open(std::string_view url) = 0;
};

}  // namespace rt
