#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Geometry.h"

namespace rt {

// A page that finished loading. A 404 or any other answer of the server is a finished page
// too: the game judges it by its title (and may look at the status).
struct WebPageLoaded {
    std::string url;    // where the page ended up (after redirects)
    std::string title;  // the page's title, empty when it has none
    int status = 0;     // the HTTP status of the page, 0 when not known
};

enum class WebLoadErrorKind {
    Network,  // refused, name not found, connection lost, an address the engine cannot load
    Timeout,  // the page did not finish within the view's time limit (60 seconds)
    Crashed,  // the engine's page process ended; the next load starts a new one
};

struct WebLoadError {
    WebLoadErrorKind kind = WebLoadErrorKind::Network;
    int code = 0;         // the engine's error number, 0 if none
    std::string message;  // for logs only
    std::string url;      // the address that failed
};

// The page is about to go to another address at the player's doing: a tapped link, a
// script navigation the tap started, a new-window request. Loads inside frames, redirects
// and the page's own script navigations are followed without asking.
struct WebNavigation {
    std::string url;
    bool newWindow = false;  // a link or script that asked for a new window
};

enum class WebNavigationDecision { Follow, Cancel };

// Everything a view reports, on the game's thread between frames. Any may be empty; a
// missing onLocationChanging follows every navigation.
struct WebViewHandlers {
    std::function<void(const WebPageLoaded&)> onLoaded;
    std::function<void(const WebLoadError&)> onError;
    std::function<WebNavigationDecision(const WebNavigation&)> onLocationChanging;
};

// A native web view laid over a rectangle of the stage. It starts detached: nothing shows
// until it is attached and its rectangle lies on the visible screen. A view out of sight
// (detached, or with its rectangle wholly off the screen) is unmapped and costs nothing.
class WebView {
  public:
    virtual ~WebView() = default;

    virtual void setHandlers(WebViewHandlers handlers) = 0;

    // Starts loading an address, replacing a load in progress (which then reports nothing).
    // False when the load cannot be started (no web engine here, an address that is not http
    // or https); nothing is reported for it then. Each started load reports exactly one of
    // onLoaded or onError, unless it is replaced or stopped first.
    virtual bool load(const std::string& url) = 0;
    // Ends a load in progress without reporting it; the page shown stays.
    virtual void stopLoading() = 0;
    virtual bool loading() const = 0;
    // The present address: the one being loaded once a load has started, else the page
    // shown; empty before the first load.
    virtual std::string location() const = 0;

    // The rectangle in stage units (the 640 x 960 layout).
    virtual void setViewport(Box stageRect) = 0;
    virtual Box viewport() const = 0;
    virtual void setAttached(bool attached) = 0;
    virtual bool attached() const = 0;
    // Attached with a rectangle that reaches the visible screen.
    virtual bool onScreen() const = 0;
};

// What every view's onScreen() asks: attached, with a rectangle of some size that reaches
// into the area the player sees.
inline bool reachesArea(bool attached, const Box& view, const Box& seen) {
    return attached && view.w > 0 && view.h > 0 && view.x < seen.right() && view.right() > seen.x &&
           view.y < seen.bottom() && view.bottom() > seen.y;
}

// Makes web views (a port set by the host in Application::ports().webViews). Views of one
// port share one page process; the engine starts at a view's first load, not at create().
class WebViewPort {
  public:
    virtual ~WebViewPort() = default;
    // Never null. Where no view can be shown (no display), the view exists but every load
    // reports that it cannot be started.
    virtual std::shared_ptr<WebView> create() = 0;
    virtual bool available() const = 0;
};

}  // namespace rt
