/*
 * Plays one device on a temporary folder: startProcess stacks a host, its ports, the save object
 * and Main, and endProcess takes them down and keeps the clock reading for the next start. The
 * folder outlives the processes and goes with the rig. The node helpers search the running host
 * and turn a missing or sizeless node into null or false.
 */
#include "tools/checks/GameRig.h"

#include <stdlib.h>

#include <stdexcept>

#include "field_scene/RavunScene.h"
#include "hosts/files/FolderAssetSource.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "save/MyFileObject.h"
#include "tools/checks/FlushTap.h"

namespace ravu {

GameRig::GameRig() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ravu-checks-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own buffer.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a private folder");
    folder_ = pattern;
}

GameRig::~GameRig() {
    // Main goes first because it was built on the host's application object.
    main_.reset();
    host_.reset();
    MyFileObject::resetProcess();
    MyFileObject::useStorage(nullptr, nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void GameRig::startProcess(std::int64_t laterMs) {
    if (main_) endProcess();
    rt::HeadlessHost::Options options;
    // With wallMs_ at 1'700'000'000'000 and laterMs at 5000 the new clock starts at
    // 1'700'000'005'000.
    options.wallStartMs = wallMs_ + laterMs;
    host_ = std::make_unique<rt::HeadlessHost>(options);
    host_->ports().assets = std::make_shared<rt::AssetLibrary>(
        rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()));
    host_->ports().files = std::make_shared<TappedFolder>(rt::PosixFolder::create(folder_.string()),
                                                          "ravu_prim", [this] { copyWritten(); });
    host_->ports().stores =
        std::make_shared<TappedStores>(std::make_shared<rt::SqliteStores>(folder_.string()),
                                       "ravu_seco", [this] { copyWritten(); });
    // Runs after the default ports are set and before storage is taken from them, so a port
    // swapped in here is the one the save object gets.
    if (onNewHost_) onNewHost_(*host_);
    MyFileObject::resetProcess();
    MyFileObject::useStorage(host_->ports().files, host_->ports().stores);
    main_ = std::make_unique<Main>(host_->app());
}

void GameRig::copyWritten() {
    // main_ is still null while Main's constructor runs, so copies written during start-up stop
    // here.
    if (!onCopyWritten_ || !main_ || !main_->so) return;
    std::error_code ec;
    if (!std::filesystem::exists(folder_ / "ravu_master", ec)) return;
    onCopyWritten_();
}

void GameRig::endProcess() {
    if (!host_) return;
    // The game must still exist to handle the exit, and the clock has to be read before its host
    // is gone.
    host_->requestExit();
    wallMs_ = host_->clock().wallMs();
    main_.reset();
    host_.reset();
    MyFileObject::resetProcess();
}

void GameRig::leaveFor(std::int64_t ms) {
    host_->deactivate();
    host_->advanceMs(ms);
    host_->activate();
}

Record& GameRig::record() {
    return main_->so->data;
}

RavunScene* GameRig::field() {
    return main_ ? main_->ravunScene.get() : nullptr;
}

std::shared_ptr<rt::Node> GameRig::node(std::string_view path) {
    if (!host_) return nullptr;
    auto n = host_->root().find(path);
    return n ? n : host_->stage().find(path);
}

bool GameRig::shown(std::string_view path) {
    auto n = node(path);
    if (!n || n->stage() != &host_->stage()) return false;
    for (const rt::Node* p = n.get(); p; p = p->parent())
        if (!p->visible) return false;
    return true;
}

bool GameRig::onScreen(std::string_view path) {
    if (!shown(path)) return false;
    try {
        const rt::Point c = host_->centreOf(path);
        // The edges count as on screen: a centre at (640, 960) passes.
        return c.x >= 0 && c.x <= 640 && c.y >= 0 && c.y <= 960;
    } catch (const std::runtime_error&) {
        return false;  // of no size
    }
}

bool GameRig::tapIfShown(std::string_view path) {
    if (!shown(path)) return false;
    try {
        return host_->tryTap(path);
    } catch (const std::runtime_error&) {
        return false;  // shown but of no size
    }
}

}  // namespace ravu
