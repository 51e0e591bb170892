#pragma once

#include <memory>

namespace rt {
class Node;
}

namespace ravu {

class MainBase;

// The field scene. For now it shows the field's background once its loading cover has gone;
// the controller, the stage and the shop join it later.
class RavunScene {
  public:
    explicit RavunScene(MainBase& main);
    RavunScene(const RavunScene&) = delete;
    RavunScene& operator=(const RavunScene&) = delete;

    // The frame rate has settled: the loading cover goes.
    void _start();
    void _remove() {}
    // Back from the background: the money earned while away is credited here.
    void onActive() {}

    MainBase& main;
    // The scene's tree (layout "RavunScene").
    std::shared_ptr<rt::Node> mc;
};

}  // namespace ravu
