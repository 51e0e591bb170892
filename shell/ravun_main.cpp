// The game on the desktop: a window, the audio device and the save in the user's data folder.
#include <cstdio>
#include <exception>
#include <memory>

#include "RavuSettings.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/app/Application.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"

int main() {
    try {
        rt::DesktopHost host("Ravun");
        rt::DeviceFacts facts = host.app().deviceFacts();
        facts.applicationDescriptor = ravu::settings::kDescriptor;
        facts.descriptorNamespace = ravu::settings::kDescriptorNamespace;
        host.app().setDeviceFacts(facts);
        const std::string folder = rt::PosixFolder::defaultPath();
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
