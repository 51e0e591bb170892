#include "common/AdAppJisha.h"

namespace ravu {

AdAppJisha::AdAppJisha(rt::Application& app, std::string url, AdNetwork network)
    : WallPage(app, std::move(url), std::move(network)) {
    onComplete = [this](const std::string& title) { loaded(title); };
    onError = [this] { failed(); };
}

void AdAppJisha::_set(int x, int y, int width, int height) {
    place({x, y, width, height});
}

void AdAppJisha::_start() {
    // Shown again at once once a page has loaded; requested again after a failure.
    start(ngFlg == 0);
}

void AdAppJisha::_stop() {
    StartFlg = 0;
    hide();
}

void AdAppJisha::loaded(const std::string& title) {
    if (!accept(title)) failed();
}

void AdAppJisha::failed() {
    ngFlg = 1;
    hide();
    if (_error) _error();
}

}  // namespace ravu
