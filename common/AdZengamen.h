#pragma once

#include <string>

#include "common/WallPage.h"

namespace ravu {

// The full-screen wall's web-view holder: loads the wall's page and shows it over its
// 480 x 400 rectangle once the wall wants it; tells the wall whether the page came.
class AdZengamen : public WallPage {
  public:
    AdZengamen(rt::Application& app, std::string url, AdNetwork network);

    // Places the holder at (x, y), 480 x 400, hidden.
    void _set(int x, int y);
    void _start();
    // keepLoading: a page on its way may still arrive (the wall's time-out keeps it for the
    // next start); otherwise the load is stopped.
    void _stop(bool keepLoading = false);

  private:
    void loaded(const std::string& title);
    void failed();
};

}  // namespace ravu
