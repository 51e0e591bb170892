// The game in a web page: the canvas, the page's sound, the save in the browser's storage.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "RavuSettings.h"
#include "hosts/web/BrowserStorage.h"
#include "hosts/web/SyncedFolder.h"
#include "hosts/web/WebHost.h"
#include "runtime/app/Application.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"

namespace {

std::unique_ptr<rt::WebHost> host;
std::unique_ptr<ravu::Main> game;

}  // namespace

// A number of the game's record as it stands (NaN without a game), for the page's checks.
extern "C" EMSCRIPTEN_KEEPALIVE double ravun_record_number(const char* key) {
    if (!game || !game->so) return std::nan("");
    return game->so->data.numberOf(ravu::AnyKey{key});
}

// argv[1]: the picture scale of the art the page loaded.
int main(int argc, char** argv) {
    try {
        // The page puts its subset of the Japanese font beside the assets.
        setenv("RAVU_FONT_REGULAR", "/assets/fonts/regular.otf", 0);
        setenv("RAVU_FONT_BOLD", "/assets/fonts/bold.otf", 0);
        const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
        host = std::make_unique<rt::WebHost>("Ravun", scale);
        rt::DeviceFacts facts = host->app().deviceFacts();
        facts.applicationDescriptor = ravu::settings::kDescriptor;
        facts.descriptorNamespace = ravu::settings::kDescriptorNamespace;
        host->app().setDeviceFacts(facts);
        auto stores = std::make_shared<rt::TextStores>(std::make_shared<rt::LocalTextStorage>());
        if (auto files = rt::openSaveFolder()) {
            host->app().ports().files = files;
            host->app().ports().stores = stores;
            ravu::MyFileObject::useStorage(files, stores);
        } else {
            std::fprintf(stderr, "ravun: no save folder, progress will not be kept\n");
        }
        host->start([] { game = std::make_unique<ravu::Main>(host->app()); }, [] { game.reset(); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravun: %s\n", e.what());
        return 1;
    }
    return 0;
}
