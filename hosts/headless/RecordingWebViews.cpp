/*
 * Plays a web view's part on the application's clock, with no page behind it. A load sets a timer
 * and stays open until finish(), fail(), stopLoading(), a newer load or that timer ends it.
 * location_ follows the address being loaded while shown_ keeps the last finished page, so a
 * stopped or failed load can fall back to it.
 */
#include "hosts/headless/RecordingWebViews.h"

#include <algorithm>

#include "runtime/app/Application.h"
#include "runtime/display/Stage.h"
#include "runtime/net/Url.h"

namespace rt {

RecordingWebView::RecordingWebView(Application& app, bool available)
    : app_(app), available_(available) {}

// A timer still set finds the view gone; the application may be gone already.
RecordingWebView::~RecordingWebView() {
    *alive_ = false;
}

Box RecordingWebView::seenArea() const {
    return app_.stage().visibleArea();
}

bool RecordingWebView::load(const std::string& url) {
    if (!available_ || !isWebAddress(url)) {
        ++refused_;
        return false;
    }
    // An open load is replaced silently: no handler runs and stops_ stays as it is. Its timer must
    // go first, or the old limit would fail the new load early.
    endLoad();
    loads_.push_back(url);
    location_ = url;
    loading_ = true;
    std::weak_ptr<bool> alive = alive_;
    timer_ = app_.setTimeout(kTimeLimitMs, [this, alive] {
        if (alive.expired()) return;
        // This timer has fired, so its id is dropped before fail() reaches endLoad(), which would
        // clear it.
        timer_ = 0;
        fail(WebLoadErrorKind::Timeout);
    });
    return true;
}

void RecordingWebView::endLoad() {
    if (timer_) app_.clearTimer(timer_);
    timer_ = 0;
    loading_ = false;
}

void RecordingWebView::stopLoading() {
    if (!loading_) return;
    ++stops_;
    endLoad();
    location_ = shown_;
}

bool RecordingWebView::finish(const std::string& title, int status) {
    if (!loading_) return false;
    endLoad();
    shown_ = location_;
    if (handlers_.onLoaded) handlers_.onLoaded({location_, title, status});
    return true;
}

bool RecordingWebView::fail(WebLoadErrorKind kind, int code) {
    if (!loading_) return false;
    endLoad();
    // Copied before location_ falls back, since the error must name the address that failed.
    const std::string url = location_;
    location_ = shown_;
    if (handlers_.onError) handlers_.onError({kind, code, "load failed", url});
    return true;
}

WebNavigationDecision RecordingWebView::tapLink(const std::string& url, bool newWindow) {
    auto decision = WebNavigationDecision::Follow;
    if (handlers_.onLocationChanging) decision = handlers_.onLocationChanging({url, newWindow});
    if (decision == WebNavigationDecision::Follow) load(url);
    return decision;
}

std::shared_ptr<WebView> RecordingWebViews::create() {
    auto view = std::make_shared<RecordingWebView>(app_, available_);
    views_.push_back(view);
    return view;
}

std::shared_ptr<RecordingWebView> RecordingWebViews::loading(const std::string& part) const {
    // Goes from the newest view made to the oldest and compares only each one's latest address.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        const auto& loads = (*it)->loads();
        if ((*it)->loading() && !loads.empty() && loads.back().find(part) != std::string::npos)
            return *it;
    }
    return nullptr;
}

std::shared_ptr<RecordingWebView> RecordingWebViews::last() const {
    return views_.empty() ? nullptr : views_.back();
}

}  // namespace rt
