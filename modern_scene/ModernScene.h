#pragma once

#include <memory>

#include "common/TapHandlers.h"
#include "modern_scene/DiaryBook.h"
#include "modern_scene/ZukanPage.h"
#include "runtime/display/Subscription.h"

namespace rt {
class Node;
}

namespace ravu {

class MainBase;
class MyFileObject;

// The modern-era scene, opened from the field scene's period menu: pattern 1 the development
// diary, pattern 2 the item encyclopedia. Both share the status header and keep the money
// running while the scene is open; a back button leads to the field scene.
class ModernScene {
  public:
    static constexpr int DIARY = 1;
    static constexpr int ZUKAN = 2;

    ModernScene(MainBase& oya, int patern);
    ~ModernScene();
    ModernScene(const ModernScene&) = delete;
    ModernScene& operator=(const ModernScene&) = delete;

    // The frame rate has settled: the cover goes and the footer banner starts.
    void _start();
    // Credits the money earned while away and stores a new time stamp.
    void constructorMoney();
    // The next scene takes over: the time stamp is stored and every listener goes.
    void _remove();

    // The replays have ended (called by the clips through the diary).
    void openningEnd() { diary.openningEnd(); }
    void endingPlayEnd() { diary.endingPlayEnd(); }

    MainBase& main;
    std::shared_ptr<MyFileObject> so;
    // The scene's tree (layout "ModernScene").
    std::shared_ptr<rt::Node> mc;
    int patern;

    // Fixed while the scene lives: nothing here changes the level.
    int grow_Lv = 1;
    double addCoin = 0;  // money per second
    // Money as shown; fractional between the writes of the money loop.
    double money = 0;
    int moneyCnt = 0;
    double MAX_GAUGE_WIDTH = 0;

    ZukanPage zukan;
    DiaryBook diary;

  private:
    void setUpHeader();
    void fitTallScreen();
    void play_loop();
    void money_loop();
    void showMoney();
    void _closeItemMenu();
    void _jisha();

    TapHandlers taps_;
    rt::Subscription frameListener_;
    bool removed_ = false;
};

}  // namespace ravu
