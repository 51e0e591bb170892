/*
 * Holds the item tables to sample values and to the rules that tie them together. Experience and
 * prices are checked along a combined index from 1 to 48, then the tables of the four genres are
 * matched to it and the talk texts to the reaction lists. Lookups outside the catalogue come last,
 * since some answer with an empty text and others throw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "data/Tables.h"

namespace ravu {
namespace {

const Tables& tables() {
    // Built once, on the first call; const, so no test can change what a later one reads.
    static const Tables t;
    return t;
}

TEST(Catalogue, ExperienceGrowsByTheCeilingOfFourTenths) {
    // Each value adds four tenths of the one before, rounded up: 7 gives 2.8, so 3 is added and 10
    // follows.
    const std::int32_t first[] = {5,  7,   10,  14,  20,  28,  40,  56,
                                  79, 111, 156, 219, 307, 430, 602, 843};
    const auto& exp = tables().allItemExpArray;
    ASSERT_EQ(exp.size(), 49u);
    EXPECT_EQ(exp[0], 0);
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(exp[c], first[c - 1]) << "c=" << c;
    // One use at rank 3 of the dearest item must still fit the experience counter.
    EXPECT_EQ(exp[48], 40062585);
    // 120,187,755 against 268,435,456.
    EXPECT_LT(std::int64_t{exp[48]} * 3, std::int64_t{1} << 28);
}

TEST(Catalogue, PriceRowsRoundHalvesUp) {
    struct Case {
        int c;
        PriceRow row;
    };
    // Within a row each price is the one before times 1.5, rounded, plus 100: 325 gives 487.5,
    // then 488, then 588. From the second row on, the first price grows down the rows likewise by
    // 1.37: 306 gives 419, then 519.
    const Case cases[] = {
        {1, {0, 0, 100, 250}},     // the banana is free; its first rank-up costs 100
        {2, {0, 150, 325, 588}},   // 325 x 1.5 lies on a half
        {3, {0, 306, 559, 939}},   // 150 x 1.37 lies (a hair above) a half
        {4, {0, 519, 879, 1419}},  // 879 x 1.5 lies on a half
        {5, {0, 811, 1317, 2076}},
    };
    for (const auto& k : cases) EXPECT_EQ(tables().allItemCostArray[k.c], k.row) << "c=" << k.c;
}

TEST(Catalogue, PricesGrowAlongTheCombinedIndexAndFitThirtyTwoBits) {
    const auto& cost = tables().allItemCostArray;
    ASSERT_EQ(cost.size(), 49u);
    for (int c = 2; c <= 48; ++c) {
        for (int r = 1; r <= 3; ++r) EXPECT_GT(cost[c][r], cost[c - 1][r]) << c << "/" << r;
        EXPECT_LT(cost[c][1], cost[c][2]);
        EXPECT_LT(cost[c][2], cost[c][3]);
    }
    // Book item 12's last rank-up is the dearest step of the game.
    EXPECT_EQ(tables().bookCostArray[12][3], 1841270502);
    // Prices rise along both index and rank, so this last one bounds the whole table.
    EXPECT_LT(std::int64_t{cost[48][3]}, std::int64_t{std::numeric_limits<std::int32_t>::max()});
}

TEST(Catalogue, GenreTablesAreCutFromTheCombinedOnes) {
    const Tables& t = tables();
    for (int g = 1; g <= 4; ++g) {
        ASSERT_EQ(t.costArray(g).size(), 13u);
        ASSERT_EQ(t.expArray(g).size(), 13u);
        ASSERT_EQ(t.nameArray(g).size(), 13u);
        EXPECT_EQ(t.nameArray(g)[0], "");
        for (int n = 1; n <= 12; ++n) {
            // The genres take turns: food 2 is 5 and book 12 is 48, as 4 * (n - 1) + g gives.
            const int c = Tables::combinedIndex(g, n);
            EXPECT_EQ(t.costArray(g).row(n), t.allItemCostArray.row(c)) << g << "/" << n;
            EXPECT_EQ(t.expArray(g)[n], t.allItemExpArray[c]);
        }
    }
    // Equal addresses, not just equal rows: the genre table shares the combined table's storage.
    EXPECT_EQ(&t.foodCostArray[2], &t.allItemCostArray[5]);
    EXPECT_EQ(t.foodCostArray[2][1], 811);
    EXPECT_EQ(t.bookExpArray[12], t.allItemExpArray[48]);
}

TEST(Catalogue, NamesFollowTheInterleavedOrder) {
    const Tables& t = tables();
    EXPECT_EQ(t.foodNameArray[1], "バナナ");
    EXPECT_EQ(t.goodsNameArray[1], "ボール");
    EXPECT_EQ(t.mechaNameArray[1], "やり");
    EXPECT_EQ(t.bookNameArray[1], "絵の具");
    EXPECT_EQ(t.bookNameArray[2], "お金(石)");
    EXPECT_EQ(t.bookNameArray[6], "さんすう入門");
    EXPECT_EQ(t.foodNameArray[12], "おせち");
    EXPECT_EQ(t.goodsNameArray[12], "王冠");
    EXPECT_EQ(t.mechaNameArray[12], "ロケット");
    EXPECT_EQ(t.bookNameArray[12], "祈りのココロ");
}

TEST(Catalogue, TalkLookupsAndMasterNamesReadTheReactionLists) {
    const Tables& t = tables();
    EXPECT_TRUE(t.foodMasterArray.sameList(t.foodthrowTxtArray));
    EXPECT_TRUE(t.goodsMasterArray.sameList(t.goodsthrowTxtArray));
    EXPECT_TRUE(t.mechaMasterArray.sameList(t.mechathrowTxtArray));
    EXPECT_TRUE(t.bookMasterArray.sameList(t.bookthrowTxtArray));
    EXPECT_FALSE(t.foodthrowTxtArray.sameList(t.goodsthrowTxtArray));

    // The reference return type is needed: a plain lambda would return a copy, whose address could
    // not be compared with the list's entry.
    auto lookup = [&t](int g, int n, int r) -> const std::string& {
        switch (g) {
            case 1:
                return t.getFoodTalkString(n, r);
            case 2:
                return t.getGoodsTalkString(n, r);
            case 3:
                return t.getMechaTalkString(n, r);
            default:
                return t.getBookTalkString(n, r);
        }
    };
    for (int g = 1; g <= 4; ++g) {
        const auto& list = t.throwTxtArray(g);
        ASSERT_EQ(list.size(), 13u);
        for (int n = 1; n <= 12; ++n) {
            for (int r = 1; r <= 3; ++r) {
                EXPECT_EQ(&lookup(g, n, r), &list[n][r]) << g << "/" << n << "/" << r;
                EXPECT_EQ(&t.getTalkString(g, n, r), &list[n][r]);
                EXPECT_FALSE(list[n][r].empty());
            }
        }
    }
}

TEST(Catalogue, LookupsOutsideTheCatalogueAreEmptyOrRefused) {
    const Tables& t = tables();
    // Item below and above 1 to 12, rank below and above 1 to 3, then both negative.
    const std::pair<int, int> outside[] = {{0, 1}, {13, 1}, {1, 0}, {1, 4}, {-1, -1}};
    for (auto [n, r] : outside) EXPECT_EQ(t.getFoodTalkString(n, r), "") << n << "/" << r;
    EXPECT_THROW(t.nameArray(0), std::out_of_range);
    EXPECT_THROW(t.costArray(5), std::out_of_range);
    EXPECT_THROW(t.foodCostArray[13], std::out_of_range);
}

}  // namespace
}  // namespace ravu
