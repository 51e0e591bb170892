/*
 * Connects MyFileObject to a real folder and real SQLite stores through two wrappers that share
 * one FaultPlan. The put and read helpers use the folder and stores directly, past the wrappers,
 * so planned failures hit only the code under test. Storage, warning sink and process state are
 * set through static calls, which is why they are set up before each test and taken back after it.
 */
#pragma once
// A save object's world on a real temporary folder, seen through the fault seams: the test
// plants copies, plans failures, "restarts" the process and reads back what reached disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/storage/FaultPlan.h"
#include "runtime/storage/FaultyFolder.h"
#include "runtime/storage/FaultyStores.h"
#include "save/Amf3.h"
#include "save/MyFileObject.h"

class SaveFixture : public ::testing::Test {
  protected:
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override {
        ravu::MyFileObject::resetProcess();
        // Both wrappers get the same plan, so one plan covers the files and the stores together.
        ravu::MyFileObject::useStorage(std::make_shared<rt::FaultyFolder>(folder, plan),
                                       std::make_shared<rt::FaultyStores>(stores, plan));
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        ravu::MyFileObject::setWarningSink([this](const std::string& w) { warnings.push_back(w); });
    }
    void TearDown() override {
        ravu::MyFileObject::resetProcess();
        ravu::MyFileObject::useStorage(nullptr, nullptr);
        ravu::MyFileObject::setWarningSink(nullptr);
    }

    std::shared_ptr<ravu::MyFileObject> open() { return ravu::MyFileObject::getLocal("ravu"); }
    // A new process on the same device, with no failures planned.
    std::shared_ptr<ravu::MyFileObject> restart() {
        ravu::MyFileObject::resetProcess();
        // Cleared before open(), so that the new object already loads without faults. Warnings
        // gathered before the restart stay in the list.
        plan->clear();
        return open();
    }

    // A record as a copy holds it: its counter and a mark of where it came from.
    static ravu::Record copy(int counter, const char* from) {
        // For example, copy(5, "prim") gives a record with savelastIterator 5 and from "prim", so
        // a test can tell which copy was loaded.
        ravu::Record r;
        r.set(ravu::keys::savelastIterator, counter);
        r.set(ravu::AnyKey{"from"}, from);
        return r;
    }

    void putMaster() { tmp.write("ravu_master", {0, 0, 0, 1}); }
    void putFile(const std::string& name, const ravu::Record& r) {
        tmp.write(name, ravu::Amf3::encodeRecord(r));
    }
    void putStore(const std::string& name, const ravu::Record& r) {
        std::unique_ptr<rt::KeyValueStore> store;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(stores->open(name, false, store), rt::IoError::None);
        rt::KeyValueStore::Entries entries;
        // A store holds each value encoded on its own under its key, while putFile() encodes the
        // whole record as one piece.
        for (const auto& [k, v] : r) entries[k] = ravu::Amf3::encodeValue(v);
        ASSERT_EQ(store->replaceAll(entries), rt::IoError::None);
    }
    // The current layout with both copies in place.
    void putBoth(const ravu::Record& prim, const ravu::Record& seco) {
        putMaster();
        putFile("ravu_prim", prim);
        putStore("ravu_seco", seco);
    }

    ravu::Record file(const std::string& name) {
        ravu::Record r;
        bool empty = false;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(ravu::Amf3::decodeRecord(tmp.read(name), r, empty), ravu::AmfError::None) << name;
        return r;
    }
    ravu::Record prim() { return file("ravu_prim"); }
    ravu::Record seco() {
        ravu::Record r;
        std::unique_ptr<rt::KeyValueStore> store;
        // Opened read-only, so that looking never creates the store. When it cannot be opened, the
        // result is an empty record.
        if (stores->open("ravu_seco", true, store) != rt::IoError::None) return r;
        rt::KeyValueStore::Entries entries;
        EXPECT_EQ(store->readAll(entries), rt::IoError::None);
        for (const auto& [k, bytes] : entries) {
            ravu::Value v;
            EXPECT_EQ(ravu::Amf3::decodeValue(bytes, v), ravu::AmfError::None) << k;
            r.set(ravu::AnyKey{k}, v);
        }
        return r;
    }

    // Must stay the first member: folder and stores take its path in their initialisers. Being
    // destroyed last, it also removes the files after those two members are gone.
    TempFolder tmp;
    std::shared_ptr<rt::PosixFolder> folder = rt::PosixFolder::create(tmp.path());
    std::shared_ptr<rt::SqliteStores> stores = std::make_shared<rt::SqliteStores>(tmp.path());
    std::shared_ptr<rt::FaultPlan> plan = std::make_shared<rt::FaultPlan>();
    std::vector<std::string> warnings;
};
