#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/TapHandlers.h"
#include "field_scene/ItemReaction.h"
#include "field_scene/LevelUpSequence.h"
#include "field_scene/MonthCycle.h"
#include "field_scene/RankUpPop.h"
#include "field_scene/SceneMoney.h"
#include "field_scene/SceneRequest.h"
#include "runtime/display/Subscription.h"
#include "world/StageOwner.h"

namespace rt {
class Node;
class Clip;
}  // namespace rt

namespace ravu {

class MainBase;
class MyFileObject;
class Value;
class ItemMenu;
class periodMenu;
class StageParts;

// The field scene: the screen on which the whole game is played. It owns the status bar,
// the day label, the controls at the bottom, the shop or period menu, every pop-up of the
// scene and the stage with the map. Money accrues every frame, and one frame loop drives
// the stage, the reaction to a drop, the month's end and the level-up sequence.
//
// play_loop is the one place that changes the scene's state. Taps and the stage only record
// a request (SceneRequest), carried out at the start of the next play_loop; the helpers
// (month, reaction, level-up, rank-up pop-up, shop) see the scene read-only and return what
// happened, and play_loop decides what follows.
class RavunScene {
  public:
    static constexpr int ITEM_USE_MAX = 4;
    static constexpr int MAX_LEVEL = 50;

    explicit RavunScene(MainBase& main);
    ~RavunScene();
    RavunScene(const RavunScene&) = delete;
    RavunScene& operator=(const RavunScene&) = delete;

    // The frame rate has settled: the stage shows and play begins.
    void _start();
    // Back from the background: the money earned while away is credited.
    void onActive();
    // The next scene takes over: the money and the moment are stored.
    void _remove();

    // One display frame: the requests since the last one first, then the frame's steps.
    void play_loop();
    // Records what a tap asks for; play_loop carries it out.
    void ask(SceneRequest request) { requests_.push_back(request); }

    // May the player act: no item falling, no reaction or month's end under way, no
    // white-out and no level-up on screen.
    bool playFree() const;

    // --- status ---
    void writeLevelTxt();
    // Closes the shop or the period menu and gives every control its normal tint.
    void multiAreaFormat();

    // --- shop ---
    void changeMenu(int genre);
    void _rankUp_btn();

    // --- drop and reaction ---
    void dropStart(int itemNo, int genre);

    // The item's rank in the record (0 not bought .. 3).
    int rankOf(int genre, int itemNo) const;
    Value& kaihouArray(int genre) const;
    // The experience needed at the current level.
    int levelNeed() const;

    MainBase& main;
    std::shared_ptr<MyFileObject> so;
    // The scene's tree (layout "RavunScene").
    std::shared_ptr<rt::Node> mc;

    SceneMoney purse;
    int grow_Lv = 1;
    std::array<double, 4> RANK_UP_BONUS{0, 1, 2, 3};
    int ItemPageNo = 1;
    int usePageNo = 0;
    int useItemNo = 0;
    // 0 free to play, 1 reaction sliding in, 2 shown, 3 sliding out, 4 the month's end pending.
    int movieStartFlg = 0;
    int dropStartFlg = 0;
    int loopStartFlg = 0;
    double MAX_GAUGE_WIDTH = 0;
    // The record's rank lists themselves: a purchase is seen here at once.
    Value* foodKaihouArray = nullptr;
    Value* goodsKaihouArray = nullptr;
    Value* mechaKaihouArray = nullptr;
    Value* bookKaihouArray = nullptr;

    MonthCycle month;
    ItemReaction reaction;
    LevelUpSequence levelUp;
    RankUpPop rankUp;

    std::unique_ptr<StageParts> stageParts;
    std::unique_ptr<ItemMenu> itemMenu;
    std::unique_ptr<periodMenu> periodBox;

  private:
    // How the stage, the map and the members reach the scene.
    class StageLink : public StageOwner {
      public:
        explicit StageLink(RavunScene& scene) : scene_(scene) {}
        MainBase& main() override { return scene_.main; }
        int oddWeek() const override { return scene_.month.oddWeek; }
        rt::Clip* timeIcon() override;
        // The stage's calls come from its handlers and the fall's frame script: requests.
        void multiAreaFormat() override { scene_.ask({SceneRequest::Kind::CloseMenus}); }
        void clearDropStartFlg() override { scene_.ask({SceneRequest::Kind::DropLanded}); }
        void _playItemMovie(int genre, int itemNo, int rank) override {
            scene_.ask({SceneRequest::Kind::PlayItemMovie, genre, itemNo, rank});
        }

      private:
        RavunScene& scene_;
    };

    // The constructor's steps.
    void readMoney();
    void setUpStatus();
    void fitTallScreen();
    void listenControls();
    void readMonth();
    void carryOut(const SceneRequest& request);
    void _period();
    void _sound();
    void _tutorialClose();
    void creditAway();
    void storeMoney(bool stamp);
    void setGenreTints();
    void openItem(int itemNo);
    void useItem();
    void closeRank();
    void closeZouka();
    void reactionLeft();
    void levelRose();

    StageLink stageLink_{*this};
    std::shared_ptr<rt::Node> multiArea_;
    std::shared_ptr<rt::Clip> soundBtn_;
    TapHandlers presses_;
    rt::Subscription frameListener_;
    std::vector<rt::Subscription> lifecycle_;
    bool removed_ = false;
    SceneRequests requests_;
};

}  // namespace ravu
