// How a save object comes up from whatever the device holds.
#include "SaveFixture.h"

using ravu::MyFileObject;
using ravu::Record;
using ravu::Value;
using rt::Fault;
using rt::FaultOp;

using MyFileObjectLoad = SaveFixture;

// The absence of ravu_master makes this a first start: both copies are laid out at counter 1 and
// the status is READ_INITIALIZE. While the object is open, getLocal hands out the same one.
TEST_F(MyFileObjectLoad, FirstStartOnAnEmptyDeviceLaysOutAFreshStore) {
    auto so = open();
    EXPECT_EQ(so->FILE_STATUS, MyFileObject::READ_INITIALIZE);
    EXPECT_FALSE(so->isExist);
    EXPECT_EQ(so->DENY_FLG, 0);
    EXPECT_EQ(tmp.read("ravu_master"), (Bytes{0, 0, 0, 1}));
    EXPECT_EQ(prim().intOf("savelastIterator"), 1);
    EXPECT_EQ(prim().textOf("used_mfo_version_no_logx"), "1.0.6");
    EXPECT_EQ(seco().intOf("savelastIterator"), 1);
    EXPECT_FALSE(tmp.exists("ravu_errorlog"));
    EXPECT_EQ(so->data.intOf("savelastIterator"), 1);
    EXPECT_EQ(MyFileObject::getLocal("ravu"), so);

    // The next start finds the layout and loads it.
    so->data.set("growLv", 3);
    // The flush lifts the primary to counter 2 while the secondary stays at 1, so the restart
    // takes the primary and reports 2 as loaded_iterator.
    ASSERT_TRUE(so->flush());
    auto again = restart();
    EXPECT_NE(again, so);
    EXPECT_EQ(again->FILE_STATUS, MyFileObject::READ_SUCCESS);
    EXPECT_TRUE(again->isExist);
    EXPECT_EQ(again->data.intOf("growLv"), 3);
    EXPECT_EQ(again->loaded_iterator, 2);
}

// The newer copy wins, a tie goes to the secondary, and only a lag of more than five saves
// is mended at once.
TEST_F(MyFileObjectLoad, CountersPickTheCopyAndMendOnlyABigLag) {
    // p and s are the counters the copies start with. 12 against 7 is a lag of 5 and stays, 13
    // against 7 is a lag of 6 and the secondary is rewritten at 13. The mend stores the loaded
    // counter as it is, without raising it.
    struct Case {
        int p, s;
        const char* loaded;
        int primAfter, secoAfter;
    } cases[] = {
        {12, 7, "prim", 12, 7}, {13, 7, "prim", 13, 13}, {7, 7, "seco", 7, 7},
        {7, 12, "seco", 7, 12}, {7, 13, "seco", 13, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "prim " << c.p << ", seco " << c.s);
        putBoth(copy(c.p, "prim"), copy(c.s, "seco"));
        auto so = restart();
        EXPECT_EQ(so->FILE_STATUS, MyFileObject::READ_SUCCESS);
        EXPECT_EQ(so->data.textOf("from"), c.loaded);
        EXPECT_EQ(so->loaded_iterator, std::max(c.p, c.s));
        EXPECT_EQ(prim().intOf("savelastIterator"), c.primAfter);
        EXPECT_EQ(seco().intOf("savelastIterator"), c.secoAfter);
    }
}

