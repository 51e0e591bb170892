#pragma once

#include "runtime/net/BrowserPort.h"

namespace rt {

// The player's browser is the one the game runs in: an address opens in a new tab (no
// reference back to the game's page), for http and https addresses only. Browsers open a
// tab only during a tap, and the game asks from inside its tap handlers.
class WebBrowser : public BrowserPort {
  public:
    bool open(std::string_view url) override;
};

}  // namespace rt
