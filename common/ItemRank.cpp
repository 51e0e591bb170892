/*
 * Reads one item's rank out of a rank list and limits it to 0..Tables::kMaxRank.
 */
#include "common/ItemRank.h"

#include <algorithm>
#include <cmath>

#include "common/Genres.h"
#include "data/Tables.h"
#include "save/Record.h"

namespace ravu {

int rankIn(const Value& ranks, int itemNo) {
    if (itemNo < 1) return 0;
    const double r = ranks.at(static_cast<std::size_t>(itemNo)).toNumber();
    // NaN must not reach the cast to int below, which is undefined for it.
    if (!std::isfinite(r)) return 0;
    return static_cast<int>(std::clamp(std::trunc(r), 0.0, double{Tables::kMaxRank}));
}

int itemRank(const Record& data, int genre, int itemNo) {
    // Tested first because genreOf throws for an unknown genre.
    if (genre < 1 || genre > Tables::kGenreCount) return 0;
    return rankIn(data.get(genreOf(genre).rankKey), itemNo);
}

}  // namespace ravu
