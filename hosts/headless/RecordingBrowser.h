#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/net/BrowserPort.h"

namespace rt {

// A system browser that only records the addresses it was asked to open, and refuses what
// the real one refuses.
class RecordingBrowser : public BrowserPort {
  public:
    bool open(std::string_view url) override;

    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }
    void clear() {
        opened_.clear();
        refused_.clear();
    }

  private:
    std::vector<std::string> opened_, refused_;
};

}  // namespace rt
