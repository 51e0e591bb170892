#pragma once
// The game on the headless host with the real assets and a private folder of its own, as a
// fresh installation would have it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/files/FolderAssetSource.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/RecordingSoundPort.h"
#include "hosts/headless/RecordingWebViews.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "save/MyFileObject.h"
#include "save/Record.h"
#include "shell/Main.h"

namespace ravu {

class ShellFixture : public ::testing::Test {
  protected:
    ShellFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ravu-shell-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        newProcess();
    }
    ~ShellFixture() override {
        main.reset();
        host.reset();
        MyFileObject::resetProcess();
        MyFileObject::useStorage(nullptr, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A new run of the game on the same device: the saved files stay.
    void newProcess(rt::HeadlessHost::Options options = {}) {
        main.reset();
        host.reset();
        host = std::make_unique<rt::HeadlessHost>(options);
        host->ports().assets = std::make_shared<rt::AssetLibrary>(
            rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()));
        host->ports().files = rt::PosixFolder::create(folder);
        host->ports().stores = std::make_shared<rt::SqliteStores>(folder);
        // As on a machine without a display: no ad page can load, so the full-screen wall
        // leaves at once. Tests of the ads turn the views on.
        host->webViews().setAvailable(false);
        freshSaves();
    }

    // Forgets the open save objects, as the end of a process does; the files stay.
    void freshSaves() {
        MyFileObject::resetProcess();
        MyFileObject::useStorage(host->ports().files, host->ports().stores);
    }

    void start() { main = std::make_unique<Main>(host->app()); }

    // Writes keys into the saved record before the game starts, as an earlier run left them.
    void storeBeforeStart(const std::function<void(Record&)>& change) {
        auto so = MyFileObject::getLocal("ravu");
        change(so->data);
        so->flush();
        freshSaves();
    }

    // What is on the device now, read as the next run would read it. The running game's save
    // object is closed by it, so this comes last in a run.
    Record stored() {
        freshSaves();
        Record r = MyFileObject::getLocal("ravu")->data;
        freshSaves();
        return r;
    }

    rt::RecordingSoundPort& sound() { return host->sound(); }
    // The background tracks playing now (the recording port never ends an effect by itself).
    std::vector<std::string> tracksPlaying() {
        std::vector<std::string> names;
        for (const auto& p : sound().playing()) {
            for (const char* track : {"KodaiSound", "MemorySound", "Op1Sound", "EndingSound"})
                if (p->name() == track) names.push_back(p->name());
        }
        return names;
    }
    // A node of the display tree, or null.
    std::shared_ptr<rt::Node> node(std::string_view path) { return host->root().find(path); }

    // Steps frames until the title screen has dropped its loading cover (at most maxFrames).
    int framesUntilStarted(std::string_view coverPath, int maxFrames = 100) {
        for (int k = 1; k <= maxFrames; ++k) {
            host->stepFrames(1);
            if (!node(coverPath)) return k;
        }
        return 0;
    }

    // Plays a clip through its pauses: each time it stops before its last frame, a tap
    // anywhere goes on. Returns the taps it took.
    int tapThrough(rt::Clip& clip, int maxFrames = 2000) {
        int taps = 0;
        for (int k = 0; k < maxFrames; ++k) {
            if (!clip.isPlaying()) {
                if (clip.currentFrame() == clip.totalFrames()) break;
                host->tap(320, 480);
                ++taps;
            }
            host->stepFrames(1);
        }
        return taps;
    }

    std::string folder;
    std::unique_ptr<rt::HeadlessHost> host;
    std::unique_ptr<Main> main;
};

}  // namespace ravu
