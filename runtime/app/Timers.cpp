#include "runtime/app/Timers.h"

#include <algorithm>

namespace rt {

TimerId Timers::setTimeout(std::int64_t nowMs, std::int64_t delayMs, std::function<void()> fn) {
    return add(nowMs + std::max<std::int64_t>(delayMs, 0), 0, std::move(fn));
}

TimerId Timers::setInterval(std::int64_t nowMs, std::int64_t periodMs, std::function<void()> fn) {
    // A zero period would fire on every call; one millisecond is the finest the clock knows.
    const std::int64_t period = std::max<std::int64_t>(periodMs, 1);
    return add(nowMs + period, period, std::move(fn));
}

TimerId Timers::add(std::int64_t due, std::int64_t period, std::function<void()> fn) {
    const TimerId id = nextId_++;
    timers_.push_back(Timer{id, due, period, std::move(fn)});
    return id;
}

namespace {

void clearHeld(void* timers, std::uint64_t id) {
    static_cast<Timers*>(timers)->clear(id);
}

}  // namespace

Subscription Timers::timeout(std::int64_t nowMs, std::int64_t delayMs, std::function<void()> fn) {
    return token_.make(this, setTimeout(nowMs, delayMs, std::move(fn)), clearHeld);
}

Subscription Timers::interval(std::int64_t nowMs, std::int64_t periodMs, std::function<void()> fn) {
    return token_.make(this, setInterval(nowMs, periodMs, std::move(fn)), clearHeld);
}

bool Timers::clear(TimerId id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->id != id || !it->alive) continue;
        if (depth_ > 0) {
            it->alive = false;  // erased once the running callbacks have returned
        } else {
            // Destroyed after the erase: what the callback holds may clear timers too.
            Timer gone = std::move(*it);
            timers_.erase(it);
        }
        return true;
    }
    return false;
}

void Timers::clearAll() {
    if (depth_ > 0) {
        for (auto& t : timers_) t.alive = false;
    } else {
        auto gone = std::move(timers_);
        timers_.clear();
    }
}

bool Timers::active(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [id](const Timer& t) { return t.id == id && t.alive; });
}

std::size_t Timers::count() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.alive; }));
}

void Timers::runDue(std::int64_t nowMs) {
    const TimerId bornBefore = nextId_;
    const std::uint64_t serial = ++runSerial_;
    ++depth_;
    struct Leave {
        Timers& t;
        ~Leave() {
            if (--t.depth_ == 0) t.dropFinished();
        }
    } leave{*this};
    while (true) {
        // Callbacks may add timers (the vector may move), so pick by index each round.
        std::size_t best = timers_.size();
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            const Timer& t = timers_[i];
            if (!t.alive || t.id >= bornBefore || t.due > nowMs || t.lastRun == serial) continue;
            if (best == timers_.size() || t.due < timers_[best].due ||
                (t.due == timers_[best].due && t.id < timers_[best].id))
                best = i;
        }
        if (best == timers_.size()) break;
        Timer& t = timers_[best];
        t.lastRun = serial;
        if (t.period > 0) {
            t.due += t.period;
            if (t.due <= nowMs) t.due += (nowMs - t.due) / t.period * t.period + t.period;
        } else {
            t.alive = false;
        }
        // The callback may clear or replace its own timer: call a copy.
        auto fn = t.fn;
        if (fn) fn();
    }
}

void Timers::dropFinished() {
    // The finished timers are destroyed once timers_ is in order again.
    auto all = std::move(timers_);
    timers_.clear();
    for (auto& t : all)
        if (t.alive) timers_.push_back(std::move(t));
}

void Timers::shift(std::int64_t deltaMs) {
    for (auto& t : timers_) t.due += deltaMs;
}

std::optional<std::int64_t> Timers::nextDueMs() const {
    std::optional<std::int64_t> next;
    for (const auto& t : timers_)
        if (t.alive && (!next || t.due < *next)) next = t.due;
    return next;
}

}  // namespace rt
