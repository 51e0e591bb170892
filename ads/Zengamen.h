#pragma once

#include <memory>
#include <string>

#include "common/AdZengamen.h"
#include "common/OutOfSight.h"
#include "runtime/display/Subscription.h"

namespace rt {
class Application;
class Clip;
class Node;
}  // namespace rt

namespace ravu {

class MainBase;

// The full-screen ad wall: a 480 x 400 ad in the middle of the screen over a covering layer,
// shown at the first title start of a run. Its close button comes with the page; a page that
// has not come within 3 seconds, or has failed, takes the wall away again unnoticed.
class Zengamen {
  public:
    static constexpr std::int64_t TIMEOUT_MS = 3000;

    // layer: the display the wall is added to; type 1 (and 0) draws the first backdrop frame.
    Zengamen(MainBase& oya, rt::Node& layer, const std::string& domain, int appID,
             const std::string& vNo, AdNetwork network, int type = 1);
    ~Zengamen();
    Zengamen(const Zengamen&) = delete;
    Zengamen& operator=(const Zengamen&) = delete;

    void _start();
    // The player closed it, or the interstitial or a scene switch took it away.
    void call_zengamen_stop(int flg);
    // Closed without telling the host (a scene switch, a long absence).
    void _hide();
    void _remove();

    bool onScreen() const;

    AdZengamen adZengamen;
    int stat = 0;  // 0 not answered yet (also after a time-out), 2 page loaded, 9 failed
    int timerFlg = 0;

    std::shared_ptr<rt::Node> mc;
    std::shared_ptr<rt::Clip> haikei;
    std::shared_ptr<rt::Node> close_btn;
    std::shared_ptr<rt::Node> mememe;
    std::shared_ptr<rt::Node> loading;

  private:
    void _complete();
    void _error();
    void _timeout();
    void outOfSight();
    void atOrigin();

    MainBase& oya_;
    rt::Node* layer_;
    rt::Subscription timer_;
    rt::Subscription closeTap_;
};

}  // namespace ravu
