#pragma once
// Counts that only grow: the experience that keeps coming after the ending, the play time, the
// save counter, the month. The record keeps them as whole numbers in its 64-bit reals, which
// hold every whole number exactly up to 2^53 - 1. A count stops there instead of losing units
// (or, as a 32-bit integer would after about two billion, turning negative); getting there
// would take millions of years of play.
#include <cstdint>

namespace ravu {

class Value;

inline constexpr std::int64_t kCountMax = (std::int64_t{1} << 53) - 1;

// A stored value read as a count: a number, or a text that reads as one, cut to its whole part
// and kept within 0..kCountMax; anything else (NaN, an infinity, another text, an array, null)
// counts as 0.
std::int64_t countOf(const Value& v);

// count + more, stopping at kCountMax; neither side is ever negative.
constexpr std::int64_t addCount(std::int64_t count, std::int64_t more) {
    return more >= kCountMax - count ? kCountMax : count + more;
}

}  // namespace ravu
