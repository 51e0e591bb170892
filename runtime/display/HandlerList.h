#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/Subscription.h"

namespace rt {

// A fresh id, unique across every listener list of the process.
ListenerId nextListenerId();

// Handlers called in priority order (higher first, equal priorities in the order added).
// Adding or removing while the list is being called is safe: a handler added during a call
// waits for the next call, a handler removed during a call is not called any more.
// A handler is destroyed only once the list is in order again, so whatever it holds may
// add or remove handlers of this list from its destructor.
template <class... Args>
class HandlerList {
  public:
    using Fn = std::function<void(Args...)>;

    ListenerId add(Fn fn, int priority = 0) {
        const ListenerId id = nextListenerId();
        Entry e{id, priority, std::move(fn), true};
        if (depth_ > 0) {
            pending_.push_back(std::move(e));
        } else {
            insertSorted(std::move(e));
        }
        return id;
    }

    // As add, held by the handle: dropping it removes the handler.
    Subscription subscribe(Fn fn, int priority = 0) {
        return token_.make(this, add(std::move(fn), priority), [](void* list, std::uint64_t id) {
            static_cast<HandlerList*>(list)->remove(id);
        });
    }

    bool remove(ListenerId id) {
        for (auto* list : {&entries_, &pending_}) {
            for (auto& e : *list) {
                if (e.id == id && e.alive) {
                    if (depth_ > 0) {
                        // A handler may remove itself: keep its function alive until the
                        // outermost call ends.
                        e.alive = false;
                        dirty_ = true;
                    } else {
                        Entry gone = std::move(e);
                        list->erase(std::find_if(list->begin(), list->end(),
                                                 [id](const Entry& x) { return x.id == id; }));
                    }
                    return true;
                }
            }
        }
        return false;
    }

    bool empty() const { return count() == 0; }
    std::size_t count() const {
        std::size_t n = 0;
        for (auto* list : {&entries_, &pending_})
            for (const auto& e : *list) n += e.alive ? 1 : 0;
        return n;
    }
    void clear() {
        if (depth_ > 0) {
            for (auto& e : entries_) e.alive = false;
            for (auto& e : pending_) e.alive = false;
            dirty_ = true;
        } else {
            auto gone = std::move(entries_);
            auto gonePending = std::move(pending_);
            entries_.clear();
            pending_.clear();
        }
    }

    void call(Args... args) {
        callUntil([] { return false; }, args...);
    }

    // Calls the handlers in order until stop() turns true after one of them.
    template <class Stop>
    void callUntil(Stop stop, Args... args) {
        if (entries_.empty()) return;
        struct Depth {
            HandlerList& l;
            explicit Depth(HandlerList& list) : l(list) { ++l.depth_; }
            ~Depth() {
                if (--l.depth_ == 0) l.settle();
            }
        } guard(*this);
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // entries_ does not reallocate while depth_ > 0: additions wait in pending_.
            if (!entries_[i].alive) continue;
            entries_[i].fn(args...);
            if (stop()) break;
        }
    }

  private:
    struct Entry {
        ListenerId id;
        int priority;
        Fn fn;
        bool alive = true;
    };

    void insertSorted(Entry e) {
        auto at = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& x) { return x.priority < e.priority; });
        entries_.insert(at, std::move(e));
    }

    void settle() {
        // The removed handlers stay in these until the list is in order again.
        std::vector<Entry> all;
        if (dirty_) {
            all = std::move(entries_);
            entries_.clear();
            for (auto& e : all)
                if (e.alive) entries_.push_back(std::move(e));
            dirty_ = false;
        }
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& e : pending)
            if (e.alive) insertSorted(std::move(e));
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int depth_ = 0;
    bool dirty_ = false;
    SubscriptionToken token_;  // last: expires before the handlers are destroyed
};

}  // namespace rt
