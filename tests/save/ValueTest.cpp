/*
 * Checks how a Value turns into an integer, a number and a text, how its arrays grow, and how a
 * Record keeps its entries. The conversions run through tables of cases. That plain strings are
 * refused as record keys is checked while compiling, by a concept and static assertions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "save/Record.h"
#include "save/Value.h"

using ravu::Record;
using ravu::Value;

TEST(Value, IntegerValueFollowsTheClassicConversion) {
    // Fractions are cut towards zero, and NaN, infinity and texts that are no number give 0. Large
    // numbers wrap around at 2 to the power of 32: 4294967297 is one more than that and gives 1,
    // while 2147483648 falls on the sign bit and gives the smallest int.
    struct Case {
        Value v;
        int expected;
    } cases[] = {
        {Value{}, 0},
        {Value(3.9), 3},
        {Value(-3.9), -3},
        {Value(std::nan("")), 0},
        {Value(INFINITY), 0},
        {Value("12"), 12},
        {Value(" 7.8 "), 7},
        {Value("abc"), 0},
        {Value(""), 0},
        {Value("0x1A"), 26},
        {Value(4294967297.0), 1},
        {Value(2147483648.0), -2147483648},
        {Value::array({5}), 5},
        {Value::array({1, 2}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.toInt(), c.expected) << c.v.toText();
}

TEST(Value, TextFormOfNumbersIsTheShortestClassicForm) {
    // Plain digits are used below 1e21 and down to 0.000001; beyond that the exponent form takes
    // over. Negative zero loses its sign.
    struct Case {
        double n;
        const char* text;
    } cases[] = {
        {12, "12"},
        {-1, "-1"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345680000"},
        {0.000001, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {-0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Value(c.n).toText(), c.text);
    EXPECT_EQ(Value(std::nan("")).toText(), "NaN");
    EXPECT_EQ(Value{}.toText(), "null");
    // Inside an array a null becomes empty text, though on its own it reads "null".
    EXPECT_EQ(Value::array({1, Value{}, "a"}).toText(), "1,,a");
    // A number followed by other characters is refused as a whole, and "inf" is too; the word has
    // to be spelt Infinity.
    EXPECT_TRUE(std::isnan(Value("1e5x").toNumber()));
    EXPECT_TRUE(std::isnan(Value("inf").toNumber()));
    EXPECT_EQ(Value("-Infinity").toNumber(), -INFINITY);
}

TEST(Value, ArrayEntriesGrowDenselyAndReadNullPastTheEnd) {
    Value v;
    // Writing to entry 3 turns the null value into an array and fills entries 0 to 2 with null.
    v.at(3) = 2;
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(v.size(), 4u);
    EXPECT_TRUE(v.at(0).isNull());
    // The const reference picks the reading form of at(), which returns null past the end and
    // leaves the size at 4.
    const Value& cv = v;
    EXPECT_TRUE(cv.at(10).isNull());
    EXPECT_EQ(v.size(), 4u);
}

TEST(Record, EntriesStayPutAcrossCopiesAndResets) {
    Record r;
    r.set(ravu::keys::FoodKaihouArray, Value::array(13, 0));
    // Taken before copyFrom() and resetTo(), so both must change the entry in place. Replacing the
    // entry object would leave this reference dangling.
    Value& ranks = r[ravu::keys::FoodKaihouArray];
    Record other;
    other.set(ravu::keys::FoodKaihouArray, Value::array({0, 3}));
    other.set(ravu::keys::growLv, 4);
    r.copyFrom(other);
    EXPECT_EQ(ranks.at(1).toInt(), 3);  // the holder sees the new content
    EXPECT_EQ(r.intOf(ravu::keys::growLv), 4);

    Record fresh;
    fresh.set(ravu::keys::savelastIterator, 1);
    r.resetTo(fresh);
    // After a reset the key stays with a null value: has() says no while contains() says yes. That
    // is what keeps ranks valid.
    EXPECT_FALSE(r.has(ravu::keys::FoodKaihouArray));
    EXPECT_TRUE(r.contains(ravu::keys::FoodKaihouArray));
    EXPECT_TRUE(ranks.isNull());  // still a valid reference
    EXPECT_EQ(r.intOf(ravu::AnyKey{"missing"}), 0);
    EXPECT_EQ(r.textOf(ravu::AnyKey{"missing"}), "null");
}

// The game's keys are named once (keys::growLv); text reaches the record only spelt out as
// AnyKey, so a misspelt literal such as intOf("gorwLv") does not compile.
template <class K>
concept TakenAsKey = requires(Record& r, const Record& cr, K k) {
    cr.intOf(k);
    cr.has(k);
    r[k];
    r.set(k, Value{});
};
// These must hold as well, or the refusals below could pass merely because one of the four calls
// no longer compiles for any key.
static_assert(TakenAsKey<ravu::RecordKey> && TakenAsKey<ravu::AnyKey>);
static_assert(!TakenAsKey<const char*> && !TakenAsKey<std::string> &&
              !TakenAsKey<std::string_view>);

TEST(Record, NamedAndSpeltKeysReachTheSameEntry) {
    Record r;
    r.set(ravu::AnyKey{"growLv"}, 12);
    EXPECT_EQ(r.intOf(ravu::keys::growLv), 12);
    // Unlike resetTo(), erase() takes the entry out altogether, so contains() is false afterwards.
    r.erase(ravu::keys::growLv);
    EXPECT_FALSE(r.contains(ravu::AnyKey{"growLv"}));
}
