#pragma once
// Stand-ins for what lies above the world: the application object (with the real tables
// and preloaded pictures) and the field scene that owns the stage, and a rig that builds
// the world on the headless host with them. Tests and benchmarks use them.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/MainBase.h"
#include "data/Tables.h"
#include "hosts/files/FolderAssetSource.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"
#include "save/Value.h"
#include "world/StageOwner.h"
#include "world/StageParts.h"

namespace ravu::test {

class WorldMain : public MainBase {
  public:
    explicit WorldMain(rt::Application& a) : MainBase(a) {
        _tables = std::make_unique<const Tables>();
        sound.setPort(a.ports().sound);
        pictures.load(*a.ports().assets);
    }
    void toHome() override {}
    void toRavun() override {}
    void toModern(int) override {}
};

// The field scene as the world sees it.
class FakeOwner : public StageOwner {
  public:
    explicit FakeOwner(MainBase& m) : main_(m), icon(std::make_shared<rt::Clip>(4)) {}
    MainBase& main() override { return main_; }
    int oddWeek() const override { return uses; }
    rt::Clip* timeIcon() override { return icon.get(); }
    void multiAreaFormat() override { ++menusClosed; }
    void clearDropStartFlg() override { dropStartFlg = 0; }
    void _playItemMovie(int genre, int itemNo, int rank) override {
        movies.push_back({genre, itemNo, rank});
    }

    struct Movie {
        int genre, itemNo, rank;
    };
    MainBase& main_;
    int uses = 4;
    int dropStartFlg = 1;
    int menusClosed = 0;
    std::shared_ptr<rt::Clip> icon;
    std::vector<Movie> movies;
};

// The world on a headless host with the real assets and a save of its own in a throw-away
// folder; the record holds the given field levels and no item ranked yet.
struct WorldRig {
    WorldRig() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ravu-world-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        host = std::make_unique<rt::HeadlessHost>();
        host->ports().assets = std::make_shared<rt::AssetLibrary>(
            rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()));
        host->ports().files = rt::PosixFolder::create(folder);
        host->ports().stores = std::make_shared<rt::SqliteStores>(folder);
        MyFileObject::resetProcess();
        MyFileObject::useStorage(host->ports().files, host->ports().stores);
        app = std::make_unique<WorldMain>(host->app());
        app->so = MyFileObject::getLocal("ravu");
        setFieldLevels({0, 0, 0, 0, 1, 0, 0, 0, 0});
        for (auto key : {keys::FoodKaihouArray, keys::GoodsKaihouArray, keys::MechaKaihouArray,
                         keys::BookKaihouArray})
            app->so->data.set(key, Value::array(13, 0));
        owner = std::make_unique<FakeOwner>(*app);
    }
    ~WorldRig() {
        stage.reset();
        owner.reset();
        app.reset();
        host.reset();
        MyFileObject::resetProcess();
        MyFileObject::useStorage(nullptr, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    WorldRig(const WorldRig&) = delete;
    WorldRig& operator=(const WorldRig&) = delete;

    // Field levels of fields 1..9 as the saved record holds them.
    void setFieldLevels(std::vector<int> levels) {
        Value row = Value::array(10, 0);
        for (int f = 1; f <= 9; ++f) row.at(static_cast<std::size_t>(f)) = levels[f - 1];
        app->so->data.set(keys::fieldLvArray, row);
    }
    // The field levels of a development level, from the tables.
    void setDevelopmentLevel(int level) {
        const auto& row = app->_tables->fldLvArray[level];
        setFieldLevels({row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8], row[9]});
    }
    // Builds the stage where the field scene puts it: at the screen centre.
    StageParts& build() {
        stage = std::make_unique<StageParts>(*owner);
        stage->mc->x = 320;
        stage->mc->y = 480;
        host->root().addChild(stage->mc);
        return *stage;
    }

    std::string folder;
    std::unique_ptr<rt::HeadlessHost> host;
    std::unique_ptr<WorldMain> app;
    std::unique_ptr<FakeOwner> owner;
    std::unique_ptr<StageParts> stage;
};

}  // namespace ravu::test
