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
    explicit ItemReaction(const RavunScene& ravun);

    // The laid-out width of the full gauge bar.
    double fullWidth() const;
    // The gauge as the record has it, once the scene knows its level and MAX_GAUGE_WIDTH.
    void setUpGauge();
    // The reaction's text, chosen when the item is dropped.
    void setMessage(const std::string& text);
    // The fall has ended: the pop-up starts sliding in.
    void start(int genre, int itemNo, int rank);
    // One frame of each reaction state; each says when the scene moves on.
    bool slideIn_loop();   // true once the pop-up is in place
    bool show_loop();      // true on the frame the gauge has filled a level (the level rises)
    bool slideOut_loop();  // true once the pop-up has gone
    // A tap on the shown pop-up: true when it may leave (the gauge has finished moving).
    bool _slideOut();
    // The level has risen: the bar starts again from empty (or stays full at the top level).
    void refillGauge();

    int moviePlayCnt = 0;
    int addExp = 0;
    double addGwidth = 0;
    int growGfinish = 0;
    int levelUpedFlg = 0;
    // The bar's width now, in layout units.
    double gaugeWidth = 0;

  private:
    void bookExp();
    bool gaugeStep();
    void levelRise();
    void setGauge(double width);

    const RavunScene& ravun_;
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
