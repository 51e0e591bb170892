#include "world/Human.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/MainBase.h"
#include "common/MyUtil.h"
#include "common/Pictures.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Image.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "world/mapField.h"

namespace ravu {

namespace {

// Shared pictures are copied into canvases of this size, from their top-left corner.
constexpr double kCanvas = 200;
// The two-picture cycle of work and rocking: 9 frames of the first, 11 of the second.
constexpr int kWorkFirst = 9;
constexpr int kWorkCycle = 20;
constexpr int kRockHalf = 24;

int random(double lo, double hi) {
    // Bounds that are not whole are cut toward zero.
    return MyUtil::xGetRandom(static_cast<int>(lo), static_cast<int>(hi));
}

std::shared_ptr<rt::Picture> canvasCopy(const std::shared_ptr<const rt::Image>& image) {
    return std::make_shared<rt::Picture>(image, rt::Box{0, 0, kCanvas, kCanvas});
}

}  // namespace

Human::Human(mapField& map, int no, int stageNo, int actionLv)
    : parentMC(map),
      assets(map.main.assets()),
      pictures(map.main.pictures),
      sound(map.main.sound),
      myNo(no),
      myStageNo(stageNo),
      Action_Lv(actionLv) {
    mc = std::make_shared<rt::Node>("human");
    _in = mc->addChild(std::make_shared<rt::Node>("_in"));
    auto top = map.field[VILLAGE]->require("_top");
    FieldWidth = top->width();
    FieldHeight = top->height();

    male = MyUtil::xGetRandom(1, 2);
    const auto& base = male == 1 ? pictures.humMaleBmpDataArray : pictures.humFemaleBmpDataArray;
    for (int k = 0; k < 2; ++k) {
        humBitmapArray[k] = canvasCopy(base[k]);
        _in->addChild(humBitmapArray[k]);
    }
    humBitmapArray[1]->visible = false;
    centreOn(*base[0]);

    mc->scaleX = mc->scaleY = myScale;
    _setPosition();
    giveRole();
}

Human::~Human() = default;

// Sizes are capped at the canvas because canvasCopy keeps no more than that. A 60 by 80 image puts
// _in at -30, -40, so the middle of the figure lies on mc's origin.
void Human::centreOn(const rt::Image& image) {
    copyWidth = std::min(image.width(), kCanvas);
    copyHeight = std::min(image.height(), kCanvas);
    _in->x = -copyWidth / 2;
    _in->y = -copyHeight / 2;
}

// The role's own pictures take slots 2 and 3. The base pair stays in 0 and 1, hidden, so a farm
// worker can still walk with it.
void Human::setOwnPair(std::shared_ptr<rt::Node> first, std::shared_ptr<rt::Node> second) {
    humBitmapArray[2] = _in->addChild(std::move(first));
    humBitmapArray[3] = _in->addChild(std::move(second));
    showOnly(2);
}

void Human::giveAnimal(int field, int kind) {
    const auto& frames = pictures.animalBmpDataArray[field][kind];
    setOwnPair(canvasCopy(frames[1]), canvasCopy(frames[2]));
    animalFlg = 1;
    exWalkFlg = 1;
    centreOn(*frames[1]);
}

void Human::givePair(const Frames& frames, bool walks) {
    setOwnPair(canvasCopy(frames[1]), canvasCopy(frames[2]));
    exWalkFlg = walks ? 1 : 0;
}

void Human::giveBoat(const std::shared_ptr<const rt::Image>& first,
                     const std::shared_ptr<const rt::Image>& second) {
    // Boats are used whole, centred on the member's place like everyone else.
    auto a = std::make_shared<rt::Picture>(first);
    auto b = std::make_shared<rt::Picture>(second);
    for (auto* p : {&a, &b}) {
        (*p)->x = copyWidth / 2 - (*p)->pictureWidth() / 2;
        (*p)->y = copyHeight / 2 - (*p)->pictureHeight() / 2;
    }
    setOwnPair(a, b);
    boxWidth_ = a->pictureWidth();
    boxHeight_ = a->pictureHeight();
}

namespace {

// What a member of a field is, by its number: an animal of the field, a figure that walks
// with a pair of pictures, a farm worker, or a boat.
enum class Role { Animal, Figure, FarmWorker, SeaBoat, ForestBoat };
struct RoleRow {
    int field;
    int firstNo, lastNo;  // the member numbers it covers; the first row that fits decides
    Role role;
    int animal = 0;                                            // Animal: the field's variant
    const Pictures::BitmapTable Pictures::*figures = nullptr;  // Figure: [male]
};
constexpr int kAny = std::numeric_limits<int>::min();
constexpr int kAll = std::numeric_limits<int>::max();
const RoleRow kRoles[] = {
    {ROCK, 1, 1, Role::Animal, 1},
    {FARM, kAny, 2, Role::FarmWorker},
    {FARM, 3, 3, Role::Animal, 1},
    {SNOW, kAny, 1, Role::Figure, 0, &Pictures::Field3BmpDataArray},
    {SNOW, 2, 2, Role::Animal, 2},
    {SNOW, 3, 3, Role::Animal, 1},
    {HUNT, 0, 0, Role::Animal, 1},
    {VILLAGE, 4, 4, Role::Animal, 1},
    {VILLAGE, 5, 5, Role::Animal, 2},
    {SEA, 0, 0, Role::Animal, 1},
    {SEA, 2, 2, Role::SeaBoat},
    {SEA, kAny, kAll, Role::Figure, 0, &Pictures::Field6BmpDataArray},
    {VOLCANO, 0, 0, Role::Animal, 1},
    {VOLCANO, 1, 1, Role::Animal, 2},
    {DESERT, kAny, 1, Role::Figure, 0, &Pictures::Field8BmpDataArray},
    {DESERT, kAny, 3, Role::Animal, 1},
    {FOREST, 0, 0, Role::ForestBoat},
    {FOREST, 1, 1, Role::Animal, 1},
    {FOREST, kAny, 3, Role::Animal, 2},
    {FOREST, 4, 4, Role::Animal, 3},
    {FOREST, 5, 5, Role::Animal, 4},
};

}  // namespace

void Human::giveRole() {
    for (const RoleRow& row : kRoles) {
        if (row.field != myStageNo || myNo < row.firstNo || myNo > row.lastNo) continue;
        switch (row.role) {
            case Role::Animal:
                return giveAnimal(myStageNo, row.animal);
            case Role::Figure:
                return givePair((pictures.*row.figures)[male], true);
            case Role::FarmWorker:
                return giveFarmWork();
            case Role::SeaBoat:
                return giveBoat(pictures.Field6BmpDataArray[3][1],
                                pictures.Field6BmpDataArray[3][2]);
            case Role::ForestBoat:
                return giveBoat(assets.picture("boat1"), assets.picture("boat2"));
        }
    }
}

void Human::giveFarmWork() {
    const auto& sets = male == 1 ? pictures.Field2BmpDataArray : pictures.Field2BmpDataArrayF;
    const int kind = Action_Lv >= 2 ? MyUtil::xGetRandom(1, 2) : 1;
    givePair(sets[kind], false);
    LOOP_TIME = MyUtil::xGetRandom(200, 1000);
}

double Human::x() const {
    return mc->x;
}
double Human::y() const {
    return mc->y;
}
void Human::setXY(double nx, double ny) {
    mc->x = nx;
    mc->y = ny;
}
// The box a press finds the member in: the size of its own figure (or boat) as drawn, not
// of the transparent canvas around it.
double Human::width() const {
    // farm_loop mirrors a member with a negative mc scale, so the size needs the absolute value.
    return (boxWidth_ > 0 ? boxWidth_ : copyWidth) * std::abs(mc->scaleX);
}
double Human::height() const {
    return (boxHeight_ > 0 ? boxHeight_ : copyHeight) * std::abs(mc->scaleY);
}

rt::Node& Human::ownField() const {
    return *parentMC.field[myStageNo];
}

rt::Point Human::slotPlace(int fieldNo, int slot) const {
    const rt::Node& f = *parentMC.field[fieldNo];
    auto target = f.require("target" + std::to_string(slot));
    return {f.x + target->x, f.y + target->y};
}

// Picks a point in a diamond: the further rx is from the centre, the smaller the range left for
// ry. With a 400 by 200 field, rx = 100 gives a limit of 100 * (1 - 0.5) = 50. FieldWidth must not
// be 0, as half of it is a divisor.
std::array<double, 2> Human::getNextPoint() {
    const double halfW = FieldWidth / 2;
    const int rx = random(-halfW, halfW);
    const double limit = (FieldHeight / 2) * (1 - std::abs(rx) / halfW);
    const int ry = random(-limit, limit);
    return {static_cast<double>(rx), static_cast<double>(ry)};
}

// Runs before giveRole, so it recognises boats by field and member number, not by anything their
// role sets.
void Human::_setPosition() {
    if (myStageNo == FOREST && myNo == 0) {
        const rt::Point p = slotPlace(FOREST, 1);
        setXY(p.x, p.y);
    } else if (myStageNo == SEA && myNo == 2) {
        const rt::Point p = slotPlace(SEA, MyUtil::xGetRandom(7, 9));
        setXY(p.x, p.y);
    } else {
        const auto p = getNextPoint();
        setXY(ownField().x + p[0], ownField().y + p[1]);
    }
}

// Empty slots are skipped, since members without a role picture have only the first two.
void Human::showOnly(int slot) {
    for (int k = 0; k < 4; ++k)
        if (humBitmapArray[k]) humBitmapArray[k]->visible = k == slot;
}

void Human::play_loop() {
    if (fallFlg == 1) return fall_loop();
    if (holdFlg == 1) return;
    if (tappingFlg == 1) return tap_loop();
    // There is no return here: a hunting animal goes on to walk_step and keeps moving.
    if (huntingFlg == 1) hunting_loop();
    switch (myStageNo) {
        case VILLAGE:
            if (actionFlg == 1) return fire_loop();
            if (actionFlg == 2) return sleep_loop();
            break;
        case FARM:
            if (animalFlg == 0) {
                if (walkFlg == 0) return farm_loop();
                // A finished leg sets loopCnt to 0 and another begins, so only a long one gets
                // here. At walkSpeed 0.5, 100 steps cover 50 units along an axis.
                if (loopCnt > 100) {
                    // A leg too long for the walk period: back to work after this step.
                    walkFlg = 0;
                    loopCnt = 0;
                }
            }
            break;
        case SEA:
            // Tested before actionFlg, because a boat's animalFlg stays 0 and dayChangeMotion can
            // give it the sea activity too.
            if (myNo == 2) return boat_loop();
            if (actionFlg == 1) return sunaume_loop();
            break;
        case FOREST:
            if (myNo == 0) return boat_loop();
            break;
        default:
            break;
    }
    walk_step();
}

// A cycle of 14 frames: counts 1 to 7 show the first picture of the pair, 8 to 14 the second.
void Human::walk_loop() {
    ++bitmapLoopCnt;
    const int first = exWalkFlg == 1 ? 2 : 0;
    showOnly(bitmapLoopCnt <= 7 ? first : first + 1);
    if (bitmapLoopCnt >= 14) bitmapLoopCnt = 0;
}

void Human::faceWalkingDirection() {
    const bool right = moveX > 0;
    if (huntingFlg == 1 && actionMC) {
        // A hunted animal turns its hunting clip, its own pictures stay as they are inside it.
        actionMC->scaleX = right ? -1 : 1;
        _in->x = right ? -copyWidth / 2 : copyWidth / 2;
        return;
    }
    // Mirroring flips a picture around its left edge, so a figure 60 wide then covers -60 to 0,
    // and _in moves to +30 to centre it again. In the hunting clip the figure starts left of the
    // origin, which is why the signs above are the other way round.
    for (int k = 2; k <= 3; ++k) humBitmapArray[k]->scaleX = right ? -1 : 1;
    _in->x = right ? copyWidth / 2 : -copyWidth / 2;
}

void Human::walk_step() {
    walk_loop();
    ++loopCnt;
    // The first step of a leg picks a target and splits each axis into whole steps of at most
    // walkSpeed. Going 10.2 right and 4 down takes ceil(20.4) = 21 steps in x and 8 in y, so the
    // last 13 are purely sideways. A distance of 0 gives 0 steps and the axis ends at once.
    if (loopCnt == 1) {
        const auto p = getNextPoint();
        nextX = ownField().x + p[0];
        nextY = ownField().y + p[1];
        loop_num1 = static_cast<int>(std::ceil(std::abs(nextX - x()) / walkSpeed));
        loop_num2 = static_cast<int>(std::ceil(std::abs(nextY - y()) / walkSpeed));
        moveX = loop_num1 > 0 ? (nextX - x()) / loop_num1 : 0;
        moveY = loop_num2 > 0 ? (nextY - y()) / loop_num2 : 0;
        XendFlg = YendFlg = 0;
        if (animalFlg == 1) faceWalkingDirection();
    }
    double nx = x(), ny = y();
    // The last step lands exactly on the target, so rounding errors do not add up over many legs.
    if (XendFlg == 0) {
        nx += moveX;
        if (loopCnt >= loop_num1) nx = nextX, XendFlg = 1;
    }
    if (YendFlg == 0) {
        ny += moveY;
        if (loopCnt >= loop_num2) ny = nextY, YendFlg = 1;
    }
    setXY(nx, ny);
    if (XendFlg == 1 && YendFlg == 1) loopCnt = 0;
}

void Human::_moveXYUpdate() {
    if (loopCnt == 1) return;
    // The pan moved the member and its target alike: the step stays what it was.
    const int leftX = loop_num1 - loopCnt;
    // Divides what is left of the way by the steps left, so the leg still ends on its planned
    // step: 8 units with 16 steps to go gives 0.5. An axis that has arrived gets 0.
    const int leftY = loop_num2 - loopCnt;
    moveX = XendFlg == 0 && leftX > 0 ? (nextX - x()) / leftX : 0;
    moveY = YendFlg == 0 && leftY > 0 ? (nextY - y()) / leftY : 0;
}

void Human::tapping() {
    tappingFlg = 1;
    talkLoopCnt = 0;
    sound.shoutSE();
    loopCnt = 0;
}

// The member stands still for 41 calls, the last of which clears the flag. As tapping set loopCnt
// to 0, it then picks a new target or sets up its activity again.
void Human::tap_loop() {
    if (++talkLoopCnt > 40) tappingFlg = 0;
}

void Human::_hold() {
    holdFlg = 1;
    loopCnt = 0;
}

// holdFlg is left as it is, and until it is cleared play_loop does nothing for this member except
// a fall.
void Human::_put() {
    loopCnt = 0;
}

void Human::fall_standBy(int kind) {
    if (fallFlg == 1) return;
    fallFlg = 1;
    respawnFlg = kind == 2 ? 1 : 0;
    sound.fallSE();
}

void Human::fall_loop() {
    const rt::Node& own = ownField();
    // The first phase sinks 5 units a frame until more than 500 below the field's centre. The
    // second comes down from above until y reaches that centre, 40 steps from 200 above it.
    if (respawnFlg == 0) {
        setXY(x(), y() + 5);
        if (y() <= own.y + 500) return;
        // Far enough below: back above the field, to land on it.
        respawnFlg = 1;
        if (myStageNo == FOREST && myNo == 0) {
            const rt::Point p = slotPlace(FOREST, 1);
            setXY(p.x, p.y - 200);
        } else if (myStageNo == VILLAGE && actionFlg == 1) {
            const rt::Point p = slotPlace(VILLAGE, 7);
            const int ox = MyUtil::xGetRandom(-30, 30);
            const int oy = MyUtil::xGetRandom(-30, 30);
            setXY(p.x + ox, p.y + oy - 200);
        } else if (myStageNo == SEA && myNo == 2) {
            const rt::Point p = slotPlace(SEA, MyUtil::xGetRandom(7, 9));
            setXY(p.x, p.y - 200);
        } else {
            setXY(own.x + MyUtil::xGetRandom(-150, 150), own.y - 200);
        }
        return;
    }
    if (y() < own.y) {
        setXY(x(), y() + 5);
        return;
    }
    fallFlg = 0;
    respawnFlg = 0;
    loopCnt = 0;
}

void Human::dayChangeMotion() {
    actionFlg = 0;
    // After a hunt this also makes the next walk_step call faceWalkingDirection, which sets _in's
    // offset and the picture scale back for use outside the clip.
    loopCnt = 0;
    huntingFlg = 0;
    if (actionMC) {
        if (actionIsHunt) {
            // The animal's own pictures come back out of the hunting clip.
            for (int k = 2; k <= 3; ++k) {
                humBitmapArray[k]->x = 0;
                humBitmapArray[k]->y = 0;
                _in->addChild(humBitmapArray[k]);
            }
        }
        actionMC->removeFromParent();
        actionMC.reset();
        actionIsHunt = false;
    }
    if (sandPic_) sandPic_->removeFromParent();

    if (myStageNo == VILLAGE && exWalkFlg == 0 && animalFlg == 0) {
        if (Action_Lv < 3) {
            if (MyUtil::xGetRandom(1, 5) == 1) actionFlg = 1;
        } else {
            // One roll decides both, so fire and sleep exclude each other: 1 is the fire, 2 is
            // sleep, 3 to 10 an ordinary day of walking.
            const int r = MyUtil::xGetRandom(1, 10);
            if (r == 1)
                actionFlg = 1;
            else if (r == 2)
                actionFlg = 2;
        }
    } else if (myStageNo == SEA && animalFlg == 0) {
        if (Action_Lv > 3 && MyUtil::xGetRandom(1, 3) == 1) actionFlg = 1;
    } else if (animalFlg == 1 && (myStageNo == VOLCANO || myStageNo == HUNT)) {
        if (Action_Lv >= 3 && MyUtil::xGetRandom(1, 7) == 1) startHunt();
    }
}

void Human::startHunt() {
    auto clip = assets.makeClip("Animals");
    auto inner = clip->require("_in._animal");
    inner->removeChildren();
    // Inside the clip the animal stands with its feet on the clip's origin, right edge at x 0.
    for (int k = 2; k <= 3; ++k) {
        auto& pic = humBitmapArray[k];
        pic->scaleX = 1;
        pic->x = -copyWidth;
        pic->y = -(copyHeight - 6);
        inner->addChild(pic);
    }
    clip->x = 0;
    clip->y = copyHeight - 6;
    clip->scaleX = 1;
    _in->x = copyWidth / 2;
    _in->addChild(clip);
    clip->gotoAndPlay(1);
    if (humBitmapArray[0]) humBitmapArray[0]->visible = false;
    actionMC = clip;
    actionIsHunt = true;
    huntingFlg = 1;
}

void Human::fire_loop() {
    ++loopCnt;
    if (loopCnt == 1) {
        const rt::Point place = slotPlace(VILLAGE, 7);
        const int ox = MyUtil::xGetRandom(-30, 30);
        const int oy = MyUtil::xGetRandom(-30, 30);
        setXY(place.x + ox, place.y + oy);
        if (humBitmapArray[2]) humBitmapArray[2]->removeFromParent();
        // Behind the fire facing us, or in front of it with the back to us.
        const int side = y() < place.y ? 1 : 2;
        auto& pic = firePics_[side - 1];
        if (!pic)
            pic = assets.makePicture("Fire-" + std::to_string(male) + "-" + std::to_string(side));
        humBitmapArray[2] = _in->addChild(pic);
    }
    showOnly(2);
}

void Human::sleep_loop() {
    ++loopCnt;
    if (loopCnt != 1) return;
    if (actionMC) actionMC->removeFromParent();
    if (!sleepClip_) sleepClip_ = assets.makeClip("Sleep" + std::to_string(male));
    actionMC = sleepClip_;
    actionIsHunt = false;
    _in->addChild(actionMC);
    showOnly(-1);
    actionMC->gotoAndPlay(1);
}

void Human::sunaume_loop() {
    ++loopCnt;
    if (loopCnt != 1) return;
    if (!sandPic_) sandPic_ = assets.makePicture("field6-" + std::to_string(male) + "-3");
    _in->addChild(sandPic_);  // on top of the holder
    showOnly(-1);
}

// Counts with workCnt rather than loopCnt, so a reset of loopCnt does not break the picture cycle.
void Human::workPictures() {
    ++workCnt;
    showOnly(workCnt <= kWorkFirst ? 2 : 3);
    if (workCnt >= kWorkCycle) workCnt = 0;
}

void Human::farm_loop() {
    ++loopCnt;
    if (loopCnt == 1) {
        // Faces the middle of the field; the picture stays centred on the member's place.
        mc->scaleX = x() < ownField().x ? -myScale : myScale;
    }
    workPictures();
    // With loopCnt at 0 and walkFlg set, play_loop starts a walking leg on the next frame.
    if (loopCnt > LOOP_TIME) {
        LOOP_TIME = MyUtil::xGetRandom(200, 1000);
        loopCnt = 0;
        walkFlg = 1;
    }
}

void Human::boat_loop() {
    ++loopCnt;
    // 24 steps right and 24 left at 0.5 each swing the boat 12 units out and back to where it
    // began.
    setXY(x() + (loopCnt <= kRockHalf ? walkSpeed : -walkSpeed), y());
    if (loopCnt >= 2 * kRockHalf) loopCnt = 0;
    workPictures();
}

}  // namespace ravu
