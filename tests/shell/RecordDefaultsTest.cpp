#include "shell/RecordDefaults.h"

#include <gtest/gtest.h>

#include <ostream>

#include "save/Record.h"
#include "tests/shell/StartingRecord.h"

namespace ravu {
namespace {

TEST(RecordDefaults, AnEmptyRecordGetsExactlyTheStartingValues) {
    Record r;
    RecordDefaults::fill(r, 1.7e12);
    EXPECT_EQ(r, startingRecord(1.7e12));
}

TEST(RecordDefaults, StoredNullsCountAsAbsent) {
    Record r;
    for (RecordKey key :
         {keys::growLv, keys::money, keys::FoodKaihouArray, keys::oddWeek, keys::lastTimeStamp})
        r.set(key, nullptr);
    RecordDefaults::fill(r, 5);
    EXPECT_EQ(r, startingRecord(5));
}

struct Repair {
    RecordKey key;
    Value stored;
    Value after;
};

void PrintTo(const Repair& c, std::ostream* os) {
    *os << c.key.name() << " stored as " << c.stored.toText();
}

class RecordRepairs : public ::testing::TestWithParam<Repair> {};

TEST_P(RecordRepairs, StartUpPutsTheStoredValueRight) {
    const Repair& c = GetParam();
    Record r;
    r.set(c.key, c.stored);
    RecordDefaults::fill(r, 1000);
    RecordDefaults::repairMonths(r);
    EXPECT_EQ(r.get(c.key), c.after) << c.key.name() << " stored as " << c.stored.toText();
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordRepairs,
    ::testing::Values(
        Repair{keys::growLv, 0, 1}, Repair{keys::growLv, 0.5, 1}, Repair{keys::growLv, 37, 37},
        Repair{keys::boxLv, 0, 1}, Repair{keys::money, -250.5, 0},
        Repair{keys::money, 12.25, 12.25}, Repair{keys::totalMoney, -3, 0},
        Repair{keys::totalMoney, 0.5, 0}, Repair{keys::totalMoney, 900, 900},
        Repair{keys::oddWeek, -3, 4}, Repair{keys::oddWeek, 0, 0}, Repair{keys::oddMonth, -1, 1},
        Repair{keys::oddMonth, 12, 12}, Repair{keys::lastTimeStamp, 77, 77},
        Repair{keys::FoodKaihouArray, Value::array({0, 3, 2}), Value::array({0, 3, 2})},
        Repair{keys::usedHistoryArray, Value::array({"", "パン"}), Value::array({"", "パン"})}));

TEST(RecordDefaults, OnlyANegativeWeekAsksForAnImmediateStore) {
    Record r;
    r.set(keys::oddWeek, 2);
    r.set(keys::oddMonth, -4);
    EXPECT_FALSE(RecordDefaults::repairMonths(r));
    EXPECT_EQ(r.intOf(keys::oddMonth), 1);
    r.set(keys::oddWeek, -1);
    EXPECT_TRUE(RecordDefaults::repairMonths(r));
}

}  // namespace
}  // namespace ravu
