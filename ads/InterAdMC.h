#pragma once

#include <memory>
#include <string>

#include "common/Ad.h"
#include "runtime/display/Subscription.h"

namespace rt {
class Node;
}  // namespace rt

namespace ravu {

class AdDirector;

// The interstitial: one ad page over the screen between scenes and on the return to the game.
// It keeps two slots on the same page and every 100 seconds reloads the one whose page is
// older; it never waits for a page, and shows nothing while neither holds one.
class InterAdMC {
  public:
    static constexpr std::int64_t REFRESH_MS = 100 * 1000;
    static constexpr int RELOAD_SEC = 3600;
    static constexpr int AD_NO = 999;

    InterAdMC(AdDirector& main, const std::string& url);
    ~InterAdMC();
    InterAdMC(const InterAdMC&) = delete;
    InterAdMC& operator=(const InterAdMC&) = delete;

    // Shows it if a page is ready: true when it has just been shown.
    bool _start();
    // Hides it without bringing the banners back (the next scene starts its own).
    void _stop();
    // True once the footer banner has loaded a page in this run.
    bool sinsaCheck();
    bool visible() const;

    Ad ad1;
    Ad ad2;
    Ad* ad = &ad1;  // the slot of the last show
    int dispFlg = 0;
    int interCnt = 0;
    int checkOKFlg = 0;

    std::shared_ptr<rt::Node> mc;
    std::shared_ptr<rt::Node> waku;
    std::shared_ptr<rt::Node> close_btn;
    std::shared_ptr<rt::Node> ad_dummy;

  private:
    void _refresh();
    void _close();
    void hideOverlay();

    AdDirector& main_;
    rt::Subscription refresh_;
    rt::Subscription closeTap_;
};

}  // namespace ravu
