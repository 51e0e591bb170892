#pragma once
// The press handlers an object attaches to its screen elements, detached all at once.
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Subscription.h"

namespace rt {
class Node;
}

namespace ravu {

class Presses {
  public:
    // A touch-down handler on the node.
    void add(const std::shared_ptr<rt::Node>& node, std::function<void()> fn);
    void clear() { held_.clear(); }

  private:
    std::vector<rt::Subscription> held_;
};

}  // namespace ravu
