/*
 * Turns finger reports into pointer and zoom calls on a sink. down() gives a new finger a role or
 * only counts it, move() updates a known finger and runs pinchStep() while two are held, and
 * cancel() ends a held finger through up() at its stored position. second_ is set only while
 * primary_ is, and both are dropped together when the first finger lifts.
 */
#include "hosts/web/TouchGestures.h"

#include <cmath>

namespace rt {

namespace {
// Spreads closer than this (stage units) say nothing about a pinch's scale.
constexpr double kMinSpread = 8;
}  // namespace

double TouchGestures::spread(const Finger& a, const Finger& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TouchGestures::Finger* TouchGestures::find(int id) {
    if (primary_ && primary_->id == id) return &*primary_;
    if (second_ && second_->id == id) return &*second_;
    return nullptr;
}

void TouchGestures::down(int id, double x, double y) {
    if (find(id)) return;  // a repeated down of a finger we know
    ++down_;
    // A count of 1 means no other finger is down. If the first finger lifts while another stays,
    // the next one brings the count to 2 and gets no role.
    if (!primary_ && down_ == 1) {
        primary_ = Finger{id, x, y};
        if (sink_.pointer) sink_.pointer(EventType::Press, x, y);
        return;
    }
    if (primary_ && !second_) {
        second_ = Finger{id, x, y};
        lastSpread_ = spread(*primary_, *second_);
    }
}

void TouchGestures::move(int id, double x, double y) {
    Finger* f = find(id);
    if (!f) return;
    f->x = x;
    f->y = y;
    if (f == &*primary_ && sink_.pointer) sink_.pointer(EventType::Move, x, y);
    if (primary_ && second_) pinchStep();
}

void TouchGestures::pinchStep() {
    const double s = spread(*primary_, *second_);
    // Spreads of 100 then 150 give a factor of 1.5, but 4 then 40 only set a new baseline, since
    // that ratio would jump the zoom tenfold.
    if (s < kMinSpread || lastSpread_ < kMinSpread) {
        lastSpread_ = s;
        return;
    }
    if (s == lastSpread_) return;
    const double factor = s / lastSpread_;
    lastSpread_ = s;
    if (sink_.zoom)
        sink_.zoom(factor, (primary_->x + second_->x) / 2, (primary_->y + second_->y) / 2);
}

void TouchGestures::up(int id, double x, double y) {
    if (down_ > 0) --down_;
    if (primary_ && primary_->id == id) {
        primary_.reset();
        second_.reset();
        if (sink_.pointer) sink_.pointer(EventType::Release, x, y);
    } else if (second_ && second_->id == id) {
        second_.reset();
    }
}

void TouchGestures::cancel(int id) {
    if (primary_ && primary_->id == id) {
        up(id, primary_->x, primary_->y);
    } else if (second_ && second_->id == id) {
        up(id, second_->x, second_->y);
    } else if (down_ > 0) {
        --down_;
    }
}

void TouchGestures::cancelAll() {
    if (primary_) up(primary_->id, primary_->x, primary_->y);
    second_.reset();
    down_ = 0;
}

}  // namespace rt
