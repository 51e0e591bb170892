#pragma once
// The headless host with the network twins and a save object on a temporary folder, for the
// clients of our servers.
#include <gtest/gtest.h>

#include <memory>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/ScriptedHttpPort.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "save/MyFileObject.h"
#include "tests/save/TempFolder.h"

namespace ravu {

class RecordFixture : public ::testing::Test {
  protected:
    RecordFixture() {
        MyFileObject::resetProcess();
        MyFileObject::useStorage(rt::PosixFolder::create(tmp.path()),
                                 std::make_shared<rt::SqliteStores>(tmp.path()));
        so = MyFileObject::getLocal("ravu");
    }
    ~RecordFixture() override {
        so.reset();
        MyFileObject::resetProcess();
        MyFileObject::useStorage(nullptr, nullptr);
    }
    // What the next run would read.
    int stored(const std::string& key) {
        MyFileObject::resetProcess();
        const int v = MyFileObject::getLocal("ravu")->data.intOf(key);
        MyFileObject::resetProcess();
        return v;
    }

    TempFolder tmp;
    rt::HeadlessHost host;
    std::shared_ptr<MyFileObject> so;
};

}  // namespace ravu
