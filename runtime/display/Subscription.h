#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace rt {

// A listener or timer for as long as the handle lives: dropping the handle, moving another
// into it or reset() detaches it. The source (a node, the stage, the application, the timers)
// may die first: the handle then only forgets it, so detaching twice, after the source has
// gone or from inside the very callback it holds is safe.
//
//   rt::Subscription tap = button->listen(rt::EventType::Press, [this](auto&) { _tap(); });
//   rt::Subscription frame = app.stage().listenEnterFrame([this] { play_loop(); });
class [[nodiscard]] Subscription {
  public:
    using DetachFn = void (*)(void* source, std::uint64_t id);

    Subscription() = default;
    // Made by a source: `alive` expires when the source dies; until then detach(source, id)
    // undoes the attachment.
    Subscription(std::weak_ptr<void> alive, void* source, std::uint64_t id, DetachFn detach)
        : alive_(std::move(alive)), source_(source), id_(id), detach_(detach) {}
    ~Subscription() { reset(); }

    Subscription(Subscription&& other) noexcept
        : alive_(std::move(other.alive_)),
          source_(std::exchange(other.source_, nullptr)),
          id_(std::exchange(other.id_, 0)),
          detach_(std::exchange(other.detach_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            alive_ = std::move(other.alive_);
            source_ = std::exchange(other.source_, nullptr);
            id_ = std::exchange(other.id_, 0);
            detach_ = std::exchange(other.detach_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Detaches now; a no-op once done or when the source has gone.
    void reset() noexcept {
        // Cleared before the call: the detach may destroy the callback that owns this handle.
        auto detach = std::exchange(detach_, nullptr);
        void* source = std::exchange(source_, nullptr);
        const std::uint64_t id = std::exchange(id_, 0);
        auto alive = std::exchange(alive_, {});
        if (detach && !alive.expired()) detach(source, id);
    }
    // True until reset and while the source lives. A one-shot timer that has run still
    // counts: the handle does not follow what its source does with the attachment.
    bool attached() const { return detach_ != nullptr && !alive_.expired(); }
    explicit operator bool() const { return attached(); }

  private:
    std::weak_ptr<void> alive_;
    void* source_ = nullptr;
    std::uint64_t id_ = 0;
    DetachFn detach_ = nullptr;
};

// The lifetime token a source hands to its subscriptions. Declare it as the source's last
// member, so that it expires before the callbacks are destroyed: a callback that holds a
// handle to its own source then only forgets it.
class SubscriptionToken {
  public:
    SubscriptionToken() = default;
    ~SubscriptionToken() = default;
    // A copy or move of the source is a new source: no handle follows it.
    SubscriptionToken(const SubscriptionToken&) {}
    SubscriptionToken& operator=(const SubscriptionToken&) { return *this; }

    Subscription make(void* source, std::uint64_t id, Subscription::DetachFn detach) {
        if (!alive_) alive_ = std::make_shared<char>(0);
        return Subscription(alive_, source, id, detach);
    }

  private:
    std::shared_ptr<char> alive_;
};

}  // namespace rt
