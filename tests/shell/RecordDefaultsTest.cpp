#include "shell/RecordDefaults.h"

#include <gtest/gtest.h>

#include <ostream>

#include "save/Record.h"

namespace ravu {
namespace {

Record freshDefaults(double nowMs) {
    Record r;
    r.set("boxLv", 1);
    r.set("growLv", 1);
    r.set("money", 0);
    Value items = Value::array(49, 0);
    items.at(1) = 1;
    r.set("ItemKaihouArray", items);
    r.set("FoodKaihouArray", Value::array({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    r.set("GoodsKaihouArray", Value::array(13, 0));
    r.set("MechaKaihouArray", Value::array(13, 0));
    r.set("BookKaihouArray", Value::array(13, 0));
    r.set("usedHistoryArray", Value::array({"", "", "", "", ""}));
    r.set("lastTimeStamp", nowMs);
    r.set("fieldLvArray", Value::array({0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    r.set("endingKaihouArray", Value::array(13, 0));
    r.set("oddMonth", 1);
    r.set("oddWeek", 4);
    r.set("clearCounter", 0);
    r.set("endingPlayFlg", 0);
    r.set("totalMoney", 0);
    return r;
}

TEST(RecordDefaults, AnEmptyRecordGetsExactlyTheStartingValues) {
    Record r;
    RecordDefaults::fill(r, 1.7e12);
    EXPECT_EQ(r, freshDefaults(1.7e12));
}

TEST(RecordDefaults, StoredNullsCountAsAbsent) {
    Record r;
    for (const char* key : {"growLv", "money", "FoodKaihouArray", "oddWeek", "lastTimeStamp"})
        r.set(key, nullptr);
    RecordDefaults::fill(r, 5);
    EXPECT_EQ(r, freshDefaults(5));
}

struct Repair {
    const char* key;
    Value stored;
    Value after;
};

void PrintTo(const Repair& c, std::ostream* os) {
    *os << c.key << " stored as " << c.stored.toText();
}

class RecordRepairs : public ::testing::TestWithParam<Repair> {};

TEST_P(RecordRepairs, StartUpPutsTheStoredValueRight) {
    const Repair& c = GetParam();
    Record r;
    r.set(c.key, c.stored);
    RecordDefaults::fill(r, 1000);
    RecordDefaults::repairMonths(r);
    EXPECT_EQ(r.get(c.key), c.after) << c.key << " stored as " << c.stored.toText();
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordRepairs,
    ::testing::Values(Repair{"growLv", 0, 1}, Repair{"growLv", 0.5, 1}, Repair{"growLv", 37, 37},
                      Repair{"boxLv", 0, 1}, Repair{"money", -250.5, 0},
                      Repair{"money", 12.25, 12.25}, Repair{"totalMoney", -3, 0},
                      Repair{"totalMoney", 0.5, 0}, Repair{"totalMoney", 900, 900},
                      Repair{"oddWeek", -3, 4}, Repair{"oddWeek", 0, 0}, Repair{"oddMonth", -1, 1},
                      Repair{"oddMonth", 12, 12}, Repair{"lastTimeStamp", 77, 77},
                      Repair{"FoodKaihouArray", Value::array({0, 3, 2}), Value::array({0, 3, 2})},
                      Repair{"usedHistoryArray", Value::array({"", "パン"}),
                             Value::array({"", "パン"})}));

TEST(RecordDefaults, OnlyANegativeWeekAsksForAnImmediateStore) {
    Record r;
    r.set("oddWeek", 2);
    r.set("oddMonth", -4);
    EXPECT_FALSE(RecordDefaults::repairMonths(r));
    EXPECT_EQ(r.intOf("oddMonth"), 1);
    r.set("oddWeek", -1);
    EXPECT_TRUE(RecordDefaults::repairMonths(r));
}

}  // namespace
}  // namespace ravu
