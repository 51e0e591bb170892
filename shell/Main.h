#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ads/AdDirector.h"
#include "common/MainBase.h"
#include "runtime/display/Subscription.h"
#include "shell/PlayTime.h"
#include "shell/SettleCheck.h"

namespace rt {
class Application;
class Node;
}  // namespace rt

namespace ravu {

class HomeScene;
class RavunScene;
class ModernScene;

// The application object: created once at start-up, it lives until the process ends. It keeps
// what outlives a screen (MainBase) and owns exactly one scene at a time.
class Main : public MainBase {
  public:
    // Starts the game on this application: opens the save, puts the record right, loads the
    // pictures and switches to the title screen.
    explicit Main(rt::Application& app);
    ~Main() override;

    // The one application object (null before it is built and after it is gone).
    static Main* getInstance();

    // --- scenes ---
    // A switch asked for from anywhere (a scene's tap, frame script or timer) is carried out
    // at the start of the next frame, before any scene's frame step, so that no scene is
    // removed while its own code runs. The last one asked for wins.
    void toHome() override;
    void toRavun() override;
    void toModern(int patern) override;
    void appTashaStart() override;
    // Removes the current scene now (the switches call it at their safe point).
    void sceneDel();

    std::shared_ptr<HomeScene> homeScene;
    std::shared_ptr<RavunScene> ravunScene;
    std::shared_ptr<ModernScene> modernScene;

    SettleCheck settle;
    PlayTime playTime;
    // The interstitial, the walls and what happens to them at each switch.
    std::unique_ptr<AdDirector> ads;

  private:
    // Main's frame step runs ahead of every scene's.
    static constexpr int kFramePriority = 1000;

    void startUp();
    void shutDown();
    // What Main does with the scene it shows, whichever it is.
    struct SceneHooks {
        std::function<void()> start;     // the frame rate has settled
        std::function<void()> onActive;  // back from the background: credit the time away
        std::function<void()> remove;    // off the display, _remove(), forgotten
    };
    // Removes the current scene, builds the new one into `slot` behind its cover and waits
    // for the frame rate to settle; `start` runs then.
    template <class Scene, class Build>
    void switchScene(std::shared_ptr<Scene>& slot, Build build, std::function<void()> start,
                     std::function<void()> onActive = nullptr);
    void onFrame();
    // Records a switch; switchNow() carries out the one recorded.
    void askSwitch(std::function<void()> carryOut);
    void switchNow();
    void fpsCheck();
    void startScene();
    void _onActivate();
    void _onDeactivateHandler();
    void _exitHandler();
    void addPlayTime();

    // The ads and the first-start registrations.
    void buildAds();
    std::vector<rt::Subscription> lifecycle_;
    rt::Subscription frameListener_;
    SceneHooks current_;
    std::uint64_t switchFrame_ = 0;
    std::function<void()> pendingSwitch_;
};

}  // namespace ravu
