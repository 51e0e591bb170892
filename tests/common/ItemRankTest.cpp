/*
 * Checks that a rank read from a save record is a whole number from 0 to 3 whatever is stored:
 * fractions are cut off, finite numbers clamped, and NaN, infinity, null and non-numeric text
 * count as 0.
 */
#include "common/ItemRank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "save/Record.h"

namespace ravu {
namespace {

TEST(ItemRank, EveryStoredEntryReadsAsARankFrom0To3) {
    struct Case {
        Value stored;
        int rank;
    } cases[] = {{0, 0},        {1, 1},      {3, 3},
                 {7, 3},        {-2, 0},     {2.9, 2},
                 {"2", 2},      {"x", 0},    {std::nan(""), 0},
                 {INFINITY, 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        Record r;
        r[keys::MechaKaihouArray].at(5) = c.stored;
        EXPECT_EQ(itemRank(r, 3, 5), c.rank) << c.stored.toText();
        EXPECT_EQ(rankIn(r.get(keys::MechaKaihouArray), 5), c.rank) << c.stored.toText();
    }
}

TEST(ItemRank, NoSuchGenreOrItemHasRank0) {
    Record r;
    // Slot 0 holds 2 as well, so the 0 for item 0 shows that its number is refused, not read.
    r[keys::FoodKaihouArray] = Value::array(13, 2);
    EXPECT_EQ(itemRank(r, 1, 12), 2);
    for (auto [genre, itemNo] : {std::pair{0, 1}, {5, 1}, {1, 0}, {1, 13}, {1, -1}})
        EXPECT_EQ(itemRank(r, genre, itemNo), 0) << genre << " " << itemNo;
}

}  // namespace
}  // namespace ravu
