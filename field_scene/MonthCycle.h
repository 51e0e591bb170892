#pragma once
// The month of four drops, shown to the player as a day: the day label, the count of uses
// left, the month's end and the white-out that sums up the day.
#include <cstdint>
#include <memory>

namespace rt {
class Node;
}

namespace ravu {

class RavunScene;

class MonthCycle {
  public:
    explicit MonthCycle(const RavunScene& ravun);

    // Uses left and the month counter from the record.
    void load();
    // The day label: the month counter followed by "日目", or "次の日へ" once no use is left.
    void writeOddMonth();
    // One use counted.
    void _nextWeek();
    // A new month begins and its white-out starts.
    void _nextMonth();
    // The month's end is pending (state 4): returns true on the frame it ends.
    bool waitStep();
    // One step of the white-out: true on the step it ends.
    bool nextMonth_loop();
    // The white-out's OK button.
    void _whiteOutEnd();
    // The 600 x 500 ad takes the white-out's ad rectangle.
    void placeAd();

    int oddWeek = 4;
    std::int64_t oddMonth = 1;  // a count: it never stops growing
    int nextMonthFlg = 0;
    int nextMonthWaitCnt = 0;
    int whiteoutCnt = 0;
    int fadeOutFlg = 0;
    int waitingCnt = 0;

  private:
    void setUp();
    void fadeIn();
    void summary();
    bool fadeOut();
    void finish();

    const RavunScene& ravun_;
    std::shared_ptr<rt::Node> dayLabel_;
    std::shared_ptr<rt::Node> whiteOut_;
    std::shared_ptr<rt::Node> whiteBack_;
    std::shared_ptr<rt::Node> caption_;
    std::shared_ptr<rt::Node> result_;
    std::shared_ptr<rt::Node> hum1_, hum2_;
    std::shared_ptr<rt::Node> okBtn_;
    std::shared_ptr<rt::Node> adIcon_;
};

}  // namespace ravu
