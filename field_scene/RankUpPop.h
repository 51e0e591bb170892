#pragma once
// The pop-up that ends every purchase: the item, its new rank and what one use now yields.
#include <memory>

namespace rt {
class Node;
class Clip;
}  // namespace rt

namespace ravu {

class RavunScene;

class RankUpPop {
  public:
    explicit RankUpPop(const RavunScene& ravun);

    void call_RankUp(int genre, int itemNo);
    // A tap anywhere on the pop-up: true when it was shown and has closed.
    bool _closeRank();

    std::shared_ptr<rt::Node> mc;

  private:
    const RavunScene& ravun_;
    std::shared_ptr<rt::Node> beforeTxt_;
    std::shared_ptr<rt::Clip> beforeStar_;
    double beforeTxtY_ = 0;
    double beforeStarY_ = 0;
};

}  // namespace ravu
