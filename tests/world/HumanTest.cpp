// Members on their own: walking legs, taps, falls and the daily activities, with the draws
// fixed so that every case is the same on every run.
#include <cmath>
#include <set>

#include "WorldFixture.h"

namespace ravu::test {
namespace {

// Fixes the random draws and puts members at known places, so that a test can count frames and
// compare positions exactly. Tests set the members' counters directly and then run the map's
// play_loop, which moves everyone one frame on.
class HumanTest : public WorldFixture {
  protected:
    // Every draw lands in the middle of its range: new legs head for the field's centre.
    static void drawMiddle() {
        MyUtil::setRandomSource([] { return 0.5; });
    }
    // One value serves every range: 0.15 is 1 of 1..5 but 2 of 1..10, so a test has to pick a
    // value that suits each draw made on the way.
    static void drawAlways(double r) {
        MyUtil::setRandomSource([r] { return r; });
    }

    // A member standing at an offset from its field's centre, about to start a new leg.
    Human& placed(int field, int no, double dx, double dy) {
        Human& h = member(field, no);
        const auto& f = *map().field[field];
        h.setXY(f.x + dx, f.y + dy);
        // A loopCnt of 0 makes the next frame choose a target and start a leg; actionFlg 0 clears
        // the day's activity, which would otherwise keep the member from walking.
        h.loopCnt = 0;
        h.actionFlg = 0;
        return h;
    }
    rt::Point centreOf(int field) { return {map().field[field]->x, map().field[field]->y}; }
    // Gives the one picture slot that shows, -1 when none does and 9 when several do, so a
    // comparison with a slot number also proves that the other slots are hidden.
    static int visibleSlot(const Human& h) {
        int shown = -1;
        for (int k = 0; k < 4; ++k)
            if (h.humBitmapArray[k] && h.humBitmapArray[k]->visible) shown = shown == -1 ? k : 9;
        return shown;
    }
    // Counts direct children of _in; a clip nested deeper is not seen.
    static int clipsIn(const Human& h) {
        int n = 0;
        for (const auto& c : h._in->children()) n += c->kind() == rt::NodeKind::Clip;
        return n;
    }
};

struct Leg {
    double dx, dy;  // from the member to its target
    int frames;     // until the leg is over
    int yFrames;    // until y has arrived
};

// A member moves half a unit a frame on each axis, so a leg lasts twice its larger distance,
// rounded up: 10 gives 20 frames and 7.25 gives 15. The last step is cut short to land exactly on
// the target.
TEST_F(HumanTest, LegsTakeTheLargerAxisAndArriveExactly) {
    build();
    drawMiddle();
    const Leg legs[] = {
        {10, 3, 20, 6},     // diagonal for 6 frames, then along x for 14
        {0, -7, 14, 14},    // straight up: x never moves
        {-7.25, 0, 15, 0},  // along x only, ending exactly on the target
        {0.2, 0.2, 1, 1},   // less than one step: there in one frame
    };
    for (const Leg& leg : legs) {
        // The target is the field's centre, so the member starts at the negated offset to have
        // (dx, dy) still to go.
        Human& h = placed(VILLAGE, 0, -leg.dx, -leg.dy);
        const double startX = h.x(), startY = h.y();
        for (int frame = 1; frame <= leg.frames; ++frame) {
            map().play_loop();
            if (leg.dx == 0) {
                EXPECT_EQ(h.x(), startX) << frame;
            }
            // With yFrames at 0 the second branch holds from the first frame, which also proves
            // that y stays still on a leg along x.
            if (frame < leg.yFrames) {
                EXPECT_NE(h.y(), startY + leg.dy) << frame;
            } else {
                EXPECT_EQ(h.y(), startY + leg.dy) << leg.dx << " " << frame;
            }
            // The counter may return to 0 on the last frame and not before; an early 0 would mean
            // that a second leg had begun inside this one.
            if (frame < leg.frames) {
                EXPECT_NE(h.loopCnt, 0) << frame;
            }
        }
        EXPECT_EQ(h.x(), centreOf(VILLAGE).x) << leg.dx;
        EXPECT_EQ(h.y(), centreOf(VILLAGE).y) << leg.dx;
        EXPECT_EQ(h.loopCnt, 0) << "a new leg starts on the next frame";
        // Both axes have the full step although y has only 3 to go: the speed is not shared out
        // along the diagonal, y simply arrives first.
        if (leg.dx == 10) {
            EXPECT_NEAR(h.moveX, 0.5, 1e-12);
            EXPECT_NEAR(h.moveY, 0.5, 1e-12);
        }
    }
}

TEST_F(HumanTest, WalkingShowsEachPictureForSevenFrames) {
    build();
    Human& h = member(VILLAGE, 0);
    h.actionFlg = 0;
    h.bitmapLoopCnt = 0;
    std::string seen;
    for (int i = 0; i < 28; ++i) {
        map().play_loop();
        seen += std::to_string(visibleSlot(h));
    }
    // Two whole rounds of 14 frames: slot 0 for seven, slot 1 for seven, and again. A 9 in the
    // string would mean two pictures at once.
    EXPECT_EQ(seen, "0000000111111100000001111111");
}

TEST_F(HumanTest, ATappedWalkerStandsFor41FramesThenWalksOnFromWhereItStands) {
    build();
    drawMiddle();
    Human& h = placed(VILLAGE, 0, -40, 0);
    // The leg is 80 frames long, so after 30 the walker is 15 units along and still has 25 to go
    // when it is tapped.
    for (int i = 0; i < 30; ++i) map().play_loop();
    const double x = h.x();
    const int shouts = played("ShoutSound");
    h.tapping();
    EXPECT_EQ(played("ShoutSound"), shouts + 1);
    for (int i = 0; i < 41; ++i) {
        map().play_loop();
        EXPECT_EQ(h.x(), x) << i;
    }
    EXPECT_EQ(h.tappingFlg, 0);
    // The tap ends on the 41st frame without a step. The frame after it starts a new leg, aimed at
    // the same centre because the draws are still fixed, and takes its first half unit.
    map().play_loop();
    EXPECT_EQ(h.loopCnt, 1) << "a new leg";
    EXPECT_EQ(h.nextX, centreOf(VILLAGE).x);
    EXPECT_NEAR(h.x(), x + 0.5, 1e-9);
}

TEST_F(HumanTest, AFallRequestedDuringAFallChangesNothing) {
    build();
    Human& h = member(VILLAGE, 0);
    h.fall_standBy(1);
    const int sounds = played("FallSound");
    map().play_loop();
    // Kind 2 sets respawnFlg at once when it is accepted, so a flag still at 0 shows that the
    // second request was dropped, as does the missing second sound.
    h.fall_standBy(2);
    EXPECT_EQ(h.respawnFlg, 0);
    EXPECT_EQ(played("FallSound"), sounds);
}

TEST_F(HumanTest, AnAnimalFacesTheWayItWalks) {
    setFieldLevels({0, 5, 0, 0, 1, 0, 0, 0, 0});  // the farm's animal comes at level 5
    build();
    drawMiddle();
    Human& animal = member(FARM, 3);
    // Stops here if member 3 is a person, since the mirroring checked below belongs to animals.
    ASSERT_EQ(animal.animalFlg, 1);
    const double w = animal.copyWidth;
    placed(FARM, 3, -30, 0);
    map().play_loop();
    // Thirty units left of the centre it walks right. The picture is mirrored about its own left
    // edge, so _in moves from -w/2 to w/2 to keep the figure centred on the member.
    EXPECT_EQ(animal.humBitmapArray[2]->scaleX, -1);
    EXPECT_EQ(animal._in->x, w / 2);
    placed(FARM, 3, 30, 0);
    map().play_loop();
    EXPECT_EQ(animal.humBitmapArray[2]->scaleX, 1);
    EXPECT_EQ(animal._in->x, -w / 2);
}

struct Choice {
    int actionLv;
    double draw;  // the one value every draw gives
    int activity;
};

// The same draw means different things by level: 0.15 brings fire at level 1 but sleep at level 3.
// A draw of 0.25 is 2 of 1..5 and 3 of 1..10, which chooses nothing.
TEST_F(HumanTest, VillagersChooseFireOrSleepByTheirActionLevel) {
    // 0.15 draws 1 of 1..5 (fire) and 2 of 1..10 (sleep); 0.05 draws 1 of both.
    const Choice cases[] = {{1, 0.15, 1}, {2, 0.25, 0}, {2, 0.05, 1},
                            {3, 0.15, 2}, {3, 0.05, 1}, {4, 0.25, 0}};
    for (const Choice& c : cases) {
        setFieldLevels({0, 0, 0, 0, c.actionLv, 0, 0, 0, 0});
        build();
        drawAlways(c.draw);
        Human& h = member(VILLAGE, 0);
        h.dayChangeMotion();
        EXPECT_EQ(h.actionFlg, c.activity) << "level " << c.actionLv << " draw " << c.draw;
        // Each case builds its own world, so the fixed draw must be lifted and the old tree taken
        // down first; otherwise the next build() would run on this case's draw and beside the old
        // stage.
        MyUtil::seed(1);
        MyUtil::setRandomSource(nullptr);
        host->root().removeChildren();
        stage.reset();
    }
}

TEST_F(HumanTest, AVillagerAtTheFireSitsByTheFirePlaceFacingBySide) {
    build();        // village level 1: the bonfire is not there yet, the fire place is
    drawAlways(0);  // fire; then offsets of -30 (above the fire place)
    Human& h = member(VILLAGE, 1);
    h.dayChangeMotion();
    map().play_loop();
    auto slot = map().field[VILLAGE]->require("target7");
    // The slot's place is relative to its field while members stand in the map's coordinates, so
    // the field's position is added.
    const rt::Point place{map().field[VILLAGE]->x + slot->x, map().field[VILLAGE]->y + slot->y};
    EXPECT_EQ(h.x(), place.x - 30);
    EXPECT_EQ(h.y(), place.y - 30);
    auto pic = std::dynamic_pointer_cast<rt::Picture>(h.humBitmapArray[2]);
    ASSERT_TRUE(pic);
    auto& assets = *host->ports().assets;
    // The member sits 30 to the left of the fire place, and that side decides the -1 at the end of
    // the picture's name.
    EXPECT_EQ(pic->image(), assets.picture("Fire-" + std::to_string(h.male) + "-1"));
    EXPECT_EQ(visibleSlot(h), 2);
    for (int i = 0; i < 50; ++i) map().play_loop();
    EXPECT_EQ(h.x(), place.x - 30) << "sits still all day";
}

TEST_F(HumanTest, ATappedSleeperSleepsOnWithOneClipAndWalksTheNextDay) {
    setFieldLevels({0, 0, 0, 0, 3, 0, 0, 0, 0});
    build();
    drawAlways(0.15);  // sleep
    Human& h = member(VILLAGE, 0);
    h.dayChangeMotion();
    map().play_loop();
    EXPECT_EQ(clipsIn(h), 1);
    // The sleeping clip takes the place of the walking pictures, so no slot may show beside it.
    EXPECT_EQ(visibleSlot(h), -1);
    h.tapping();
    // Two frames more than the 41 a tap lasts, so the sleeper is back to its activity. The clip
    // must not have been put in a second time by then.
    for (int i = 0; i < 43; ++i) map().play_loop();
    EXPECT_EQ(h.actionFlg, 2);
    EXPECT_EQ(clipsIn(h), 1);
    EXPECT_EQ(visibleSlot(h), -1);
    drawAlways(0.5);  // no activity
    h.dayChangeMotion();
    map().play_loop();
    EXPECT_EQ(clipsIn(h), 0);
    EXPECT_EQ(visibleSlot(h), 0);
}

TEST_F(HumanTest, AHuntedAnimalWalksWithItsOwnPicturesTheNextDay) {
    setFieldLevels({0, 0, 0, 3, 1, 0, 0, 0, 0});
    build();
    drawAlways(0.05);  // 1 of 1..7: hunted
    Human& animal = member(HUNT, 0);
    animal.dayChangeMotion();
    ASSERT_EQ(animal.huntingFlg, 1);
    ASSERT_EQ(clipsIn(animal), 1);
    // For the hunt the animal's own pictures are moved out of _in and into the clip. They are the
    // same nodes, which is why the next day has to bring them back.
    EXPECT_EQ(animal.humBitmapArray[2]->parent()->name(), "_animal");
    for (int i = 0; i < 20; ++i) map().play_loop();
    EXPECT_EQ(animal.humBitmapArray[2]->scaleX, 1) << "the clip turns, not the pictures";
    // 0.5 draws 4 of 1..7, so there is no hunt today.
    drawAlways(0.5);
    animal.dayChangeMotion();
    EXPECT_EQ(animal.huntingFlg, 0);
    EXPECT_EQ(clipsIn(animal), 0);
    // Both pictures must be back in _in before the clip goes, or the animal would have nothing to
    // walk with. The x of 0 checked below shows that the place they had in the clip is undone too.
    EXPECT_EQ(animal.humBitmapArray[2]->parent(), animal._in.get());
    EXPECT_EQ(animal.humBitmapArray[3]->parent(), animal._in.get());
    map().play_loop();
    EXPECT_EQ(visibleSlot(animal), 2);
    EXPECT_EQ(animal.humBitmapArray[2]->x, 0);
}

TEST_F(HumanTest, TheBeachPersonBuriedOneDayWalksTheNext) {
    setFieldLevels({0, 0, 0, 0, 1, 4, 0, 0, 0});
    build();
    drawAlways(0.05);  // 1 of 1..3: buried
    Human& h = member(SEA, 1);
    h.dayChangeMotion();
    const double x = h.x();
    map().play_loop();
    EXPECT_EQ(visibleSlot(h), -1);
    // The sand is the last child added, after the four pictures, so the count of 4 at the end
    // shows that it was taken out.
    const auto sand = h._in->children().back();
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Picture>(sand)->image(),
              host->ports().assets->picture("field6-" + std::to_string(h.male) + "-3"));
    for (int i = 0; i < 30; ++i) map().play_loop();
    EXPECT_EQ(h.x(), x);
    // 0.9 draws 3 of 1..3, so the person is not buried again.
    drawAlways(0.9);
    h.dayChangeMotion();
    std::set<int> shown;
    // Fourteen frames are one whole round of two pictures at seven frames each, so both turn up
    // wherever in the round the count stands.
    for (int i = 0; i < 14; ++i) {
        map().play_loop();
        shown.insert(visibleSlot(h));
    }
    EXPECT_EQ(shown, (std::set<int>{2, 3}));
    EXPECT_EQ(h._in->numChildren(), 4) << "no sand left";
}

TEST_F(HumanTest, AFarmerWorksLoopTimeFramesThenWalks) {
    setFieldLevels({0, 2, 0, 0, 1, 0, 0, 0, 0});
    build();
    Human& farmer = member(FARM, 0);
    // The length of the work period belongs to each member, so it is fixed here, and the counters
    // are cleared to make the first frame below the first of the period.
    farmer.LOOP_TIME = 200;
    farmer.loopCnt = 0;
    farmer.workCnt = 0;
    farmer.walkFlg = 0;
    const double x = farmer.x();
    std::string pictures;
    for (int i = 0; i < 200; ++i) {
        map().play_loop();
        if (i < 20) pictures += std::to_string(visibleSlot(farmer));
    }
    // Working pictures change every 10 frames, not every 7 as in walking, and use slots 2 and 3.
    EXPECT_EQ(pictures, "22222222233333333333");
    // The whole member is mirrored by the side of the field it stands on: left of the centre gives
    // -0.5, otherwise 0.5.
    EXPECT_EQ(farmer.mc->scaleX, farmer.x() < map().field[FARM]->x ? -0.5 : 0.5);
    EXPECT_EQ(farmer.walkFlg, 0);
    // This frame only switches to walking; the first step comes with the next one.
    map().play_loop();  // work frame 201
    EXPECT_EQ(farmer.walkFlg, 1);
    EXPECT_EQ(farmer.x(), x);
    map().play_loop();
    EXPECT_EQ(farmer.loopCnt, 1) << "the first walking leg";
    EXPECT_NE(farmer.x(), x);
}

TEST_F(HumanTest, AWalkPeriodEndsOnlyAtALongLegs102ndFrame) {
    setFieldLevels({0, 2, 0, 0, 1, 0, 0, 0, 0});
    build();
    drawMiddle();
    Human& farmer = placed(FARM, 0, -80, 0);  // a leg of 160 frames
    farmer.walkFlg = 1;
    for (int i = 0; i < 101; ++i) map().play_loop();
    EXPECT_EQ(farmer.walkFlg, 1);
    // The 102nd frame of the leg ends the walk period although 58 frames of the leg remain.
    map().play_loop();
    EXPECT_EQ(farmer.walkFlg, 0);
    EXPECT_EQ(farmer.loopCnt, 1) << "the walk step of that frame started a new leg";
    placed(FARM, 0, -40, 0);  // 80 frames: legs this short never end the walk period
    farmer.walkFlg = 1;
    for (int i = 0; i < 400; ++i) {
        // Each time a leg ends the farmer is put back 40 from the centre, so the next leg is again
        // 80 frames. The 400 frames make five such legs, and none of them reaches frame 102.
        if (farmer.loopCnt == 0) placed(FARM, 0, -40, 0);
        map().play_loop();
    }
    EXPECT_EQ(farmer.walkFlg, 1);
}

TEST_F(HumanTest, ABoatTappedAtCount30RocksOnFromThere) {
    setFieldLevels({0, 0, 0, 0, 1, 0, 0, 0, 3});
    build();
    Human& boat = member(FOREST, 0);
    boat.loopCnt = 0;
    const double start = boat.x();
    for (int i = 0; i < 24; ++i) map().play_loop();
    // The boat drifts half a unit a frame, 24 frames out and 24 back: +12 at the turn, then 6
    // frames back to +9.
    EXPECT_EQ(boat.x(), start + 12);
    for (int i = 0; i < 6; ++i) map().play_loop();
    EXPECT_EQ(boat.x(), start + 9);
    boat.tapping();
    for (int i = 0; i < 41; ++i) map().play_loop();
    for (int i = 0; i < 48; ++i) map().play_loop();
    EXPECT_EQ(boat.x(), start + 9) << "a whole cycle from its new resting point";
    for (int i = 0; i < 24; ++i) map().play_loop();
    // This is what shows that the count began again at 0. Had it gone on from 30, the boat would
    // first have finished its way back, and these 24 frames would have ended at start + 3.
    EXPECT_EQ(boat.x(), start + 21);
}

}  // namespace
}  // namespace ravu::test
