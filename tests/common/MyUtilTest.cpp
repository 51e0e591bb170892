/*
 * Checks the random draw over a closed range, first with fixed source values and then with the
 * seeded default source, and the grouping of digits with commas.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/MyUtil.h"

namespace ravu {
namespace {

struct RandomFixture : ::testing::Test {
    // The source is shared by the whole program, and the one set below refers to a loop variable
    // that is gone after the test.
    void TearDown() override { MyUtil::setRandomSource(nullptr); }
};

TEST_F(RandomFixture, DrawsMapOntoTheClosedRange) {
    struct Case {
        double r;
        int lo, hi, expected;
    } cases[] = {
        {0.0, 7, 9, 7},          {0.34, 7, 9, 8},     {0.999999, 7, 9, 9},
        {0.0, 5, 5, 5},          {0.999999, 5, 5, 5}, {0.0, -30, 30, -30},
        {0.999999, -30, 30, 30}, {0.5, -30, 30, 0},   {1.0, 7, 9, 9},  // a stray 1 stays in range
        {-0.5, 7, 9, 7},
    };
    // For 0.34 over 7..9, 0.34 * 3 = 1.02, cut to 1, gives 8. Values outside 0 to 1 are held to
    // the nearest end.
    for (const auto& c : cases) {
        MyUtil::setRandomSource([&c] { return c.r; });
        EXPECT_EQ(MyUtil::xGetRandom(c.lo, c.hi), c.expected) << c.r << " " << c.lo << ".." << c.hi;
    }
}

TEST_F(RandomFixture, TheDefaultSourceCoversEveryValueAndNoOther) {
    MyUtil::seed(12345);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = MyUtil::xGetRandom(-30, 30);
        ASSERT_GE(v, -30);
        ASSERT_LE(v, 30);
        seen.insert(v);
    }
    // -30 to 30 holds 30 + 1 + 30 = 61 values.
    EXPECT_EQ(seen.size(), 61u);
}

TEST(Split3degitNumber, GroupsDigitsByThreeFromTheRight) {
    struct Case {
        double n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {999999999999, "999,999,999,999"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {-0.0, "0"},
        {1e18, "1,000,000,000,000,000,000"},
    };
    // The sign takes no part in the grouping, so -999 gets no comma, and negative zero loses its
    // sign.
    for (const auto& c : cases) EXPECT_EQ(MyUtil::split3degitNumber(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace ravu
