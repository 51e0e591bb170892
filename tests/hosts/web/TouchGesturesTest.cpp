#include "hosts/web/TouchGestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

// What reached the game, one line per event: "press 10,20", "zoom 1.5 @15,20".
struct Log {
    std::vector<std::string> lines;
    TouchGestures gestures{{[this](EventType t, double x, double y) {
                                const char* n = t == EventType::Press     ? "press"
                                                : t == EventType::Move    ? "move"
                                                : t == EventType::Release ? "release"
                                                                          : "other";
                                lines.push_back(std::string(n) + " " + num(x) + "," + num(y));
                            },
                            [this](double f, double x, double y) {
                                lines.push_back("zoom " + num(f) + " @" + num(x) + "," + num(y));
                            }}};
    static std::string num(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
};

TEST(TouchGestures, OneFingerIsTheMouse) {
    Log log;
    log.gestures.down(7, 10, 20);
    log.gestures.move(7, 30, 20);
    log.gestures.move(9, 99, 99);  // a finger it never saw
    log.gestures.up(7, 40, 25);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"press 10,20", "move 30,20", "release 40,25"}));
    EXPECT_FALSE(log.gestures.pressed());
}

TEST(TouchGestures, TwoFingersPinchAboutTheirMidpointWhileTheFirstKeepsThePointer) {
    Log log;
    log.gestures.down(1, 100, 100);
    log.gestures.down(2, 200, 100);  // spread 100: no event yet
    log.gestures.move(2, 250, 100);  // spread 150
    log.gestures.move(1, 100, 100);  // the same spread: a move, no zoom
    log.gestures.move(1, 175, 100);  // spread 75: half
    log.gestures.up(2, 250, 100);
    log.gestures.move(2, 0, 0);  // gone
    log.gestures.up(1, 175, 100);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"press 100,100", "zoom 1.5 @175,100", "move 100,100",
                                        "move 175,100", "zoom 0.5 @212.5,100", "release 175,100"}));
}

TEST(TouchGestures, NoFingerBecomesThePointerUntilAllAreUp) {
    Log log;
    log.gestures.down(1, 0, 0);
    log.gestures.down(2, 50, 0);
    log.gestures.down(3, 90, 0);  // a third finger changes nothing
    log.gestures.move(3, 95, 0);
    log.gestures.up(1, 0, 0);  // the pointer's finger lifts first
    log.gestures.move(2, 60, 0);
    log.gestures.down(4, 10, 10);  // two still down: not a new press
    log.gestures.up(2, 60, 0);
    log.gestures.up(3, 95, 0);
    log.gestures.up(4, 10, 10);
    log.gestures.down(5, 1, 2);  // all up: this one presses
    EXPECT_EQ(log.lines, (std::vector<std::string>{"press 0,0", "release 0,0", "press 1,2"}));
}

TEST(TouchGestures, ACancelledOrAbandonedFingerIsReleasedWhereItWas) {
    Log log;
    log.gestures.down(1, 5, 5);
    log.gestures.move(1, 8, 9);
    log.gestures.cancel(1);
    log.gestures.down(2, 1, 1);
    log.gestures.down(3, 100, 1);
    log.gestures.cancelAll();
    log.gestures.down(4, 3, 3);  // nothing is left down
    EXPECT_EQ(log.lines, (std::vector<std::string>{"press 5,5", "move 8,9", "release 8,9",
                                                   "press 1,1", "release 1,1", "press 3,3"}));
}

TEST(TouchGestures, FingersTooCloseTogetherDoNotZoom) {
    Log log;
    log.gestures.down(1, 0, 0);
    log.gestures.down(2, 2, 0);
    log.gestures.move(2, 4, 0);   // both spreads under the threshold
    log.gestures.move(2, 40, 0);  // from a spread too small to scale by
    log.gestures.move(2, 80, 0);  // now a real pinch
    EXPECT_EQ(log.lines, (std::vector<std::string>{"press 0,0", "zoom 2 @40,0"}));
}

}  // namespace
}  // namespace rt
