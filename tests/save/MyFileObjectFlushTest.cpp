// How a save object stores its record, and what it does when storing fails.
#include <climits>
#include <cmath>

#include "SaveFixture.h"
#include "save/Count.h"

using ravu::MyFileObject;
using ravu::Record;
using ravu::Value;
using rt::Fault;
using rt::FaultOp;

using MyFileObjectFlush = SaveFixture;

// activationFlg picks the copy: 0 writes the primary, 1 the secondary, and 2 stores nothing unless
// exitFlg is set. Both copies draw on one counter, savelastIterator, which a successful flush
// raises by one and writes into the chosen copy alone. Both start at 1; then the primary gets 2,
// the secondary 3 and, on exit, 4. The higher number marks the newer copy.
TEST_F(MyFileObjectFlush, TheActivationStateChoosesTheCopy) {
    auto so = open();
    so->data.set(ravu::keys::money, 10.5);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(so->LAST_WRITE_NO, 1);
    EXPECT_EQ(prim().numberOf(ravu::keys::money), 10.5);
    EXPECT_EQ(prim().intOf(ravu::keys::savelastIterator), 2);
    EXPECT_EQ(seco().intOf(ravu::keys::savelastIterator), 1);

    // Being sent to the background: the secondary store.
    so->activationFlg = 1;
    so->data.set(ravu::keys::money, 11);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(so->LAST_WRITE_NO, 2);
    EXPECT_EQ(seco().intOf(ravu::keys::money), 11);
    EXPECT_EQ(seco().intOf(ravu::keys::savelastIterator), 3);
    EXPECT_EQ(prim().intOf(ravu::keys::savelastIterator), 2);

    // After everyone handled the deactivation only an exit still stores.
    so->activationFlg = 2;
    so->exitFlg = 1;
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(seco().intOf(ravu::keys::savelastIterator), 4);
    EXPECT_EQ(so->IGNORE_FLG, 0);
}

// The refused flush at activationFlg 2 is what pins: IGNORE_FLG then holds the number of the copy
// written last, here 2. The pin outranks activationFlg, so with that back at 0 growLv still goes
// to the secondary and the primary does not get it.
TEST_F(MyFileObjectFlush, AFlushInTheBackgroundPinsEveryLaterWriteToTheSecondary) {
    auto so = open();
    so->activationFlg = 1;
    ASSERT_TRUE(so->flush());
    so->activationFlg = 2;
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(so->IGNORE_FLG, 2);

    so->activationFlg = 0;
    so->data.set(ravu::keys::growLv, 4);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(seco().intOf(ravu::keys::growLv), 4);
    EXPECT_FALSE(prim().has(ravu::keys::growLv));
}

// The same refusal with no earlier write has no copy to pin, so IGNORE_FLG stays 0 and the next
// flush in the foreground succeeds.
TEST_F(MyFileObjectFlush, AFlushBeforeAnyChosenWriteStaysUnpinned) {
    auto so = open();
    so->activationFlg = 2;
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(so->IGNORE_FLG, 0);
    so->activationFlg = 0;
    EXPECT_TRUE(so->flush());
}

// The primary is written beside itself and renamed over the old one, so a failing device
// (or a death mid-write) leaves the last good copy in place.
TEST_F(MyFileObjectFlush, AFailedPrimaryWriteKeepsTheLastGoodCopy) {
    struct Case {
        const char* what;
        FaultOp op;
        Fault fault;
    } cases[] = {
        {"open refused", FaultOp::Open, Fault::Access},
        {"device error", FaultOp::Write, Fault::Eio},
        {"device full", FaultOp::Write, Fault::NoSpace},
        {"short writes", FaultOp::Write, Fault::ShortWrite},
        {"sync fails", FaultOp::Sync, Fault::Eio},
        {"rename fails", FaultOp::Rename, Fault::Eio},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(tmp.file("ravu_master").c_str());
        auto so = restart();
        so->data.set(ravu::keys::growLv, 2);
        ASSERT_TRUE(so->flush());
        const Bytes good = tmp.read("ravu_prim");

        plan->add(c.op, "ravu_prim", c.fault);
        so->data.set(ravu::keys::growLv, 3);
        EXPECT_FALSE(so->flush());
        EXPECT_EQ(tmp.read("ravu_prim"), good);
        EXPECT_FALSE(tmp.exists("ravu_prim.tmp"));
        // A write that fails for lack of space still leaves this flag at 0; a failing close is
        // what sets it, as a later test shows.
        EXPECT_EQ(MyFileObject::LESS_MEMORY_FLG, 0);

        // The failure pinned the primary, even while being sent to the background.
        EXPECT_EQ(so->IGNORE_FLG, 1);
        plan->clear();
        so->activationFlg = 1;
        ASSERT_TRUE(so->flush());
        EXPECT_EQ(prim().intOf(ravu::keys::growLv), 3);
        EXPECT_EQ(seco().intOf(ravu::keys::savelastIterator), 1);
    }
}

