#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Subscription.h"

namespace rt {
class Node;
}

namespace ravu {

class MainBase;
class MyFileObject;
class Openning;

// The title screen, the first scene of every run: a tap starts the game, on the very first
// start after the opening has been played through.
class HomeScene {
  public:
    explicit HomeScene(MainBase& main);
    ~HomeScene();
    HomeScene(const HomeScene&) = delete;
    HomeScene& operator=(const HomeScene&) = delete;

    // The frame rate has settled: the loading cover goes.
    void _start();
    // The opening has reached its last frame.
    void openningEnd();
    // The next scene takes over: the opening goes with the title screen.
    void _remove();

    MainBase& main;
    std::shared_ptr<MyFileObject> so;
    // The title screen's tree (layout "HomeScene"), shown by the application object.
    std::shared_ptr<rt::Node> mc;
    int shokaiKidouFlg = 0;
    // Made on first use and kept while the title screen lives.
    std::unique_ptr<Openning> openning;

  private:
    void touchStart();
    void replay();
    void playOpenning();
    void jishaStart();
    void listen(const char* name, void (HomeScene::*handler)());

    std::vector<rt::Subscription> listeners_;
};

}  // namespace ravu
