#pragma once

#include <functional>
#include <optional>

#include "runtime/display/Event.h"

namespace rt {

// The page's pointers (fingers, a pen or the mouse) as the game's input, the way a phone
// delivers them: the first finger down presses, moves and releases like a mouse; while a
// second finger is down too, every change of the two fingers' spread is a zoom about their
// midpoint, and the first finger goes on moving the pointer. Fingers beyond two are ignored,
// and none becomes the pointer until every finger is up. Points are in stage units.
class TouchGestures {
  public:
    struct Sink {
        std::function<void(EventType, double x, double y)> pointer;
        std::function<void(double factor, double cx, double cy)> zoom;
    };
    explicit TouchGestures(Sink sink) : sink_(std::move(sink)) {}

    void down(int id, double x, double y);
    void move(int id, double x, double y);
    void up(int id, double x, double y);
    // The browser took the finger away (a system gesture, the page hidden): released where
    // it last was.
    void cancel(int id);
    // Every finger lets go (the page lost the pointer altogether).
    void cancelAll();

    bool pressed() const { return primary_.has_value(); }

  private:
    struct Finger {
        int id;
        double x, y;
    };
    Finger* find(int id);
    void pinchStep();
    static double spread(const Finger& a, const Finger& b);

    Sink sink_;
    std::optional<Finger> primary_;
    std::optional<Finger> second_;
    int down_ = 0;           // fingers down, counted ones included or not
    double lastSpread_ = 0;  // the spread at the last zoom step
};

}  // namespace rt
