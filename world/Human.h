#pragma once

#include <array>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {
class AssetLibrary;
class Clip;
class Image;
class Node;
class Picture;
}  // namespace rt

namespace ravu {

class MainSound;
struct Pictures;
class mapField;

// One member of the map: a person, an animal or a boat. What it shows and does follows
// from its field, its member number and the field level it was created at.
class Human {
  public:
    Human(mapField& map, int no, int stageNo, int actionLv);
    ~Human();
    Human(const Human&) = delete;
    Human& operator=(const Human&) = delete;

    // One frame.
    void play_loop();
    // The daily choice of activity.
    void dayChangeMotion();
    // Input and falls, from the map.
    void tapping();
    void _hold();
    void _put();
    void fall_standBy(int kind);  // 1 off the field, 2 above it
    // After a pan moved the member and its target alike.
    void _moveXYUpdate();
    // A random point of the walking area around a field's centre.
    std::array<double, 2> getNextPoint();

    // Where the member stands and how large it is drawn, in map units.
    double x() const;
    double y() const;
    void setXY(double nx, double ny);
    double width() const;
    double height() const;

    mapField& parentMC;
    // The parts of the application object a member uses.
    rt::AssetLibrary& assets;
    const Pictures& pictures;
    MainSound& sound;
    std::shared_ptr<rt::Node> mc;   // the member's node on the map
    std::shared_ptr<rt::Node> _in;  // the picture holder

    int myNo;
    int myStageNo;
    int Action_Lv;
    int male = 1;
    double myScale = 0.5;

    std::array<std::shared_ptr<rt::Node>, 4> humBitmapArray{};
    double copyWidth = 0, copyHeight = 0;

    double walkSpeed = 0.5;
    double nextX = 0, nextY = 0;
    double moveX = 0, moveY = 0;
    int loop_num1 = 0, loop_num2 = 0;
    int loopCnt = 0;
    int XendFlg = 0, YendFlg = 0;
    int bitmapLoopCnt = 0;
    double FieldWidth = 0, FieldHeight = 0;
    int exWalkFlg = 0;
    int animalFlg = 0;
    int holdFlg = 0;
    int tappingFlg = 0, talkLoopCnt = 0;
    int fallFlg = 0, respawnFlg = 0;

    // Daily activities.
    int actionFlg = 0;
    int huntingFlg = 0;
    int walkFlg = 0;
    int LOOP_TIME = 0;
    int workCnt = 0;  // the two-picture cycle of work and rocking
    std::shared_ptr<rt::Clip> actionMC;
    bool actionIsHunt = false;

  private:
    void _setPosition();
    void walk_loop();
    void walk_step();
    void tap_loop();
    void fall_loop();
    void fire_loop();
    void sleep_loop();
    void sunaume_loop();
    void farm_loop();
    void boat_loop();
    void hunting_loop() {}
    void showOnly(int slot);  // -1: none of the four slots

    using Frames = std::vector<std::shared_ptr<const rt::Image>>;  // [1], [2]: the two frames
    // What the member is on its field (table kRoles).
    void giveRole();
    void giveFarmWork();
    void centreOn(const rt::Image& image);
    void setOwnPair(std::shared_ptr<rt::Node> first, std::shared_ptr<rt::Node> second);
    void giveAnimal(int field, int kind);
    void givePair(const Frames& frames, bool walks);
    void giveBoat(const std::shared_ptr<const rt::Image>& first,
                  const std::shared_ptr<const rt::Image>& second);
    void faceWalkingDirection();
    void startHunt();
    void workPictures();
    rt::Node& ownField() const;
    rt::Point slotPlace(int fieldNo, int slot) const;  // a field's target slot, in map units

    double boxWidth_ = 0, boxHeight_ = 0;  // a boat's own size
    // Activity pictures, made on first use and shown again on later days.
    std::shared_ptr<rt::Picture> firePics_[2];
    std::shared_ptr<rt::Picture> sandPic_;
    std::shared_ptr<rt::Clip> sleepClip_;
};

}  // namespace ravu
