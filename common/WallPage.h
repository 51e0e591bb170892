#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/AdView.h"

namespace rt {
class Application;
}  // namespace rt

namespace ravu {

// What the two wall holders (AdZengamen, AdAppJisha) share: the page address, the web view,
// its request, the wall's answers and the rule that sends the player's taps to the system
// browser. A wall's page is either over its rectangle or off the screen with an empty one.
class WallPage {
  public:
    WallPage(rt::Application& app, std::string url, AdNetwork network);

    // Sets the rectangle the page shows over; the page stays hidden.
    void place(AdView::Box box);
    // The wall wants the page: a ready one shows at once (then _complete), otherwise it is
    // requested; a request that cannot start counts as a failure (then _error).
    void start(bool ready);
    // adUrl_ram = adUrl + "&xram=" + random; compFlg = 0; false when it could not start.
    bool request();
    // A page has arrived. False when its title marks an error page (the holder fails);
    // otherwise it counts as loaded and, when the wall wants it, shows (then _complete).
    bool accept(const std::string& title);
    void show();
    void hide();
    bool shown() const { return view.shownAt(rect); }

    AdView view;
    std::string adUrl;
    std::string adUrl_ram;
    AdView::Box rect;
    int StartFlg = 0;
    int compFlg = 0;
    int ngFlg = 99;
    int setFlg = 0;

    // The wall's answers: the page is shown / it failed.
    std::function<void()> _complete;
    std::function<void()> _error;

    // The holder's own handling of the view's results.
    std::function<void(const std::string& title)> onComplete;
    std::function<void()> onError;

  private:
    bool locationChange(const std::string& next);

    AdNetwork network_;
};

}  // namespace ravu
