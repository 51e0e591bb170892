/*
 * Pins down what a player level brings: experience needed, money speed, the level of nine map
 * fields, and the people and scenery those fields hold. A row of fldLvArray, chosen by player
 * level, gives a field level for columns 1 to 9, and that field level then indexes the people and
 * scenery tables of the field. The tests follow this chain, first the rows themselves, then the
 * sums and sizes that depend on them. Column 0 and field 0 are unused and stay zero or empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "data/Tables.h"

namespace ravu {
namespace {

const Tables& tables() {
    static const Tables t;
    return t;
}

// The values are the column numbers in a fldLvArray row and the indices of the per-field tables,
// so the order must not change. Unscoped, they can index the arrays without a cast.
enum Field { kRock = 1, kFarm, kSnow, kHunt, kVillage, kSea, kVolcano, kDesert, kForest };

int peopleAt(int level) {
    const Tables& t = tables();
    int sum = 0;
    // The player level picks a field level, which picks the head count. At level 0 only the
    // village is open, at field level 1, which gives 2 people. The bounds-checked at() throws if a
    // row names a field level that the people table lacks.
    for (int f = 1; f <= 9; ++f) sum += t.allFieldHumanArray[f].at(t.fldLvArray[level][f]);
    return sum;
}

TEST(Progression, ExperienceAndMoneyRoundHalvesUp) {
    const Tables& t = tables();
    const std::int32_t need[] = {20, 52, 95, 153, 230, 334, 474, 662, 914};
    // From 1 on, a value is 1.25 times the previous one plus 2, halves rounded up: 6 x 1.25 + 2 =
    // 9.5 gives 10, and 102 x 1.25 + 2 = 129.5 gives 130.
    const std::int32_t money[] = {1,   3,   6,   10,  15,  21,  28,  37,  48,  62, 80,
                                  102, 130, 165, 208, 262, 330, 415, 521, 653, 818};
    ASSERT_EQ(t.levelUpTableArray.size(), 51u);
    ASSERT_EQ(t.MoneySpeedArray.size(), 51u);
    for (int L = 1; L <= 9; ++L) EXPECT_EQ(t.levelUpTableArray[L], need[L - 1]) << L;
    for (int L = 1; L <= 21; ++L) EXPECT_EQ(t.MoneySpeedArray[L], money[L - 1]) << L;
    // Carried on to the last level, the rules stay within the documented widths.
    EXPECT_EQ(t.levelUpTableArray[50], 176043925);
    EXPECT_LT(t.levelUpTableArray[50], 1 << 28);
    EXPECT_EQ(t.MoneySpeedArray[50], 534341);
    EXPECT_LT(t.MoneySpeedArray[50], 1 << 20);
    for (int L = 2; L <= 50; ++L) EXPECT_GT(t.MoneySpeedArray[L], t.MoneySpeedArray[L - 1]);
}

TEST(FieldTable, EachLevelRaisesOneFieldByOne) {
    const auto& rows = tables().fldLvArray;
    ASSERT_EQ(rows.size(), 51u);
    for (int L = 1; L <= 50; ++L) {
        int raised = 0;
        for (int f = 1; f <= 9; ++f) {
            const int step = rows[L][f] - rows[L - 1][f];
            EXPECT_TRUE(step == 0 || step == 1) << "level " << L << " field " << f;
            raised += step;
        }
        // Levels 1 and 48 raise nothing and level 47 raises two fields, the rest one. That makes
        // 49 steps over 50 levels, so with the village's starting 1 the last row adds up to 50.
        const int expected = (L == 1 || L == 48) ? 0 : (L == 47 ? 2 : 1);
        EXPECT_EQ(raised, expected) << "level " << L;
    }
    EXPECT_EQ(rows[47][kRock] - rows[46][kRock], 1);
    EXPECT_EQ(rows[47][kVillage] - rows[46][kVillage], 1);
    for (const auto& row : rows) EXPECT_EQ(row[0], 0);
}

TEST(FieldTable, FieldsOpenAtTheirLevels) {
    const auto& rows = tables().fldLvArray;
    const std::pair<int, int> opening[] = {{kFarm, 4},     {kHunt, 8},    {kSea, 13},
                                           {kDesert, 18},  {kForest, 24}, {kSnow, 30},
                                           {kVolcano, 36}, {kRock, 43}};
    // Looking at the row before as well as the row itself fixes the exact level at which a field
    // opens. The village is not in the list because it is open from level 0.
    for (auto [field, level] : opening) {
        EXPECT_EQ(rows[level - 1][field], 0) << "field " << field;
        EXPECT_EQ(rows[level][field], 1) << "field " << field;
    }
    EXPECT_EQ(rows[0][kVillage], 1);
    const FieldRow newGame{0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(rows[0], newGame);
    EXPECT_EQ(rows[1], newGame);
    for (int f = 1; f <= 9; ++f) EXPECT_GT(rows[50][f], 0) << "field " << f;
}

TEST(FieldTable, PeopleOnTheWholeMapByLevel) {
    // Indexed by player level, 0 included. A raised field need not bring people: level 4 opens the
    // farm, yet the sum stays at 3.
    const int people[51] = {2,  2,  3,  3,  3,  4,  5,  6,  6,  7,  8,  9,  10, 10, 10, 10, 10,
                            10, 10, 11, 11, 13, 15, 17, 17, 17, 17, 17, 19, 21, 21, 23, 25, 26,
                            26, 27, 27, 28, 29, 30, 30, 30, 31, 31, 32, 32, 33, 33, 33, 33, 33};
    for (int L = 0; L <= 50; ++L) EXPECT_EQ(peopleAt(L), people[L]) << "level " << L;
}

TEST(FieldTable, EveryReachedFieldLevelHasPeopleAndSlots) {
    const Tables& t = tables();
    ASSERT_EQ(t.allFieldHumanArray.size(), 10u);
    ASSERT_EQ(t.allFieldInstanceArray.size(), 10u);
    EXPECT_TRUE(t.allFieldHumanArray[0].empty());
    EXPECT_TRUE(t.allFieldInstanceArray[0].empty());
    for (int f = 1; f <= 9; ++f) {
        // Field levels never fall from one player level to the next, so the last row holds the
        // highest one. The tables need that many entries plus one for level 0.
        const std::size_t highest = t.fldLvArray[50][f];
        EXPECT_EQ(t.allFieldHumanArray[f].size(), highest + 1) << "field " << f;
        // Stops the test on a wrong size, since entries 0 and 1 are read right after.
        ASSERT_EQ(t.allFieldInstanceArray[f].size(), highest + 1) << "field " << f;
        EXPECT_EQ(t.allFieldInstanceArray[f][0], FieldRow{});
        EXPECT_EQ(t.allFieldInstanceArray[f][1], FieldRow{});
        for (const auto& slots : t.allFieldInstanceArray[f]) EXPECT_EQ(slots[0], 0);
    }
}

TEST(FieldTable, SceneryRows) {
    const auto& inst = tables().allFieldInstanceArray;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(inst[kRock][5], (FieldRow{0, 33, 0, 31, 32, 33, 32, 33, 0, 0}));
    EXPECT_EQ(inst[kFarm][2], FieldRow{});
    EXPECT_EQ(inst[kFarm][6], (FieldRow{0, 9, 10, 11, 12, 34, 12, 16, 17, 18}));
    EXPECT_EQ(inst[kVillage][7], (FieldRow{0, 4, 3, 3, 3, 5, 1, 2, 1, 0}));
    EXPECT_EQ(inst[kSea][5], (FieldRow{0, 0, 36, 0, 35, 22, 0, 22, 23, 36}));
    EXPECT_EQ(inst[kVolcano][4], (FieldRow{0, 30, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(inst[kDesert][6], (FieldRow{0, 26, 0, 24, 25, 0, 0, 24, 0, 24}));
    EXPECT_EQ(inst[kForest][6], (FieldRow{0, 27, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tables().allFieldHumanArray[kVillage],
              (std::vector<std::int32_t>{0, 2, 3, 3, 4, 4, 6, 6}));
}

}  // namespace
}  // namespace ravu
