#pragma once

#include <cstdint>

namespace rt {

class Node;

using ListenerId = std::uint64_t;

enum class EventType { Press, Move, Release, Leave, Zoom };
inline constexpr int kEventTypeCount = 5;

// A pointer or zoom event on its way from the target up through its ancestors.
struct PointerEvent {
    EventType type = EventType::Press;
    double stageX = 0;  // where it happened, in stage coordinates
    double stageY = 0;
    double localX = 0;  // the same point in currentTarget's coordinates
    double localY = 0;
    Node* target = nullptr;         // the node hit (for Leave: the node the pointer left)
    Node* currentTarget = nullptr;  // the node whose listener is running
    double scaleX = 1;  // Zoom only: the incremental scale factor since the last zoom event
    double scaleY = 1;

    void stopPropagation() { propagationStopped = true; }
    void stopImmediatePropagation() { propagationStopped = immediateStopped = true; }
    bool propagationStopped = false;
    bool immediateStopped = false;
};

}  // namespace rt