TEST_F(MyFileObjectLoad, AnUnreadablePrimaryIsRewrittenFromTheSecondary) {
    // error is the code the load must leave in primErrorFlg, so that the ways of failing can be
    // told apart.
    struct Case {
        const char* what;
        int error;
        std::function<void()> damage;
    } cases[] = {
        {"truncated to 0 bytes", MyFileObject::ERROR_TYPE_READ_EOF,
         [this] { tmp.write("ravu_prim", {}); }},
        {"cut inside the object", MyFileObject::ERROR_TYPE_READ_EOF,
         [this] {
             // The input ends before the object is complete, which counts as a premature end and
             // not as bad data.
             tmp.write("ravu_prim", {0x0A, 0x0B, 0x01, 0x03, 'a'});
         }},
        {"missing", MyFileObject::ERROR_TYPE_NOTFOUND,
         [this] { std::remove(tmp.file("ravu_prim").c_str()); }},
        {"not AMF", MyFileObject::ERROR_TYPE_READ_DEF,
         [this] {
             tmp.write("ravu_prim", {0xFF, 0xFF});
         }},
        {"a value no record holds", MyFileObject::ERROR_TYPE_READ_DEF,
         [this] {
             // Being readable is not enough. A stored null passes as a copy without a record, but
             // this value counts as an error.
             tmp.write("ravu_prim", {0x04, 0x05});
         }},
        {"device error on reading", MyFileObject::ERROR_TYPE_READ_IO,
         [this] { plan->add(FaultOp::Read, "ravu_prim", Fault::Eio); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The damaged copy has the higher counter, 40 against 9. It must not count: the
        // secondary's record is loaded and the primary is rewritten at 9, so the counter goes
        // back.
        putBoth(copy(40, "prim"), copy(9, "seco"));
        MyFileObject::resetProcess();
        // Cleared before the damage, because a damage may itself add a fault to the plan.
        plan->clear();
        c.damage();
        auto so = open();
        EXPECT_EQ(so->primErrorFlg, c.error);
        EXPECT_EQ(so->FILE_STATUS, MyFileObject::READ_SECO_ONLY);
        EXPECT_EQ(so->data.textOf("from"), "seco");
        EXPECT_TRUE(so->isExist);
        EXPECT_EQ(prim().textOf("from"), "seco");
        EXPECT_EQ(prim().intOf("savelastIterator"), 9);
    }
}

TEST_F(MyFileObjectLoad, AnUnreadableSecondaryIsRewrittenFromThePrimary) {
    // The counterpart for the secondary, where an empty store is treated as a missing copy.
    struct Case {
        const char* what;
        int error;
        std::function<void()> damage;
    } cases[] = {
        {"empty store", MyFileObject::ERROR_TYPE_NOTFOUND,
         [this] { putStore("ravu_seco", Record{}); }},
        {"undecodable entry", MyFileObject::ERROR_TYPE_READ_DEF,
         [this] {
             // Goes straight to the store, past the record, to leave a lone byte that does not
             // decode as the counter's value.
             std::unique_ptr<rt::KeyValueStore> s;
             stores->open("ravu_seco", false, s);
             s->replaceAll({{"savelastIterator", {0x04}}});
         }},
        {"damaged database", MyFileObject::ERROR_TYPE_READ_DEF,
         [this] {
             // SQLite reads newer pages from the write-ahead log, so a log left behind could hide
             // the damage to the main file.
             std::remove(tmp.file("ravu_seco.sqlite-wal").c_str());
             tmp.write("ravu_seco.sqlite", Bytes(4096, 0x33));
         }},
        {"device error on reading", MyFileObject::ERROR_TYPE_READ_IO,
         [this] { plan->add(FaultOp::StoreRead, "ravu_seco", Fault::Eio); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putBoth(copy(9, "prim"), copy(40, "seco"));
        MyFileObject::resetProcess();
        plan->clear();
        c.damage();
        auto so = open();
        EXPECT_EQ(so->secoErrorFlg, c.error);
        EXPECT_EQ(so->FILE_STATUS, MyFileObject::READ_PRIM_ONLY);
        EXPECT_EQ(so->data.textOf("from"), "prim");
        EXPECT_EQ(seco().textOf("from"), "prim");
        // A damaged database is replaced, unlike a store that will not open, which counts as a
        // device out of storage.
        EXPECT_EQ(so->LESS_MEMORY_FLG, 0);
    }
}

TEST_F(MyFileObjectLoad, BothCopiesUnreadableRefuseEveryWriteAndLeaveTheCopiesAlone) {
    // With the master in place this is no first start, so two unreadable copies are a failure and
    // not a reason to start afresh.
    putMaster();
    tmp.write("ravu_prim", {0x0A, 0x0B});
    putStore("ravu_seco", Record{});
    const Bytes primBefore = tmp.read("ravu_prim");
    auto so = open();
    EXPECT_EQ(so->FILE_STATUS, MyFileObject::READ_FAILURE);
    EXPECT_EQ(so->DENY_FLG, 1);
    EXPECT_EQ(MyFileObject::ERROR_FLG, 1);
    EXPECT_FALSE(so->isExist);
    EXPECT_EQ(tmp.read("ravu_errorlog"), (Bytes{0, 0, 0, 1}));
    // The game still gets a usable record, with just the counter in it, but DENY_FLG refuses
    // writes to both copies so that what is left on disk stays as it was.
    EXPECT_EQ(so->data.size(), 1u);
    EXPECT_EQ(so->data.intOf("savelastIterator"), 1);

    so->data.set("growLv", 9);
    EXPECT_FALSE(so->flush());
    so->activationFlg = 1;
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(tmp.read("ravu_prim"), primBefore);
    EXPECT_TRUE(seco().empty());
}

TEST_F(MyFileObjectLoad, CopiesThatHoldNoRecordStartFreshAndKeepWriting) {
    putMaster();
    // A null reads without an error, and that separates this case from two unreadable copies: the
    // load finds no record but does not deny writes.
    tmp.write("ravu_prim", {0x01});  // a stored null
    putStore("ravu_seco", Record{});
    auto so = open();
    EXPECT_EQ(so->DENY_FLG, 0);
    EXPECT_EQ(MyFileObject::ERROR_FLG, 0);
    EXPECT_FALSE(so->isExist);
    EXPECT_EQ(so->data.intOf("savelastIterator"), 1);
    so->data.set("growLv", 2);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(prim().intOf("growLv"), 2);
    EXPECT_EQ(prim().intOf("savelastIterator"), 2);
}

TEST_F(MyFileObjectLoad, AnErrorLogGoesOnceACopyLoads) {
    putBoth(copy(3, "prim"), copy(2, "seco"));
    tmp.write("ravu_errorlog", {0, 0, 0, 1});
    open();
    EXPECT_FALSE(tmp.exists("ravu_errorlog"));
}

// The device counts as out of storage when a store will not open, a file will not close or
// the folder cannot be looked into; from then on nothing is written in this process, not
// even a mend at load. The fault strikes once, so a later write would get through.
TEST_F(MyFileObjectLoad, ADeviceOutOfStorageStopsAllWriting) {
    struct Case {
        const char* what;
        FaultOp op;
        const char* name;
        const char* loaded;  // null: a fresh record
    } cases[] = {
        {"store will not open", FaultOp::StoreOpen, "ravu_seco", "prim"},
        // The bytes were read; only the handle would not close.
        {"primary will not close after reading", FaultOp::Close, "ravu_prim", "prim"},
        // Not knowing whether the layout is there must not lead to a fresh one over it.
        {"master cannot be looked up", FaultOp::Stat, "ravu_master", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putBoth(copy(5, "prim"), copy(4, "seco"));
        MyFileObject::resetProcess();
        plan->clear();
        plan->add(c.op, c.name, Fault::Eio, 0, 1);
        auto so = open();
        EXPECT_EQ(MyFileObject::LESS_MEMORY_FLG, 1);
        if (c.loaded) {
            EXPECT_EQ(so->data.textOf("from"), c.loaded);
        } else {
            EXPECT_FALSE(so->data.has("from"));
        }
        EXPECT_FALSE(so->flush());
        // With the plan cleared no fault stands in the way any more, so this refusal comes from
        // the process-wide flag. The counters must stay at 5 and 4.
        plan->clear();
        EXPECT_FALSE(so->flush());
        EXPECT_EQ(prim().intOf("savelastIterator"), 5);
        EXPECT_EQ(seco().intOf("savelastIterator"), 4);

        // A second object of the same process gets an empty record and stores nothing.
        auto other = MyFileObject::getLocal("other");
        EXPECT_TRUE(other->data.empty());
        EXPECT_FALSE(tmp.exists("other_master"));
    }
}

TEST_F(MyFileObjectLoad, NoPrivateFolderCountsAsOutOfStorage) {
    // Without a folder getLocal still returns an object, one that refuses to store.
    MyFileObject::useStorage(nullptr, nullptr);
    auto so = open();
    EXPECT_EQ(MyFileObject::LESS_MEMORY_FLG, 1);
    EXPECT_FALSE(so->flush());
}

TEST_F(MyFileObjectLoad, AFailedFirstStartRefusesWrites) {
    // Failing to write the master leaves the layout unfinished. The object denies writes, and the
    // missing master makes the next start a first start again.
    plan->add(FaultOp::Write, "ravu_master", Fault::NoSpace);
    auto so = open();
    EXPECT_EQ(so->mastErrorFlg, MyFileObject::ERROR_TYPE_WRITE_Error);
    EXPECT_EQ(so->DENY_FLG, 1);
    EXPECT_EQ(MyFileObject::ERROR_FLG, 1);
    EXPECT_FALSE(so->flush());
    EXPECT_FALSE(tmp.exists("ravu_master"));

    // Nothing marked the layout as current, so the next start tries again.
    auto again = restart();
    EXPECT_EQ(again->FILE_STATUS, MyFileObject::READ_INITIALIZE);
    EXPECT_EQ(again->DENY_FLG, 0);
}

TEST_F(MyFileObjectLoad, APrimaryOfTheOlderLayoutIsTakenOverAtTheFirstStart) {
    // The lack of savelastIterator marks this record as the older layout. Its entries go into both
    // copies, and the counter starts at 1.
    Record old;
    old.set("growLv", 7);
    old.set("FoodKaihouArray", Value::array({0, 3, 2}));
    putFile("ravu_prim", old);
    auto so = open();
    EXPECT_EQ(so->FILE_STATUS, MyFileObject::READ_OLD_RESERVE);
    EXPECT_TRUE(so->isExist);
    EXPECT_EQ(so->data.intOf("growLv"), 7);
    EXPECT_EQ(prim().intOf("growLv"), 7);
    EXPECT_EQ(seco().get("FoodKaihouArray"), Value::array({0, 3, 2}));
    EXPECT_EQ(prim().intOf("savelastIterator"), 1);

    // A device that fails while the old copy is read leaves it for the next start.
    MyFileObject::resetProcess();
    std::remove(tmp.file("ravu_master").c_str());
    putFile("ravu_prim", old);
    // The close fails once, while the old copy is being read. Laying out a store now could
    // overwrite that copy, so the load stops: no master is written and growLv 7 is still there for
    // the restart.
    plan->add(FaultOp::Close, "ravu_prim", Fault::Eio, 0, 1);
    auto failing = open();
    EXPECT_EQ(failing->DENY_FLG, 1);
    EXPECT_FALSE(tmp.exists("ravu_master"));
    EXPECT_EQ(prim().intOf("growLv"), 7);
    EXPECT_EQ(restart()->data.intOf("growLv"), 7);

    // A file that counted saves belongs to no older layout and is not taken over.
    MyFileObject::resetProcess();
    std::remove(tmp.file("ravu_master").c_str());
    putFile("ravu_prim", copy(30, "counted"));
    auto fresh = open();
    EXPECT_EQ(fresh->FILE_STATUS, MyFileObject::READ_INITIALIZE);
    EXPECT_FALSE(fresh->data.has("from"));
}

TEST_F(MyFileObjectLoad, TheLegacyStoreIsTakenOverOnce) {
    // The legacy store wins over two good copies. Its record is saved with the next counter, one
    // above the primary's 4, so 5.
    putBoth(copy(4, "prim"), copy(3, "seco"));
    Record legacy;
    legacy.set("install", 1);
    legacy.set("growLv", 12);
    putStore("ravu", legacy);
    auto so = open();
    EXPECT_EQ(so->FILE_STATUS, MyFileObject::READ_OLD_RESERVE);
    EXPECT_EQ(so->data.intOf("growLv"), 12);
    // The flag travels in the saved record and keeps the next start from taking the legacy store
    // again. Otherwise growLv would fall from 13 back to 12.
    EXPECT_EQ(so->data.intOf("oldSharedObjectDataConvertedFlg"), 1);
    EXPECT_EQ(prim().intOf("growLv"), 12);
    EXPECT_EQ(prim().intOf("savelastIterator"), 5);

    so->data.set("growLv", 13);
    so->flush();
    auto again = restart();
    EXPECT_EQ(again->FILE_STATUS, MyFileObject::READ_SUCCESS);
    EXPECT_EQ(again->data.intOf("growLv"), 13);

    // Without a finished installation there is nothing to take over.
    std::remove(tmp.file("ravu_master").c_str());
    legacy.set("install", 0);
    putStore("ravu", legacy);
    auto uninstalled = restart();
    EXPECT_EQ(uninstalled->FILE_STATUS, MyFileObject::READ_INITIALIZE);
    EXPECT_FALSE(uninstalled->data.has("growLv"));
}

TEST_F(MyFileObjectLoad, TheLaterReserveCopyIsTakenOverAndBothAreDeleted) {
    struct Case {
        const char* what;
        // A smaller age is a later file: 10 against 100 makes that reserve 90 seconds younger, and
        // it wins. Equal times go to reserve1.
        long long age1, age2;  // seconds before now
        const char* taken;
    } cases[] = {
        {"reserve2 later", 100, 10, "reserve2"},
        {"reserve1 later", 10, 100, "reserve1"},
        {"same time", 50, 50, "reserve1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putBoth(copy(6, "prim"), copy(6, "seco"));
        putFile("ravu_reserve1", copy(99, "reserve1"));
        putFile("ravu_reserve2", copy(99, "reserve2"));
        // Taken once for both files, so that equal ages give exactly equal times.
        auto now = std::filesystem::file_time_type::clock::now();
        std::filesystem::last_write_time(tmp.file("ravu_reserve1"),
                                         now - std::chrono::seconds(c.age1));
        std::filesystem::last_write_time(tmp.file("ravu_reserve2"),
                                         now - std::chrono::seconds(c.age2));
        auto so = restart();
        EXPECT_EQ(so->FILE_STATUS, MyFileObject::READ_OLD_RESERVE);
        EXPECT_EQ(so->data.textOf("from"), c.taken);
        EXPECT_EQ(prim().textOf("from"), c.taken);
        EXPECT_FALSE(tmp.exists("ravu_reserve1"));
        EXPECT_FALSE(tmp.exists("ravu_reserve2"));
    }

    // An unreadable reserve is deleted too, and the other one still counts.
    putBoth(copy(6, "prim"), copy(6, "seco"));
    tmp.write("ravu_reserve1", {0xEE});
    putFile("ravu_reserve2", copy(99, "reserve2"));
    auto so = restart();
    EXPECT_EQ(so->data.textOf("from"), "reserve2");
    EXPECT_FALSE(tmp.exists("ravu_reserve1"));

    // One that cannot be deleted is left alone, or it would roll the game back at every start.
    putBoth(copy(6, "prim"), copy(6, "seco"));
    putFile("ravu_reserve1", copy(99, "reserve1"));
    MyFileObject::resetProcess();
    plan->clear();
    // The removal is refused, so the reserve is passed over. The copies tie at 6, which goes to
    // the secondary.
    plan->add(FaultOp::Remove, "ravu_reserve1", Fault::Access);
    auto stuck = open();
    EXPECT_EQ(stuck->FILE_STATUS, MyFileObject::READ_SUCCESS);
    EXPECT_EQ(stuck->data.textOf("from"), "seco");
}

TEST_F(MyFileObjectLoad, AReadApartSeesTheLastFlushAndLeavesTheRunningObjectAlone) {
    auto so = open();
    so->data.set("growLv", 7);
    ASSERT_TRUE(so->flush());
    so->data.set("growLv", 8);  // not flushed
    // Reads the same folder into a separate object, so it finds the 7 on disk and not the 8 in
    // memory. The running object stays the one getLocal gives out, and it can still flush.
    auto apart = MyFileObject::readApart("ravu", folder, stores);
    EXPECT_EQ(apart->FILE_STATUS, MyFileObject::READ_SUCCESS);
    EXPECT_EQ(apart->data.intOf("growLv"), 7);
    EXPECT_EQ(open(), so);
    EXPECT_EQ(so->CLOSED_FLG, 0);
    EXPECT_TRUE(so->flush());
    EXPECT_EQ(prim().intOf("growLv"), 8);

    // An unreadable folder shows no dialog and leaves the process's flags as they were.
    tmp.write("ravu_prim", {0x0A, 0x0B});
    putStore("ravu_seco", Record{});
    // An ordinary load of these two copies would set ERROR_FLG and ALERT_FLG and raise the dialog.
    // A read apart reports the failure through its own FILE_STATUS.
    auto broken = MyFileObject::readApart("ravu", folder, stores);
    EXPECT_EQ(broken->FILE_STATUS, MyFileObject::READ_FAILURE);
    EXPECT_EQ(MyFileObject::ERROR_FLG, 0);
    EXPECT_EQ(MyFileObject::ALERT_FLG, 0);
    EXPECT_EQ(MyFileObject::alertDialog(), nullptr);
}
