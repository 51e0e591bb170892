#pragma once
// The period menu: the way into the modern era, to the development diary or the item
// encyclopedia.
#include <memory>

#include "common/TapHandlers.h"

namespace rt {
class Node;
}

namespace ravu {

class MainBase;

class periodMenu {
  public:
    explicit periodMenu(MainBase& main);
    ~periodMenu() { _remove(); }
    periodMenu(const periodMenu&) = delete;
    periodMenu& operator=(const periodMenu&) = delete;

    void _remove() { presses_.clear(); }

    std::shared_ptr<rt::Node> mc;

  private:
    TapHandlers presses_;
};

}  // namespace ravu
