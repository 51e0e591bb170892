#pragma once

#include <memory>
#include <string>

#include "common/AdView.h"

namespace rt {
class Node;
}  // namespace rt

namespace ravu {

class MainBase;
class Zengamen;
class InterAdMC;
class Appjisha;
class KwPushIOS;

// What the application object does with its ads: builds them at start-up, decides at each
// scene switch whether the interstitial comes first, shows the full-screen wall at the first
// title start of a run, closes the overlays when the scene changes and brings the banners and
// the interstitial back after a stay in the background. The footer and the rectangle live in
// MainBase, where the scenes reach them; the interstitial and the walls live here.
class AdDirector {
  public:
    // layer: the display the overlays go into, above the scenes.
    AdDirector(MainBase& main, rt::Node& layer, AdNetwork network);
    ~AdDirector();
    AdDirector(const AdDirector&) = delete;
    AdDirector& operator=(const AdDirector&) = delete;

    // Start-up, before the sound: the full-screen wall, the footer (placed at the bottom of
    // the screen), the rectangle and the interstitial, in this order.
    void buildAds();
    // Start-up, after the sound: the two recommendation walls.
    void buildAppWalls();

    // --- the interstitial gate of a scene switch, polled once a frame by the settle check ---
    // True while the gate holds the start (the interstitial has been started or is up).
    bool interGateHolds(bool toTitle);
    // The settle check would start the scene: true to wait this frame.
    bool interGateKeepsWaiting();
    void interGateSceneStarted();

    // Every start of the field or the modern scene.
    void countSceneStart() { infoDialogFlg += 1; }
    // At each start of the title screen: the push turn, the full-screen wall, the
    // installation registration, in this order.
    void titleStartDuties();
    // At the scene removal: the interstitial and every started wall go, without callbacks, and
    // the gate of the switch before is forgotten.
    void closeOverlays();
    // A return after a long absence: the counts start again.
    void resetAdsAfterLongAbsence();
    // Back from a short stay in the background, once the scene has credited the time away.
    void adReturnStep(bool onTitle);

    // Before the interstitial shows: the recommendation wall and the full-screen wall close.
    void closeWallsForInterstitial();
    bool anyWallStarted() const;

    rt::Node& layer() { return *layer_; }

    MainBase& main;
    AdNetwork network;

    std::unique_ptr<Zengamen> ad_zengamen;
    std::unique_ptr<InterAdMC> interAdMC;
    std::unique_ptr<Appjisha> ad_appJisha;
    std::unique_ptr<Appjisha> ad_appTasha;
    // The registrar of the one push attempt lives until the game ends: its answer may come
    // late.
    std::unique_ptr<KwPushIOS> push;

    int infoDialogFlg = 0;
    int interFllg = 0;  // 0 undecided, 1 wanted, 2 holding the start, 9 not this time

  private:
    std::string address(const std::string& path) const;

    rt::Node* layer_;
};

}  // namespace ravu
