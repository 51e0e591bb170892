#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Subscription.h"

namespace rt {
class Clip;
}

namespace ravu {

// A stopped clip waiting for the player: the first press anywhere on the clip ends the wait.
class ClipPause {
  public:
    explicit ClipPause(std::shared_ptr<rt::Clip> clip) : clip_(std::move(clip)) {}
    ~ClipPause() { cancel(); }
    ClipPause(const ClipPause&) = delete;
    ClipPause& operator=(const ClipPause&) = delete;

    // Stops the clip and waits; onTap runs once, on the first press.
    void wait(std::function<void()> onTap);
    void cancel();
    bool waiting() const { return tap_.attached(); }

  private:
    std::shared_ptr<rt::Clip> clip_;
    rt::Subscription tap_;
};

}  // namespace ravu
