/*
 * Registers press handlers and keeps their subscriptions, since dropping a subscription detaches
 * its handler.
 */
#include "field_scene/Presses.h"

#include "runtime/display/Node.h"

namespace ravu {

void Presses::add(const std::shared_ptr<rt::Node>& node, std::function<void()> fn) {
    held_.push_back(
        node->listen(rt::EventType::Press, [fn = std::move(fn)](rt::PointerEvent&) { fn(); }));
}

}  // namespace ravu
