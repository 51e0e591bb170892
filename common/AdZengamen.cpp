#include "common/AdZengamen.h"

namespace ravu {

AdZengamen::AdZengamen(rt::Application& app, std::string url, AdNetwork network)
    : WallPage(app, std::move(url), std::move(network)) {
    onComplete = [this](const std::string& title) { loaded(title); };
    onError = [this] { failed(); };
}

void AdZengamen::_set(int x, int y) {
    place({x, y, 480, 400});
}

void AdZengamen::_start() {
    start(compFlg == 1);
}

void AdZengamen::_stop(bool keepLoading) {
    // Only the load this wall is waiting for is stopped: one left over from a time-out may
    // still come and is shown by the next start.
    const bool waiting = StartFlg == 1;
    StartFlg = 0;
    hide();
    if (waiting && !keepLoading && compFlg == 0) view.stopLoading();
}

void AdZengamen::loaded(const std::string& title) {
    if (ngFlg == 1) {
        hide();
        return;
    }
    if (!accept(title)) failed();
}

void AdZengamen::failed() {
    hide();
    // A late failure of a page the wall gave up waiting for counts as never answered: the
    // wall stays available for the next start, and the banners are left as they are. A page
    // kept from a late answer is gone with it: the next start asks again.
    if (StartFlg != 1) {
        compFlg = 0;
        return;
    }
    ngFlg = 1;
    if (_error) _error();
}

}  // namespace ravu
