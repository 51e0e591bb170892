#pragma once
// The field world on the headless host with the real assets: a stand-in application object
// with the preloaded pictures, a stand-in field scene, a save of its own and fixed draws.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/MainBase.h"
#include "common/MyUtil.h"
#include "data/Tables.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/RecordingSoundPort.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"
#include "save/Value.h"
#include "tests/world/WorldStandIns.h"
#include "world/Human.h"
#include "world/StageOwner.h"
#include "world/StageParts.h"
#include "world/mapField.h"

namespace ravu::test {

class WorldFixture : public ::testing::Test, public WorldRig {
  protected:
    WorldFixture() { MyUtil::seed(12345); }
    ~WorldFixture() override { MyUtil::setRandomSource(nullptr); }

    mapField& map() { return *stage->fields; }
    Human& member(int field, int no) { return *map().humanArray[field].at(no); }
    // A map point on the screen (stage coordinates).
    rt::Point screenOf(double mapX, double mapY) { return map().mc->localToGlobal({mapX, mapY}); }
    // How often a sound effect has been started so far.
    int played(const std::string& name) {
        int n = 0;
        for (const auto& p : host->sound().played()) n += p->name() == name;
        return n;
    }
    // Runs world frames as the field scene does.
    void worldFrames(int n) {
        for (int i = 0; i < n; ++i) stage->play_loop();
    }
};

}  // namespace ravu::test
