#pragma once
// The field scene's money: it accrues at the money speed every frame, is credited for the
// time the player was away, and is shown in the status bar.
#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class Node;
}

namespace ravu {

class Record;

class SceneMoney {
  public:
    // The status bar's money and money speed texts.
    SceneMoney(std::shared_ptr<rt::Node> moneyText, std::shared_ptr<rt::Node> speedText);

    // One frame of play: a second of the 24-frame clock earns the money speed once.
    void money_loop();
    // Credits the money earned while away (common/AwayCredit), up to the ceiling. Stamps the record
    // with now; the caller flushes. Returns false when the record has no stamp (0).
    bool creditAway(Record& data, std::int64_t nowMs);
    // Adds money, up to the ceiling; a gain beyond it is lost.
    void add(double amount);

    // The money text: the ceiling of the money, with thousands separators.
    void money_reload();
    // "+" money speed "/秒".
    void writeaddCoinTxt();
    static std::string speedText(double perSecond);

    double money = 0;
    double addCoin = 0;

  private:
    std::shared_ptr<rt::Node> moneyText_;
    std::shared_ptr<rt::Node> speedText_;
};

}  // namespace ravu