TEST_F(MyFileObjectFlush, OneShortWriteIsCompletedNotLost) {
    auto so = open();
    so->data.set(ravu::keys::usedHistoryArray, Value::array({"", "土器", "ラジオ", "", ""}));
    // With 0, 1 the flush must get past the short write and store the rest. The case table above
    // plans the same fault without these arguments, and there the flush fails.
    plan->add(FaultOp::Write, "ravu_prim", Fault::ShortWrite, 0, 1);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(prim().get(ravu::keys::usedHistoryArray).at(2).text(), "ラジオ");
}

// Mirrors the primary's failure: the counter in the store still reads 1, and the pin is the number
// of the copy that failed, 2. Even NoSpace leaves LESS_MEMORY_FLG at 0 here.
TEST_F(MyFileObjectFlush, AFailedSecondaryWriteKeepsItsLastContentAndPinsIt) {
    for (Fault fault : {Fault::Eio, Fault::NoSpace, Fault::Access}) {
        std::remove(tmp.file("ravu_master").c_str());
        auto so = restart();
        so->activationFlg = 1;
        plan->add(FaultOp::StoreCommit, "ravu_seco", fault);
        so->data.set(ravu::keys::growLv, 5);
        EXPECT_FALSE(so->flush());
        EXPECT_EQ(seco().intOf(ravu::keys::savelastIterator), 1);
        EXPECT_EQ(so->IGNORE_FLG, 2);
        EXPECT_EQ(MyFileObject::LESS_MEMORY_FLG, 0);
    }
}

TEST_F(MyFileObjectFlush, AFileThatWillNotCloseMeansTheDeviceIsFull) {
    auto so = open();
    plan->add(FaultOp::Close, "ravu_prim", Fault::NoSpace, 0, 1);
    EXPECT_FALSE(so->flush());
    // From here the flag stops writes to both copies: the next flush fails too, and with
    // activationFlg at 1 the secondary still keeps counter 1. The flag belongs to the class, so it
    // outlives this object.
    EXPECT_EQ(MyFileObject::LESS_MEMORY_FLG, 1);
    EXPECT_FALSE(so->flush());
    so->activationFlg = 1;
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(seco().intOf(ravu::keys::savelastIterator), 1);
}

