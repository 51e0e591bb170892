#pragma once
// What a level rise brings: the announcement, the level pop-up with the new level's
// pictures, the increase pop-up that compares the money speeds, the fade to black under
// which the map takes on the new field levels, and, the first time level 50 is reached,
// the ending. The first-start introduction uses the level pop-up too.
#include <memory>

namespace rt {
class Node;
class Clip;
}  // namespace rt

namespace ravu {

class RavunScene;
class ENDING;

class LevelUpSequence {
  public:
    explicit LevelUpSequence(const RavunScene& ravun);
    ~LevelUpSequence();

    // The record's field levels become those of the current level.
    void levelUp_So_Save();
    // The reaction that raised the level has left: the announcement plays.
    void announce();
    // The announcement's last frame.
    void LevelUpAnimation();
    // The level pop-up for the current level.
    void nextMonth_popStanby();
    // The first start: the level pop-up without its marker, then the tutorial.
    void introduce();
    void _closeMonthPop();
    // The increase pop-up closes and the fade to black begins; the scene decides what follows.
    void _closeZouka();
    // The level rose on the month's last use: the fade waits, black, for the white-out's end.
    void awaitWhiteOut();
    // One fade step, every frame.
    void animation_loop();
    // The ending clip's last tap, then every frame while the ending pop-up fades.
    void endingPlayEnd();
    // In _start: at level 50 with the ending not yet played, it comes 25 frames later.
    void checkPending();
    void pending_loop();
    // The white-out has ended: a map refresh left waiting for it begins.
    void whiteOutEnded();
    // From the announcement to the closing of the increase pop-up: the level-up is on screen.
    bool announcing() const;
    void _remove();

    // 0 idle, 1 fading to black, 2 fading back, 5 ending shown, 8 and 9 the black flash
    // during a white-out, 9 waiting for its end.
    int AnimationLoopFlg = 0;
    int endingPlayFlg = 0;
    int clearedPlayerFlg = 0;
    int edFinishFlg = 0;
    std::unique_ptr<ENDING> endingMC;

  private:
    void fillLevelPop();
    void showBlack();
    bool fade(double step);  // true once the black overlay is fully in (up) or out (down)
    void startEnding();

    const RavunScene& ravun_;
    std::shared_ptr<rt::Clip> announcement_;
    std::shared_ptr<rt::Node> levelPop_;
    std::shared_ptr<rt::Clip> marker_;
    std::shared_ptr<rt::Node> zouka_;
    std::shared_ptr<rt::Node> black_;
    std::shared_ptr<rt::Node> edPop_;
    std::shared_ptr<rt::Node> tutorial_;
};

}  // namespace ravu
