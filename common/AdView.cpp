#include "common/AdView.h"

#include "runtime/app/Application.h"
#include "runtime/net/BrowserPort.h"
#include "runtime/net/WebViewPort.h"

namespace ravu {

AdView::AdView(rt::Application& app) : app_(app) {
    if (app.ports().webViews) view_ = app.ports().webViews->create();
    if (!view_) return;
    rt::WebViewHandlers handlers;
    handlers.onLoaded = [this](const rt::WebPageLoaded& page) {
        // An answer of 400 or above is the server's error page, whatever its title says.
        if (page.status >= 400) {
            if (onError) onError();
            return;
        }
        if (onComplete) onComplete(page.title);
    };
    handlers.onError = [this](const rt::WebLoadError&) {
        if (onError) onError();
    };
    handlers.onLocationChanging = [this](const rt::WebNavigation& nav) {
        if (!onLocationChange || onLocationChange(nav.url))
            return rt::WebNavigationDecision::Follow;
        return rt::WebNavigationDecision::Cancel;
    };
    view_->setHandlers(std::move(handlers));
}

AdView::~AdView() {
    // The handlers point here: a view the port still holds must not call them any more.
    if (view_) view_->setHandlers({});
}

bool AdView::load(const std::string& url) {
    return view_ && view_->load(url);
}

void AdView::stopLoading() {
    if (view_) view_->stopLoading();
}

std::string AdView::location() const {
    return view_ ? view_->location() : std::string();
}

void AdView::place(Box box) {
    box_ = box;
    attached_ = true;
    if (!view_) return;
    view_->setViewport({static_cast<double>(box.x), static_cast<double>(box.y),
                        static_cast<double>(box.w), static_cast<double>(box.h)});
    view_->setAttached(true);
}

void AdView::detach() {
    box_ = {};
    attached_ = false;
    if (!view_) return;
    view_->setAttached(false);
    view_->setViewport({});
}

void AdView::openInBrowser(const std::string& url) {
    // The browser port takes web addresses only: javascript:, file: and the like open nothing.
    if (app_.ports().browser) app_.ports().browser->open(url);
}

}  // namespace ravu
