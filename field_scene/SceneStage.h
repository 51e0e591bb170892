#pragma once
// The stage as the field scene drives it, until the field world is built: an empty view
// that plays a drop's fall as the real one will (30 frames, then the reaction).
#include <memory>

namespace rt {
class Node;
}

namespace ravu {

class RavunScene;

class StageParts {
  public:
    static constexpr int FALL_FRAMES = 30;

    explicit StageParts(RavunScene& parentMC);

    void timeShift();
    void play_loop();
    void dropItemStart(int itemNo, int genre);
    void field_reload() { ++reloads; }
    void dayChange() { ++dayChanges; }
    void _remove() {}

    std::shared_ptr<rt::Node> mc;
    int reloads = 0;
    int dayChanges = 0;

  private:
    RavunScene& parentMC_;
    int fallCnt_ = 0;
    int genre_ = 0, itemNo_ = 0, rank_ = 0;
};

}  // namespace ravu
