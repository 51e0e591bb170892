// The game on the desktop: a window, the audio device and the save in the user's data folder.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "RavuSettings.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/sdl/SdlWindow.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/app/Application.h"
#include "save/MyFileObject.h"
#include "shell/CommandLine.h"
#include "shell/Main.h"

int main(int argc, char** argv) {
    const ravu::CommandLine options =
        ravu::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
        case ravu::CommandLine::Action::Help:
            std::fputs(ravu::CommandLine::usage().c_str(), stdout);
            return 0;
        case ravu::CommandLine::Action::Version:
            std::printf("ravun %s\n", RAVU_VERSION);
            return 0;
        case ravu::CommandLine::Action::Error:
            std::fprintf(stderr, "ravun: %s\n%s", options.error.c_str(),
                         ravu::CommandLine::usage().c_str());
            return 2;
        case ravu::CommandLine::Action::Play:
            break;
    }
    // The asset folder's own setting, which the host reads.
    if (options.assetDir) setenv("RAVU_ASSET_DIR", options.assetDir->c_str(), 1);
    try {
        rt::DesktopHost host("Ravun");
        if (options.fullscreen && !host.window().fullscreen()) host.window().toggleFullscreen();
        rt::DeviceFacts facts = host.app().deviceFacts();
        facts.applicationDescriptor = ravu::settings::kDescriptor;
        facts.descriptorNamespace = ravu::settings::kDescriptorNamespace;
        host.app().setDeviceFacts(facts);
        const std::string folder =
            options.dataDir ? *options.dataDir : rt::PosixFolder::defaultPath();
        if (auto files = rt::PosixFolder::create(folder)) {
            auto stores = std::make_shared<rt::SqliteStores>(folder);
            host.app().ports().files = files;
            host.app().ports().stores = stores;
            ravu::MyFileObject::useStorage(files, stores);
        } else {
            // The game still runs; the save object refuses to store and says so.
            std::fprintf(stderr, "ravun: no data folder, progress will not be kept\n");
        }
        std::unique_ptr<ravu::Main> game;
        const int code = host.run([&] { game = std::make_unique<ravu::Main>(host.app()); });
        game.reset();
        return code;
    } catch (const std::exception& e) {
        // A missing or broken asset names itself here.
        std::fprintf(stderr, "ravun: %s\n", e.what());
        return 1;
    }
}
