#pragma once

#include <functional>
#include <string>

namespace ravu {

// Small helpers the scenes, the people and the server clients share.
class MyUtil {
  public:
    // A uniform random integer from nMin to nMax, both included.
    static int xGetRandom(int nMin, int nMax);
    // The decimal text of a number with "," between groups of three digits ("-1,234").
    static std::string split3degitNumber(double objNum);

    // The uniform source behind xGetRandom: returns r with 0 <= r < 1. Tests fix draws with
    // it; an empty function restores the default (a randomly seeded engine).
    static void setRandomSource(std::function<double()> source);
    static void seed(unsigned value);  // the default engine, reseeded
    static double random();            // one draw of the current source
};

}  // namespace ravu
