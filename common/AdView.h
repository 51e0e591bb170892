#pragma once

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Application;
class WebView;
}  // namespace rt

namespace ravu {

// The ad network's words, fixed at build time: a navigation to an address holding the marker
// is the network's click tracking and stays in the view; the network's own site is not.
struct AdNetwork {
    std::string marker;
    std::string site;  // host (and path) without the scheme
};

// One native web view as the ad slots and walls use it: a page loaded into a rectangle of the
// stage, its title checked, its navigations decided, hidden by moving its rectangle out of
// sight. It hides the platform's view behind the few calls the ads make.
class AdView {
  public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };

    // A view of the application's web-view port; without one every load fails to start.
    explicit AdView(rt::Application& app);
    ~AdView();
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

    // Starts a load; false when it could not be started (no web views on this machine).
    bool load(const std::string& url);
    void stopLoading();
    // The view's present address ("" before the first load).
    std::string location() const;

    // The view over box, in stage units.
    void place(Box box);
    // Detached from the screen (the walls' holders), with an empty rectangle.
    void detach();
    bool shownAt(Box box) const { return view_ && attached_ && box_ == box; }
    Box box() const { return box_; }
    bool attached() const { return attached_; }

    // A load finished with the page's title / failed (also a page the server answered with a
    // status of 400 or above).
    std::function<void(const std::string& title)> onComplete;
    std::function<void()> onError;
    // The view is about to go to an address: true lets it, false keeps the page.
    std::function<bool(const std::string& next)> onLocationChange;

    // Opens an address in the system browser (http and https only).
    void openInBrowser(const std::string& url);

    rt::WebView* port() { return view_.get(); }

  private:
    rt::Application& app_;
    std::shared_ptr<rt::WebView> view_;
    Box box_;
    bool attached_ = false;
};

// The rules every ad view shares.
struct AdRules {
    // An error page: an empty title, or one holding "404", "Not" or "ページが" at or after
    // position `from` (0 for the banner slots, 1 for the walls).
    static bool errorTitle(const std::string& title, std::size_t from);
    // The view's present address with the request's "&xram=" part cut off, when it stands
    // after the first character.
    static std::string current(const std::string& location);
    // Whether a navigation away from the loaded ad page goes to the system browser: the view
    // shows adUrl's page (the one requested as adUrlRam) and the new address is elsewhere.
    static bool leavesAd(const std::string& location, const std::string& next,
                         const std::string& adUrl, const std::string& adUrlRam, int compFlg);
    // "&xram=" and a random whole number 1..1000.
    static std::string xram();
    // The runtime's major version: the last piece of the descriptor's namespace address as a
    // whole number, 0 when it cannot be read.
    static int airVer(const std::string& descriptorNamespace);
};

}  // namespace ravu
