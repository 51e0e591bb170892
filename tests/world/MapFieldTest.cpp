// The map: which fields and members a level brings, panning within its limits, and what a
// press, a drag and a release do to the members, through the stage's real input path.
#include <cmath>

#include "WorldFixture.h"

namespace ravu::test {
namespace {

// Drives the map through the host's pointer events and then reads members and fields directly.
// Fields are numbered from 1 to 9, and setFieldLevels gives their levels in that order. Most tests
// need members that do not wander off between measuring and pressing, hence the helpers for
// holding them still.
class MapFieldTest : public WorldFixture {
  protected:
    // Presses, drags and releases on the screen, as the player's finger does.
    void press(rt::Point p) { host->press(p.x, p.y); }
    void drag(rt::Point p) { host->move(p.x, p.y); }
    void release(rt::Point p) { host->release(p.x, p.y); }
    // Worked out anew on each call from where the member is now, so the point follows a member
    // that has been dragged or has walked.
    rt::Point onScreen(const Human& h) { return screenOf(h.x(), h.y()); }
    // Keeps everyone of a field standing where they are (tapped for a long while).
    void freeze(int field) {
        // A tapped member stands until talkLoopCnt has counted up to its end. Starting at -100000
        // puts that far beyond the frames a test runs. It leaves tappingFlg at 1, so a test that
        // looks for a tap has to clear it first.
        for (auto& h : map().humanArray[field]) h->tappingFlg = 1, h->talkLoopCnt = -100000;
    }
    // Runs the world until the member has landed.
    void untilLanded(const Human& h) {
        // The limit keeps a member that does not land from hanging the test; the checks after the
        // call then fail instead.
        for (int i = 0; i < 400 && h.fallFlg == 1; ++i) map().play_loop();
    }
    // A villager with no activity today.
    Human& walker(int no) {
        Human& h = member(VILLAGE, no);
        // The new day comes first because it may draw an activity, which the next line then
        // clears.
        h.dayChangeMotion();
        h.actionFlg = 0;
        return h;
    }
};

TEST_F(MapFieldTest, AFreshRecordShowsTheVillageAlone) {
    build();
    for (int f = 1; f <= 9; ++f) EXPECT_EQ(map().field[f]->visible, f == VILLAGE) << f;
    // The table is indexed by field and then by level, and a fresh record has the village at level
    // 1.
    EXPECT_EQ(map().HUM_NUM_ARRAY[VILLAGE], app->_tables->allFieldHumanArray[VILLAGE][1]);
    EXPECT_EQ(map().humanArray[VILLAGE].size(), 2u);
    for (int f = 1; f <= 9; ++f) {
        if (f != VILLAGE) {
            EXPECT_TRUE(map().humanArray[f].empty()) << f;
        }
    }
}

TEST_F(MapFieldTest, FieldLevelsOutsideTheTablesAreReadAsTheNearestOnes) {
    setFieldLevels({-3, 0, 0, 0, 99, 0, 0, 0, 0});  // a damaged record
    build();
    EXPECT_EQ(map().ACTION_LV_ARRAY[ROCK], 0);
    EXPECT_FALSE(map().field[ROCK]->visible);
    // The highest level is the last index of the field's table, so 99 becomes that and -3 becomes
    // 0, which hides the field.
    const int highest = static_cast<int>(app->_tables->allFieldHumanArray[VILLAGE].size()) - 1;
    EXPECT_EQ(map().ACTION_LV_ARRAY[VILLAGE], highest);
    EXPECT_EQ(map().HUM_NUM_ARRAY[VILLAGE], app->_tables->allFieldHumanArray[VILLAGE][highest]);
}

TEST_F(MapFieldTest, ALevelUpAddsOnlyTheNewMemberWithTheNewActionLevel) {
    setFieldLevels({0, 0, 0, 0, 3, 0, 0, 0, 0});
    build();
    ASSERT_EQ(map().HUM_NUM_ARRAY[VILLAGE], 3);
    // Kept across the reload to compare addresses: a rebuilt member could have the same values but
    // would be another object.
    const Human* first = &member(VILLAGE, 0);
    setFieldLevels({0, 0, 0, 0, 4, 0, 0, 0, 0});
    map().field_reload();
    ASSERT_EQ(map().HUM_NUM_ARRAY[VILLAGE], 4);
    EXPECT_EQ(&member(VILLAGE, 0), first) << "existing members are kept";
    // Members keep the action level they were made with, so after the reload 3 and 4 stand side by
    // side in one field.
    for (int no = 0; no < 3; ++no) EXPECT_EQ(member(VILLAGE, no).Action_Lv, 3);
    EXPECT_EQ(member(VILLAGE, 3).Action_Lv, 4);
    EXPECT_EQ(member(VILLAGE, 3).myNo, 3);
    EXPECT_EQ(map().mc->children().back(), member(VILLAGE, 3).mc) << "on top of all";
    EXPECT_EQ(map().fieldInstanceShuruiArray[VILLAGE][2], 3) << "level 4 scenery";
}

TEST_F(MapFieldTest, SceneryIsPutInAgainNotAddedTwice) {
    setDevelopmentLevel(50);
    build();
    // build() has already put the scenery in once. If these two calls added to it, a slot would
    // hold three children.
    map()._MapInstanceReCreate();
    map()._MapInstanceReCreate();
    for (int f = 1; f <= 9; ++f)
        for (int s = 1; s <= 9; ++s) {
            auto slot = map().field[f]->require("target" + std::to_string(s));
            const int n = map().fieldInstanceShuruiArray[f][s];
            // The kinds listed here leave their slot empty although their number is not 0; every
            // other kind puts exactly one child in it.
            const bool placesSomething =
                n != 0 && n != 21 && n != 23 && n != 25 && n != 26 && n != 27 && n != 30;
            EXPECT_EQ(slot->numChildren(), placesSomething ? 1 : 0) << f << " " << s;
        }
    auto hut = map().field[VILLAGE]->require("target6")->childAt(0);  // Object1 at 0.8
    EXPECT_EQ(hut->scaleX, 0.8);
    // The child's origin is its left edge, so being centred means that x plus half the scaled
    // width comes to 0.
    EXPECT_NEAR(hut->x + hut->width() / 2, 0, 1e-9) << "centred on the slot";
}

TEST_F(MapFieldTest, TheVolcanoWakesAtLevelThree) {
    setFieldLevels({0, 0, 0, 0, 1, 0, 2, 0, 0});
    build();
    auto volcanic = map().field[VOLCANO]->require<rt::Clip>("volcanic");
    for (const char* name : {"magma", "kaseki1", "kaseki2", "kaseki3", "volcanic"})
        EXPECT_FALSE(map().field[VOLCANO]->require(name)->visible) << name;
    // Real frames have to pass, because a clip that was wrongly left playing shows itself only
    // when the host steps.
    host->stepFrames(3);
    EXPECT_FALSE(volcanic->isPlaying());
    // Kept so that the check after the level-up can tell a clip that moves on from one that merely
    // says it plays.
    const int frame = volcanic->currentFrame();
    setFieldLevels({0, 0, 0, 0, 1, 0, 3, 0, 0});
    map().field_reload();
    for (const char* name : {"magma", "kaseki1", "kaseki2", "kaseki3", "volcanic"})
        EXPECT_TRUE(map().field[VOLCANO]->require(name)->visible) << name;
    host->stepFrames(3);
    EXPECT_TRUE(volcanic->isPlaying());
    EXPECT_NE(volcanic->currentFrame(), frame);
    // Field 7's fossils stand as they were placed: mirrored and small.
    EXPECT_EQ(map().field[VOLCANO]->require("kaseki2")->scaleX, -0.55);
    EXPECT_EQ(map().field[VOLCANO]->require("kaseki3")->scaleX, 0.55);
}

TEST_F(MapFieldTest, TheForestLakeComesFirstAndItsBoatRocksOnIt) {
    setFieldLevels({0, 0, 0, 0, 1, 0, 0, 0, 2});
    build();
    EXPECT_TRUE(map().field[FOREST]->require("lake")->visible);
    // Level 2 brings the lake without anyone on it; the boat is the member that level 3 adds.
    EXPECT_EQ(map().HUM_NUM_ARRAY[FOREST], 0);
    setFieldLevels({0, 0, 0, 0, 1, 0, 0, 0, 3});
    map().field_reload();
    Human& boat = member(FOREST, 0);
    auto target = map().field[FOREST]->require("target1");
    EXPECT_EQ(boat.x(), map().field[FOREST]->x + target->x);
    EXPECT_EQ(boat.y(), map().field[FOREST]->y + target->y);
    const double x = boat.x();
    boat.loopCnt = 0;
    // 48 frames are one whole rocking cycle, so x must be back where it began; y follows the slot
    // throughout.
    for (int i = 0; i < 48; ++i) map().play_loop();
    EXPECT_EQ(boat.x(), x);
    EXPECT_EQ(boat.y(), map().field[FOREST]->y + target->y);
}

TEST_F(MapFieldTest, PanningStopsExactlyAtEachLimitAndComesBackAtOnce) {
    build();
    struct Limit {
        double dx, dy;  // a pan far beyond the limit
        double x, y;    // where field 1 stops
    };
    const double x0 = map().field[ROCK]->x, y0 = map().field[ROCK]->y;
    // A positive pan moves the fields towards smaller x and y, so -5000 runs into the upper limit
    // of 850 and 5000 into the lower one of -1460.
    const Limit limits[] = {
        {-5000, 0, 850, y0}, {5000, 0, -1460, y0}, {0, -5000, x0, 1035}, {0, 5000, x0, -1371}};
    for (const Limit& l : limits) {
        map()._move(l.dx, l.dy);
        EXPECT_EQ(map().field[ROCK]->x, l.x);
        EXPECT_EQ(map().field[ROCK]->y, l.y);
        // Dividing by 5000 leaves one unit in the same direction.
        map()._move(l.dx / 5000, l.dy / 5000);  // further on: nothing
        EXPECT_EQ(map().field[ROCK]->x, l.x);
        EXPECT_EQ(map().field[ROCK]->y, l.y);
        // One unit back from 850 must give 849 right away. If the map had remembered the thousands
        // of units beyond the limit, it would stay stuck until they were used up.
        map()._move(-l.dx / 5000, -l.dy / 5000);  // back: at once
        EXPECT_EQ(map().field[ROCK]->x, l.x - (-l.dx / 5000));
        EXPECT_EQ(map().field[ROCK]->y, l.y - (-l.dy / 5000));
        // Pans are subtracted, so the distance from the start brings the field back to it, and
        // each limit is tried from the same place.
        map()._move(map().field[ROCK]->x - x0, map().field[ROCK]->y - y0);
    }
}

TEST_F(MapFieldTest, PanningMovesFieldsMembersAndTheirTargetsTogether) {
    build();
    Human& h = member(VILLAGE, 0);
    h.actionFlg = 0;
    // A few frames give the member a target and a step, which the pan must then carry along or
    // leave alone.
    for (int i = 0; i < 5; ++i) map().play_loop();
    const double gapX = h.x() - map().field[VILLAGE]->x;
    const double targetGap = h.nextX - h.x();
    const double step = h.moveX;
    stage->_gestureZoom(2);
    // A drag of 100 screen units at zoom 2 moves the map 50 of its own units.
    press({100, 900});
    drag({200, 900});
    release({200, 900});
    EXPECT_EQ(map().field[VILLAGE]->x, 50);
    EXPECT_NEAR(h.x() - map().field[VILLAGE]->x, gapX, 1e-9);
    // The target has to move with the map, or the member would walk off towards a place the field
    // has left. The step is a speed and stays the same.
    EXPECT_NEAR(h.nextX - h.x(), targetGap, 1e-9);
    EXPECT_NEAR(h.moveX, step, 1e-9);
}

TEST_F(MapFieldTest, ADragOfLessThanAPixelWaitsUntilItAddsUp) {
    build();
    freeze(VILLAGE);
    Human& h = member(VILLAGE, 0);
    const rt::Point at = onScreen(h);
    const double x = h.x();
    press(at);
    drag({at.x + 0.6, at.y});
    // 0.6 is under one pixel, so nothing moves yet, but the distance is not lost: the next event
    // moves the member by the full 1.2.
    EXPECT_EQ(h.x(), x);
    drag({at.x + 1.2, at.y});
    EXPECT_NEAR(h.x(), x + 1.2, 1e-9) << "both moves at once";
    EXPECT_EQ(map().field[VILLAGE]->x, 0) << "no panning while someone is held";
}

TEST_F(MapFieldTest, TwoMembersUnderOnePressMoveAndAreTappedTogether) {
    build();
    freeze(VILLAGE);
    Human& a = member(VILLAGE, 0);
    Human& b = member(VILLAGE, 1);
    // Eight to the side and five up keeps both figures, each 40 wide, under the one press.
    b.setXY(a.x() + 8, a.y() - 5);
    const int shouts = played("ShoutSound");
    press(onScreen(a));
    EXPECT_EQ(a.holdFlg, 1);
    EXPECT_EQ(b.holdFlg, 1);
    drag({onScreen(a).x + 20, onScreen(a).y});
    // Both take the same movement, so the distance between them is kept.
    EXPECT_EQ(b.x() - a.x(), 8);
    // The host's clock has not been moved since the press, which makes this a tap in spite of the
    // drag.
    release(onScreen(a));  // within 200 ms: a tap for both
    EXPECT_EQ(played("ShoutSound"), shouts + 2);
    EXPECT_EQ(a.tappingFlg, 1);
    EXPECT_EQ(b.tappingFlg, 1);
    EXPECT_EQ(a.holdFlg + b.holdFlg, 0);
}

TEST_F(MapFieldTest, ASlowReleaseIsAPutDownNotATap) {
    build();
    freeze(VILLAGE);
    Human& a = member(VILLAGE, 0);
    // freeze() set this to 1, which would look the same as a tap.
    a.tappingFlg = 0;
    const int shouts = played("ShoutSound");
    press(onScreen(a));
    host->advanceMs(250);
    release(onScreen(a));
    EXPECT_EQ(played("ShoutSound"), shouts);
    EXPECT_EQ(a.tappingFlg, 0);
    EXPECT_EQ(a.fallFlg, 0);
    // The put-down clears the leg, so the member chooses a new target from where it now stands and
    // does not go on with the old one.
    EXPECT_EQ(a.loopCnt, 0);
}

TEST_F(MapFieldTest, APressFindsAMemberByTheFigureItShows) {
    setFieldLevels({0, 0, 0, 0, 1, 0, 0, 0, 3});
    build();
    freeze(VILLAGE);
    freeze(FOREST);
    Human& person = member(VILLAGE, 0);
    Human& boat = member(FOREST, 0);
    EXPECT_EQ(person.width(), 40);  // an 80 x 96 figure at half size
    EXPECT_EQ(boat.width(), 80);    // a 160 x 128 boat at half size
    // Beside the person, inside its transparent canvas: the map pans instead.
    press(screenOf(person.x() + 30, person.y()));
    EXPECT_EQ(person.holdFlg, 0);
    release(screenOf(person.x() + 30, person.y()));
    press(screenOf(boat.x() + 35, boat.y() + 25));
    EXPECT_EQ(boat.holdFlg, 1);
    release(screenOf(boat.x() + 35, boat.y() + 25));
}

TEST_F(MapFieldTest, AFallingMemberCannotBePickedUp) {
    build();
    freeze(VILLAGE);
    Human& a = member(VILLAGE, 0);
    // The fall begins before the press, with the member still at the place that is pressed, so a
    // miss cannot be what keeps it from being held.
    a.fall_standBy(1);
    press(onScreen(a));
    EXPECT_EQ(a.holdFlg, 0);
    release(onScreen(a));
}

TEST_F(MapFieldTest, AMemberReleasedBelowItsFieldFallsAndComesBackFromAbove) {
    build();
    Human& a = walker(0);
    const rt::Node& field = *map().field[VILLAGE];
    a.setXY(field.x, field.y);
    press(onScreen(a));
    drag(screenOf(field.x, field.y + 120));  // below the lower edge of the top (81)
    // More than the 200 ms of a tap.
    host->advanceMs(300);
    release(screenOf(field.x, field.y + 120));
    EXPECT_EQ(a.fallFlg, 1);
    // Kind 1: the member first drops out of sight below and is put above the field later, when
    // respawnFlg turns 1.
    EXPECT_EQ(a.respawnFlg, 0);
    double lowest = a.y();
    bool backAbove = false;
    for (int i = 0; i < 300 && a.fallFlg == 1; ++i) {
        map().play_loop();
        lowest = std::max(lowest, a.y());
        // Checked on the first frame after the return alone, since the member falls on from there
        // and y changes with the next frame.
        if (a.respawnFlg == 1 && !backAbove) {
            backAbove = true;
            EXPECT_EQ(a.y(), field.y - 200);
            // The place of the return is drawn at random within 150 of the centre, so just the
            // range can be tested.
            EXPECT_LE(std::abs(a.x() - field.x), 150);
        }
    }
    EXPECT_TRUE(backAbove);
    // It must have gone at least 495 below the field before being brought back up.
    EXPECT_GE(lowest, field.y + 495);
    EXPECT_EQ(a.fallFlg, 0);
    EXPECT_EQ(a.y(), field.y) << "lands on the centre line";
}

TEST_F(MapFieldTest, AMemberDroppedOnANeighbourFallsBackToItsOwnField) {
    setFieldLevels({0, 0, 0, 1, 1, 0, 0, 0, 0});
    build();
    Human& a = walker(0);
    const rt::Node& own = *map().field[VILLAGE];
    const rt::Node& neighbour = *map().field[HUNT];
    a.setXY(own.x, own.y);
    press(onScreen(a));
    drag(screenOf(neighbour.x, neighbour.y));
    // No time has passed since the press, yet this is a fall and not a tap: where the member is
    // let go matters more than how quickly.
    release(screenOf(neighbour.x, neighbour.y));
    EXPECT_EQ(a.fallFlg, 1);
    EXPECT_EQ(a.respawnFlg, 0) << "off the field, not above it";
    untilLanded(a);
    // The landing is on its own field's line although it was let go over another field.
    EXPECT_EQ(a.y(), own.y);
    EXPECT_LE(std::abs(a.x() - own.x), 150);
}

TEST_F(MapFieldTest, AMemberDroppedAboveItsFieldComesStraightDown) {
    build();
    Human& a = walker(0);
    const rt::Node& field = *map().field[VILLAGE];
    a.setXY(field.x + 60, field.y);
    press(onScreen(a));
    drag(screenOf(field.x + 60, field.y - 150));
    release(screenOf(field.x + 60, field.y - 150));
    EXPECT_EQ(a.fallFlg, 1);
    // Kind 2 skips the way down below the field, so the member keeps the x where it was let go and
    // no place is drawn for it.
    EXPECT_EQ(a.respawnFlg, 1) << "kind 2: already landing";
    const double x = a.x();
    untilLanded(a);
    EXPECT_EQ(a.x(), x);
    EXPECT_EQ(a.y(), field.y);
}

TEST_F(MapFieldTest, APressHidesTheZoomSliderUntilTheRelease) {
    build();
    press({320, 700});
    EXPECT_FALSE(stage->_zoom->visible);
    release({320, 700});
    EXPECT_TRUE(stage->_zoom->visible);
    // A press and its release together close the owner's menus once, not once each.
    EXPECT_EQ(owner->menusClosed, 1);
}

TEST_F(MapFieldTest, ThePointerLeavingDuringADragIsARelease) {
    build();
    Human& a = member(VILLAGE, 0);
    const rt::Node& field = *map().field[VILLAGE];
    a.setXY(field.x, field.y);
    press(onScreen(a));
    drag(screenOf(field.x, field.y + 120));
    // No release is sent. The last dragged point, 120 below the centre, has to count as the place
    // where the member was let go.
    host->pointerLeave();
    EXPECT_EQ(stage->swipeFlg, 0);
    EXPECT_EQ(a.fallFlg, 1);
    EXPECT_EQ(a.holdFlg, 0);
}

}  // namespace
}  // namespace ravu::test
