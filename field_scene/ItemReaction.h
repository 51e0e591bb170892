#pragma once
// What follows a drop: the reaction pop-up slides in with the picture of what the people
// make of the item, the experience is booked, the development gauge fills (and the level
// may rise), and a tap sends the pop-up out again.
#include <memory>
#include <string>

namespace rt {
class Node;
class Clip;
}  // namespace rt

namespace ravu {

class RavunScene;

class ItemReaction {
  public:
    explicit ItemReaction(RavunScene& ravun);

    // The gauge as the record has it, once the scene knows its level.
    void setUpGauge();
    // The reaction's text, chosen when the item is dropped.
    void setMessage(const std::string& text);
    // The fall has ended: the pop-up starts sliding in.
    void start(int genre, int itemNo, int rank);
    // One frame of each reaction state.
    void slideIn_loop();
    void show_loop();
    // Returns true once the pop-up has gone (the scene decides what follows).
    bool slideOut_loop();
    // A tap on the pop-up.
    void _slideOut();

    int moviePlayCnt = 0;
    int addExp = 0;
    double addGwidth = 0;
    int growGfinish = 0;
    int levelUpedFlg = 0;
    // The bar's width now, in layout units.
    double gaugeWidth = 0;

  private:
    void bookExp();
    void gaugeStep();
    void levelRise();
    void setGauge(double width);

    RavunScene& ravun_;
    std::shared_ptr<rt::Node> pop_;
    std::shared_ptr<rt::Node> holder_;
    std::shared_ptr<rt::Clip> star_;
    std::shared_ptr<rt::Node> title_;
    std::shared_ptr<rt::Node> msg_;
    std::shared_ptr<rt::Node> bar_;
    std::shared_ptr<rt::Node> addTxt_;
    std::shared_ptr<rt::Clip> glow_, lvEff_, effect_;
    double barScale_ = 1;
};

}  // namespace ravu
