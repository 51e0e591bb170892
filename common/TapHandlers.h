#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Subscription.h"

namespace rt {
class Node;
}

namespace ravu {

// The press handlers one screen attaches to its controls, all detached together when the
// screen goes (or when this list is destroyed).
class TapHandlers {
  public:
    void add(const std::shared_ptr<rt::Node>& node, std::function<void()> onPress);
    void clear() { listeners_.clear(); }

  private:
    std::vector<rt::Subscription> listeners_;
};

}  // namespace ravu
