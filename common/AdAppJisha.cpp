#include "common/AdAppJisha.h"

namespace ravu {

AdAppJisha::AdAppJisha(rt::Application& app, std::string url, AdNetwork network)
    : page(app, std::move(url), std::move(network)) {
    page.onComplete = [this](const std::string& title) { loaded(title); };
    page.onError = [this] { failed(); };
}

void AdAppJisha::_set(int x, int y, int width, int height) {
    page.place({x, y, width, height});
}

void AdAppJisha::_start() {
    // Shown again at once once a page has loaded; requested again after a failure.
    page.start(ngFlg == 0, _complete, _error);
}

void AdAppJisha::_stop() {
    StartFlg = 0;
    page.hide();
}

void AdAppJisha::loaded(const std::string& title) {
    if (!page.accept(title, _complete)) failed();
}

void AdAppJisha::failed() {
    ngFlg = 1;
    page.hide();
    if (_error) _error();
}

}  // namespace ravu
