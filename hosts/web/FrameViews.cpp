/*
 * Keeps web views as numbered frames that a FrameDriver handles in the page. Calls on a view go
 * straight to the driver; the page's reports come back with a view id, which FrameViews looks up,
 * and mostly a load number, which the view checks before running a handler. The port holds its
 * views weakly and views share the driver, so either side may go first.
 */
#include "hosts/web/FrameViews.h"

#include "runtime/net/PlacedWebView.h"
#include "runtime/net/Url.h"

namespace rt {

class FrameViews::View : public PlacedWebView {
  public:
    View(FrameViews& port, int id) : port_(&port), driver_(port.driver_), id_(id) {
        driver_->create(id_);
    }
    // The driver is still there when the port is gone, so the frame is removed in both cases.
    ~View() override {
        driver_->destroy(id_);
        if (port_) port_->views_.erase(id_);
    }

    void setHandlers(WebViewHandlers handlers) override { handlers_ = std::move(handlers); }

    bool load(const std::string& url) override {
        if (!isWebAddress(url)) return false;
        // A fresh number makes reports of the load being replaced fail current().
        ++loadNo_;
        loading_ = true;
        location_ = url;
        driver_->load(id_, loadNo_, url);
        return true;
    }
    void stopLoading() override {
        if (!loading_) return;
        loading_ = false;
        ++loadNo_;
        driver_->forget(id_);
    }
    bool loading() const override { return loading_; }
    std::string location() const override { return location_; }

    // The page's reports; a load replaced or stopped since reports nothing.
    void loaded(int loadNo, bool reported, const std::string& title) {
        if (!current(loadNo)) return;
        // Cleared before the handler runs, so a load started inside it stays marked as loading.
        loading_ = false;
        if (handlers_.onLoaded) handlers_.onLoaded({location_, reported ? title : "", 0});
    }
    void timedOut(int loadNo) {
        if (!current(loadNo)) return;
        loading_ = false;
        ++loadNo_;
        driver_->forget(id_);
        if (handlers_.onError)
            handlers_.onError({WebLoadErrorKind::Timeout, 0, "no answer in time", location_});
    }
    void openRequested(const std::string& url) {
        if (!isWebAddress(url)) return;  // javascript: and the like go nowhere
        // A copy, so the running function survives if it replaces the view's handlers. With none
        // set, the link is followed.
        auto decide = handlers_.onLocationChanging;
        if (decide && decide({url, false}) == WebNavigationDecision::Cancel) return;
        // Followed: the frame goes there, and reports it as any load.
        load(url);
    }

    void portGone() { port_ = nullptr; }

  private:
    // After load 1 is replaced by load 2, a report for 1 fails on the number; after a stop,
    // loading_ is false and every report fails.
    bool current(int loadNo) const { return loading_ && loadNo == loadNo_; }
    void place() override { driver_->place(id_, viewport(), onScreen()); }

    FrameViews* port_;
    std::shared_ptr<FrameDriver> driver_;
    int id_;
    WebViewHandlers handlers_;
    int loadNo_ = 0;
    bool loading_ = false;
    std::string location_;
};

FrameViews::FrameViews(std::shared_ptr<FrameDriver> driver) : driver_(std::move(driver)) {}

// Views that outlive the port must not reach into views_ from their destructor.
FrameViews::~FrameViews() {
    for (auto& [id, weak] : views_)
        if (auto v = weak.lock()) v->portGone();
}

std::shared_ptr<WebView> FrameViews::create() {
    const int id = nextId_++;
    auto view = std::make_shared<View>(*this, id);
    views_[id] = view;
    return view;
}

// Null for an unknown id and for a view already released, so late reports fall away.
std::shared_ptr<FrameViews::View> FrameViews::find(int id) const {
    auto it = views_.find(id);
    return it == views_.end() ? nullptr : it->second.lock();
}

// Each report holds its view while the handlers run: they may drop it.
void FrameViews::loaded(int id, int loadNo, bool reported, const std::string& title) {
    if (auto v = find(id)) v->loaded(loadNo, reported, title);
}

void FrameViews::timedOut(int id, int loadNo) {
    if (auto v = find(id)) v->timedOut(loadNo);
}

void FrameViews::openRequested(int id, const std::string& url) {
    if (auto v = find(id)) v->openRequested(url);
}

}  // namespace rt
