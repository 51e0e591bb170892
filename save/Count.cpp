/*
 * Converts a stored value to a count through a double, clamping before the integer cast so that
 * cannot overflow.
 */
#include "save/Count.h"

#include <algorithm>
#include <cmath>

#include "save/Value.h"

namespace ravu {

std::int64_t countOf(const Value& v) {
    if (!v.isNumber() && !v.isText()) return 0;
    const double n = v.toNumber();
    if (!std::isfinite(n)) return 0;
    return static_cast<std::int64_t>(
        std::clamp(std::trunc(n), 0.0, static_cast<double>(kCountMax)));
}

}  // namespace ravu
