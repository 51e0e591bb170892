#pragma once

#include <memory>
#include <string>

#include "common/AdAppJisha.h"
#include "runtime/display/Subscription.h"

namespace rt {
class Image;
class Node;
}  // namespace rt

namespace ravu {

class MainBase;

// The app recommendation wall: a page of recommended apps over almost the whole screen,
// opened by the recommendation buttons and closed by the player. A loaded page is shown again
// at the next opening; while it has not come (or has failed) the loading ring turns and the
// close button is the way out.
class Appjisha {
  public:
    using Picture = std::shared_ptr<const rt::Image>;

    Appjisha(MainBase& oya, rt::Node& layer, const std::string& domain, int appID,
             const std::string& vNo, AdNetwork network, int type, Picture haikeiBm, Picture closeBm,
             Picture mojiBm);
    ~Appjisha();
    Appjisha(const Appjisha&) = delete;
    Appjisha& operator=(const Appjisha&) = delete;

    void _start();
    void call_stop(int flg);
    // Closed without telling the host (a scene switch, a long absence).
    void _hide();
    void _remove();

    bool onScreen() const;
    // The page address both walls load (width 620 whatever the screen).
    static std::string pageUrl(const std::string& domain, int appID, const std::string& vNo,
                               int displaynHeight, int airVer);

    AdAppJisha adZengamen;
    int stat = 0;  // 0 not answered yet, 2 page loaded, 9 failed
    int type = 1;
    int displayWidth = 640;
    int displaynHeight = 960;
    std::string adUrl;

    std::shared_ptr<rt::Node> mc;
    std::shared_ptr<rt::Node> haikei;
    std::shared_ptr<rt::Node> close_btn;
    std::shared_ptr<rt::Node> moji;
    std::shared_ptr<rt::Node> _in;
    std::shared_ptr<rt::Node> loading;

  private:
    void _complete();
    void _error();
    void outOfSight();

    MainBase& oya_;
    rt::Node* layer_;
    rt::Subscription closeTap_;
};

}  // namespace ravu
