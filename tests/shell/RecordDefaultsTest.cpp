/*
 * Checks how a saved record is brought into shape at start-up, without running the game.
 * RecordDefaults::fill() gives absent keys their starting values and repairs stored ones, using
 * the time passed to it where a time is needed; misshapen() names the keys that are out of shape
 * and is asked before and after. The tables list a stored value beside the value expected after
 * fill(), and the last tests check that each key has a rule and that a good record is not touched.
 */
#include "shell/RecordDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "save/Record.h"
#include "tests/shell/StartingRecord.h"

namespace ravu {
namespace {

TEST(RecordDefaults, AnEmptyRecordGetsExactlyTheStartingValues) {
    Record r;
    RecordDefaults::fill(r, 1.7e12);
    EXPECT_EQ(r, startingRecord(1.7e12));
}

// A key that is there but holds null must end up the same as one that is missing; the time stamp
// then takes the 5 passed in.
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

// The record is built with time 500 but filled with 1000, so a time stamp taken from the fill can
// be told from one that was there before. misshapen() must name one key exactly when the value is
// going to change, and none once fill() has run.
TEST_P(RecordRepairs, StartUpBringsTheStoredValueToItsKindAndRange) {
    const Repair& c = GetParam();
    Record r = startingRecord(500);
    r.set(c.key, c.stored);
    EXPECT_EQ(RecordDefaults::misshapen(r).size(), c.stored == c.after ? 0u : 1u);
    RecordDefaults::fill(r, 1000);
    EXPECT_EQ(r.get(c.key), c.after);
    EXPECT_EQ(RecordDefaults::misshapen(r), std::vector<std::string>{});
}

const double nan = std::nan("");
const double inf = INFINITY;
// Up to here a double holds every whole number exactly; 2^53 + 1 already has no double of its own.
const double top = 9007199254740991.0;  // 2^53 - 1

// Builds an expected list: at() stretches the array to `size`, and empty places become 0, so
// row({0, 3, 2}) is 0, 3, 2 and ten zeros. A longer `first` is not cut.
Value row(std::initializer_list<Value> first, std::size_t size = 13) {
    Value v = Value::array(first);
    v.at(size - 1);
    for (auto& e : v.items())
        if (e.isNull()) e = 0;
    return v;
}

// Levels run from 1 to 50 and lose their fraction: 37.9 gives 37, 51 gives 50. A huge finite
// number goes to the upper limit, but infinity counts as no number and gives 1. Text that reads as
// a number is converted.
INSTANTIATE_TEST_SUITE_P(
    Levels, RecordRepairs,
    ::testing::Values(Repair{keys::growLv, 0, 1}, Repair{keys::growLv, 0.5, 1},
                      Repair{keys::growLv, 37, 37}, Repair{keys::growLv, 37.9, 37},
                      Repair{keys::growLv, 51, 50}, Repair{keys::growLv, 1e300, 50},
                      Repair{keys::growLv, -3, 1}, Repair{keys::growLv, nan, 1},
                      Repair{keys::growLv, inf, 1}, Repair{keys::growLv, -inf, 1},
                      Repair{keys::growLv, "12", 12}, Repair{keys::growLv, "Lv", 1},
                      Repair{keys::growLv, Value::array({7}), 1}, Repair{keys::boxLv, 0, 1},
                      Repair{keys::growExp, 2100000000, 2100000000},
                      Repair{keys::growExp, 1e15, 1e15}, Repair{keys::growExp, 1e300, top},
                      Repair{keys::growExp, -5, 0}, Repair{keys::growExp, nan, 0},
                      Repair{keys::growExp, "", 0}, Repair{keys::growExp, 12.7, 12}));

// Money keeps its fraction (12.25 stays) while the total drops it (0.5 gives 0). A time stamp that
// is no number takes the fill time, 1000, but a negative one goes to 0.
INSTANTIATE_TEST_SUITE_P(
    MoneyAndTime, RecordRepairs,
    ::testing::Values(Repair{keys::money, -250.5, 0}, Repair{keys::money, 12.25, 12.25},
                      Repair{keys::money, nan, 0}, Repair{keys::money, inf, 0},
                      Repair{keys::money, -inf, 0}, Repair{keys::money, "500", 500},
                      Repair{keys::money, "たくさん", 0},
                      Repair{keys::money, 1e300, 999999999999.0},
                      Repair{keys::money, 999999999999.5, 999999999999.0},
                      Repair{keys::totalMoney, -3, 0}, Repair{keys::totalMoney, 0.5, 0},
                      Repair{keys::totalMoney, 900, 900}, Repair{keys::lastTimeStamp, 77, 77},
                      Repair{keys::lastTimeStamp, nan, 1000}, Repair{keys::lastTimeStamp, -1, 0},
                      Repair{keys::play_jikan, 5e9, 5e9}, Repair{keys::play_jikan, -1, 0},
                      Repair{keys::lastAppData, "soon", 0}));

// The repair differs by key: week 7 and week -3 both give 4, though 0 is valid, whereas flag value
// 5 comes down to its limit 2. Month has no small upper limit, so 3e9 stays.
INSTANTIATE_TEST_SUITE_P(
    MonthAndFlags, RecordRepairs,
    ::testing::Values(Repair{keys::oddWeek, -3, 4}, Repair{keys::oddWeek, 0, 0},
                      Repair{keys::oddWeek, 7, 4}, Repair{keys::oddWeek, nan, 4},
                      Repair{keys::oddWeek, 2.5, 2}, Repair{keys::oddMonth, -1, 1},
                      Repair{keys::oddMonth, 0, 1}, Repair{keys::oddMonth, 12, 12},
                      Repair{keys::oddMonth, 3e9, 3e9}, Repair{keys::oddMonth, inf, 1},
                      Repair{keys::soundNg, 2, 0}, Repair{keys::soundNg, "1", 1},
                      Repair{keys::shokaiKidou, 5, 2}, Repair{keys::endingPlayFlg, -1, 0},
                      Repair{keys::install, 3, 1},
                      Repair{keys::used_mfo_version_no_logx, 106, "1.0.6"}));

// Lists are cut or stretched to a fixed length and then repaired entry by entry. In the goods row
// 9 comes down to 3, "2" becomes 2 and 2.5 becomes 2, but the 5 in entry 0 becomes 0. A value that
// is no list at all is replaced by the starting list.
INSTANTIATE_TEST_SUITE_P(
    Lists, RecordRepairs,
    ::testing::Values(
        Repair{keys::FoodKaihouArray, Value::array({0, 3, 2}), row({0, 3, 2})},
        Repair{keys::FoodKaihouArray, row({0, 1}, 20), row({0, 1})},
        Repair{keys::GoodsKaihouArray, Value::array({5, 9, -1, nan, "2", "x", nullptr, 2.5}),
               row({0, 3, 0, 0, 2, 0, 0, 2})},
        // A broken entry of the food list takes the starting value: item 1 owned.
        Repair{keys::FoodKaihouArray, Value::array({0, nan}), row({0, 1})},
        Repair{keys::BookKaihouArray, 7, row({})}, Repair{keys::MechaKaihouArray, "0,1,2", row({})},
        Repair{keys::fieldLvArray, Value::array({0, 0, 0, 0, 0, 8}), row({0, 0, 0, 0, 0, 7}, 10)},
        Repair{keys::usedHistoryArray, Value::array({"", "パン"}),
               Value::array({"", "パン", "", "", ""})},
        Repair{keys::usedHistoryArray, Value::array({"x", 5, nullptr, "バナナ", "a", "b", "c"}),
               Value::array({"", "", "", "バナナ", "a"})},
        Repair{keys::usedHistoryArray, "パン", Value::array(5, "")}));

// A key added to the record without a kind and range would slip past the start-up.
TEST(RecordDefaults, EveryKeyOfTheRecordHasAKindAndARange) {
    for (RecordKey key : keys::all) {
        Record r = startingRecord(5);
        // Three NaN entries fit no key: single values refuse a list, and lists refuse the length
        // and the entries. A key without a rule would be reported zero times.
        r.set(key, Value::array(3, nan));
        EXPECT_EQ(RecordDefaults::misshapen(r).size(), 1u) << key.name();
    }
}

// A record saved before any of these rules: whatever it holds in shape stays exactly as it was.
TEST(RecordDefaults, ARecordInShapeIsLeftAlone) {
    Record r = startingRecord(5);
    r.set(keys::growLv, 50);
    r.set(keys::growExp, 123456789);
    r.set(keys::money, 98765.5);
    r[keys::BookKaihouArray].at(12) = 3;
    r[keys::usedHistoryArray].at(2) = "本";
    r.set(AnyKey{"someOlderKey"}, Value::array({nan, "x"}));
    // The address is taken before the fill, so the last check can tell a list left in place from
    // an equal one put in its stead.
    const Value* books = &r.get(keys::BookKaihouArray);
    Record before = r;
    RecordDefaults::fill(r, 99);
    // NaN is not equal to itself, so the unknown key is compared as text and then removed from
    // both records before they are compared whole.
    EXPECT_EQ(r.textOf(AnyKey{"someOlderKey"}), "NaN,x");
    r.erase(AnyKey{"someOlderKey"});
    before.erase(AnyKey{"someOlderKey"});
    EXPECT_EQ(r, before);
    EXPECT_EQ(&r.get(keys::BookKaihouArray), books);
}

}  // namespace
}  // namespace ravu
