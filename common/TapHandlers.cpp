/*
 * Ties press callbacks to nodes for as long as their subscriptions are held.
 */
#include "common/TapHandlers.h"

#include "runtime/display/Node.h"

namespace ravu {

void TapHandlers::add(const std::shared_ptr<rt::Node>& node, std::function<void()> onPress) {
    // The subscription must be kept, since dropping it detaches the handler.
    listeners_.push_back(
        node->listen(rt::EventType::Press, [fn = std::move(onPress)](rt::PointerEvent&) { fn(); }));
}

}  // namespace ravu
