#pragma once

#include <string>

#include "common/WallPage.h"

namespace ravu {

// The recommendation wall's web-view holder: a loaded page is kept and shown again at the next
// opening; a failed one is requested again then.
class AdAppJisha : public WallPage {
  public:
    AdAppJisha(rt::Application& app, std::string url, AdNetwork network);

    void _set(int x, int y, int width, int height);
    void _start();
    void _stop();

  private:
    void loaded(const std::string& title);
    void failed();
};

}  // namespace ravu
