#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/app/Timers.h"
#include "runtime/net/PlacedWebView.h"

namespace rt {

class Application;

// A web view without an engine: it records what the game asks of it, and the test plays the
// page's part: a load finishes with a title, fails, or the player taps a link. Like the real
// view, a load still open after the time limit fails with Timeout.
class RecordingWebView : public PlacedWebView {
  public:
    static constexpr std::int64_t kTimeLimitMs = 60'000;

    RecordingWebView(Application& app, bool available);
    ~RecordingWebView() override;

    void setHandlers(WebViewHandlers handlers) override { handlers_ = std::move(handlers); }
    bool load(const std::string& url) override;
    void stopLoading() override;
    bool loading() const override { return loading_; }
    std::string location() const override { return location_; }

    // --- the test's side; each runs the view's handlers inside the call ---
    // The load in progress finishes with this title; false when none is in progress.
    bool finish(const std::string& title, int status = 200);
    bool fail(WebLoadErrorKind kind = WebLoadErrorKind::Network, int code = 0);
    // The player taps a link to url: the game decides; when it follows, the view starts
    // loading url. Returns the game's decision.
    WebNavigationDecision tapLink(const std::string& url, bool newWindow = false);

    const std::vector<std::string>& loads() const { return loads_; }  // every load started
    int refusedLoads() const { return refused_; }     // loads that could not be started
    int stops() const { return stops_; }              // stopLoading() with a load in progress
    std::string shownPage() const { return shown_; }  // the last page that finished loading

  private:
    // Without a letterbox the whole screen is seen, off the stage too.
    Box seenArea() const override;
    void endLoad();
    Application& app_;
    bool available_;
    WebViewHandlers handlers_;
    std::vector<std::string> loads_;
    std::string location_, shown_;
    bool loading_ = false;
    TimerId timer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int refused_ = 0, stops_ = 0;
};

// Makes recording views and keeps every one it made.
class RecordingWebViews : public WebViewPort {
  public:
    explicit RecordingWebViews(Application& app) : app_(app) {}
    std::shared_ptr<WebView> create() override;
    bool available() const override { return available_; }

    // Views made from now on cannot start a load (a machine without a display).
    void setAvailable(bool available) { available_ = available; }
    const std::vector<std::shared_ptr<RecordingWebView>>& views() const { return views_; }
    // The view that last started loading an address containing this text; nullptr if none.
    std::shared_ptr<RecordingWebView> loading(const std::string& part) const;
    std::shared_ptr<RecordingWebView> last() const;  // the last made, or nullptr

  private:
    Application& app_;
    bool available_ = true;
    std::vector<std::shared_ptr<RecordingWebView>> views_;
};

}  // namespace rt
