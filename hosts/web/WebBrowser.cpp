#include "hosts/web/WebBrowser.h"

#include <emscripten.h>

#include <string>

#include "runtime/net/Url.h"

namespace rt {

namespace {

// clang-format off
EM_JS(int, ravun_open_tab, (const char* url), {
    try {
        var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        // With noopener the browser hands back no window even when it opened one.
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool WebBrowser::open(std::string_view url) {
    if (!isWebAddress(url)) return false;
    return ravun_open_tab(std::string(url).c_str()) != 0;
}

}  // namespace rt
