/*
 * Takes a wall page from request to display. start shows a ready page or requests one; accept
 * judges an arrived page by its title and shows it only once start has been called. Navigation
 * inside the page goes through locationChange, which either lets the view follow it or opens the
 * browser.
 */
#include "common/WallPage.h"

namespace ravu {

WallPage::WallPage(rt::Application& app, std::string url, AdNetwork network)
    : view(app), adUrl(std::move(url)), network_(std::move(network)) {
    // The holder's callback is looked up at each call, so it may be set after construction.
    view.onComplete = [this](const std::string& title) {
        if (onComplete) onComplete(title);
    };
    view.onError = [this] {
        if (onError) onError();
    };
    view.onLocationChange = [this](const std::string& next) { return locationChange(next); };
}

void WallPage::place(AdView::Box box) {
    setFlg = 1;
    rect = box;
    hide();
}

void WallPage::start(bool ready) {
    StartFlg = 1;
    if (ready) {
        show();
        if (_complete) _complete();
        return;
    }
    // The request is under way; _complete follows later, from accept.
    if (request()) return;
    hide();
    ngFlg = 1;
    if (_error) _error();
}

bool WallPage::request() {
    adUrl_ram = adUrl + AdRules::xram();
    compFlg = 0;
    return view.load(adUrl_ram);
}

bool WallPage::accept(const std::string& title) {
    // The walls look for an error marker from the title's second character on.
    if (AdRules::errorTitle(title, 1)) return false;
    ngFlg = 0;
    compFlg = 1;
    // A page loaded ahead stays hidden until the wall calls start.
    if (StartFlg != 1) return true;
    show();
    if (_complete) _complete();
    return true;
}

void WallPage::show() {
    view.place(rect);
}

void WallPage::hide() {
    view.detach();
}

bool WallPage::locationChange(const std::string& next) {
    // The ad network's click tracking runs inside the view.
    if (!network_.marker.empty()) {
        const std::size_t at = next.find(network_.marker);
        // A marker at position 0 does not count.
        if (at != std::string::npos && at > 0) return true;
    }
    if (AdRules::leavesAd(view.location(), next, adUrl, adUrl_ram, compFlg)) {
        view.openInBrowser(next);
        return false;
    }
    return true;
}

}  // namespace ravu
