// Entering the field at level 50 (every field open, all scenery and members): from toRavun()
// to the first frame on which the scene has started. Goal: under 100 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/Tables.h"
#include "field_scene/RavunScene.h"
#include "hosts/files/FolderAssetSource.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/assets/AssetLibrary.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"
#include "shell/Main.h"

namespace {

using namespace ravu;

void BM_EnterFieldAtLevel50(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ravu-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so from here on pattern is the path of the new folder.
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The host and the game live in this inner block so that they are destroyed before the
        // storage is taken away and the folder deleted below.
        rt::HeadlessHost host;
        host.ports().assets = std::make_shared<rt::AssetLibrary>(
            rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()));
        host.ports().files = rt::PosixFolder::create(pattern);
        host.ports().stores = std::make_shared<rt::SqliteStores>(pattern);
        MyFileObject::resetProcess();
        MyFileObject::useStorage(host.ports().files, host.ports().stores);
        {
            auto so = MyFileObject::getLocal("ravu");
            const FieldRow& row = Tables().fldLvArray.at(50);
            so->data.set(keys::growLv, 50);
            so->data.set(keys::endingPlayFlg, 1);
            so->data.set(keys::shokaiKidou, 2);
            so->data.set(keys::fieldLvArray, Value(Array(row.begin(), row.end())));
            // Written out before the reset, so that the game built afterwards can start from this
            // record.
            so->flush();
            MyFileObject::resetProcess();
            MyFileObject::useStorage(host.ports().files, host.ports().stores);
        }
        Main main(host.app());
        // The start-up frames run before the loop and are not timed.
        host.stepFrames(30);
        for (auto _ : state) {
            // Held until the new scene is in, so that it cannot take the old one's address.
            std::shared_ptr<RavunScene> old = main.ravunScene;
            main.toRavun();
            int frames = 0;
            // The old scene may still be in place with loopStartFlg at 1; the comparison with old
            // keeps the wait from ending at 0 frames.
            auto started = [&] {
                return main.ravunScene && main.ravunScene != old &&
                       main.ravunScene->loopStartFlg == 1;
            };
            while (!started() && frames < 200) {
                host.stepFrames(1);
                ++frames;
            }
            // The wait gives up after 200 steps, so a start seen after 199 frames passes and one
            // seen at 200 is reported as a failure.
            if (frames >= 200) state.SkipWithError("the field never started");
        }
    }
    MyFileObject::resetProcess();
    MyFileObject::useStorage(nullptr, nullptr);
    std::error_code ec;
    // The error_code form reports a failed delete through ec instead of throwing.
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_EnterFieldAtLevel50)->Unit(benchmark::kMillisecond);

}  // namespace