TEST_F(MyFileObjectFlush, ValuesComeBackAsTheyWereStored) {
    auto so = open();
    so->data.set(ravu::keys::money, 999999999999.75);
    so->data.set(ravu::keys::lastTimeStamp, 1766440000123.0);
    so->data.set(ravu::keys::growExp, -3);
    so->data.set(ravu::keys::FoodKaihouArray,
                 Value::array({0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    so->data.set(ravu::keys::usedHistoryArray, Value::array({"", "土器", "", "", ""}));
    so->data.set(ravu::AnyKey{"gone"}, Value{});
    ASSERT_TRUE(so->flush());
    so->activationFlg = 1;
    ASSERT_TRUE(so->flush());
    // Taken after both flushes, so it carries the secondary's counter. The primary is one flush
    // older and is compared by size alone; restart() loads the secondary, whose counter is higher.
    // A null entry is not stored, hence the erase of "gone".
    Record expected = so->data;
    expected.erase(ravu::AnyKey{"gone"});
    EXPECT_EQ(prim().size(), expected.size());
    auto back = restart();
    EXPECT_EQ(back->data, expected);
    Record s = seco();
    EXPECT_EQ(s, expected);
}

TEST_F(MyFileObjectFlush, AClosedObjectRefusesAndWarns) {
    auto so = open();
    so->data.set(ravu::keys::growLv, 8);
    ASSERT_TRUE(so->flush());
    MyFileObject::close("ravu");
    EXPECT_EQ(so->CLOSED_FLG, 1);
    EXPECT_TRUE(so->data.empty());
    EXPECT_FALSE(so->flush());
    so->clear();
    so->viewAlertMessage();
    // One warning each from flush(), clear() and viewAlertMessage(); reading CLOSED_FLG and data
    // gave none.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0],
              "★警告対象★：ravu：クローズ宣言をしたものへアクセスしています\u3000"
              "再度getLocalをするまで処理は全て無効化されます");
    EXPECT_TRUE(tmp.exists("ravu_master"));

    auto fresh = MyFileObject::getLocal("ravu");
    // so still holds the closed object, so the new one cannot share its address. Loading 8 below
    // shows that clear() on the closed object left the stored copies alone.
    EXPECT_NE(fresh, so);
    EXPECT_EQ(fresh->data.intOf(ravu::keys::growLv), 8);
    EXPECT_TRUE(fresh->flush());
}

TEST_F(MyFileObjectFlush, ClearStartsTheStoreAfreshInPlace) {
    auto so = open();
    so->data.set(ravu::keys::growLv, 8);
    so->data.set(ravu::keys::FoodKaihouArray, Value::array({0, 1}));
    ASSERT_TRUE(so->flush());
    // This reference is held across clear(), which must therefore keep the entry in place:
    // replacing it would leave ranks dangling when index 3 is written below.
    Value& ranks = so->data[ravu::keys::FoodKaihouArray];
    tmp.write("ravu_errorlog", {0, 0, 0, 1});
    so->clear();
    EXPECT_FALSE(tmp.exists("ravu_errorlog"));
    EXPECT_EQ(prim().intOf(ravu::keys::savelastIterator), 1);
    EXPECT_FALSE(prim().has(ravu::keys::growLv));
    EXPECT_EQ(seco().size(), 1u);
    EXPECT_FALSE(so->data.has(ravu::keys::growLv));
    EXPECT_EQ(so->data.intOf(ravu::keys::savelastIterator), 1);
    // Whoever held an entry still holds a live one.
    ranks.at(3) = 1;
    EXPECT_EQ(so->data.get(ravu::keys::FoodKaihouArray).at(3).toInt(), 1);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(prim().intOf(ravu::keys::savelastIterator), 2);
}

// The counter goes on past 32 bits, so the newer copy keeps winning; at the top of the whole
// numbers a real holds exactly it stays, and a counter that is no count at all reads as 0.
TEST_F(MyFileObjectFlush, TheCounterGoesOnPast32BitsAndStopsAtTheTop) {
    const double top = static_cast<double>(ravu::kCountMax);
    struct Case {
        Value stored;
        // Stored counter plus one, once it has been read as a count: INT_MAX gives 2147483648 and
        // does not wrap, and 1e300 is cut to top. NaN, -5, "many" and an array read as 0 and give
        // 1, while the text "12" reads as 12 and gives 13.
        double afterFlush;
    } cases[] = {
        {double{INT_MAX}, double{INT_MAX} + 1},
        {4294967296.0, 4294967297.0},
        {top - 1, top},
        {top, top},
        {1e300, top},
        {std::nan(""), 1},
        {-5, 1},
        {"12", 13},
        {"many", 1},
        {Value::array({7}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toText());
        ravu::Record r;
        r.set(ravu::keys::savelastIterator, c.stored);
        putBoth(r, copy(0, "seco"));
        auto so = restart();
        ASSERT_TRUE(so->flush());
        EXPECT_EQ(prim().numberOf(ravu::keys::savelastIterator), c.afterFlush);
    }
    // Past 32 bits the newer copy still wins at load.
    ravu::Record p = copy(0, "prim"), s = copy(0, "seco");
    // Both counters exceed INT_MAX, so a comparison clamped to 32 bits would see a tie. The "from"
    // entry tells which copy was loaded.
    p.set(ravu::keys::savelastIterator, 4294967300.0);
    s.set(ravu::keys::savelastIterator, 4294967296.0);
    putBoth(p, s);
    EXPECT_EQ(restart()->data.textOf(ravu::AnyKey{"from"}), "prim");
}
