// The stage: the sky through the day, the zoom by slider, pinch and wheel, panning and the
// fall of a dropped item, driven through the headless host's real input path.
#include <cmath>

#include "WorldFixture.h"

namespace ravu::test {
namespace {

// Steps the stage by its own play_loop where single sky steps are counted, and by the host's
// frames where clips have to run. Slider tests go through real pointer events, with the points
// taken from the slider's own coordinates, so they hold wherever the slider is placed.
class StageTest : public WorldFixture {
  protected:
    // The knob's place in the slider's coordinates, as a point on the screen.
    rt::Point sliderPoint(double knobY) { return stage->_zoom->localToGlobal({0, knobY}); }
    // The press has to start on the knob, wherever the last zoom left it, and the release comes at
    // the same point as the move.
    void slideTo(double knobY) {
        const rt::Point start = sliderPoint(stage->_bar->y);
        const rt::Point to = sliderPoint(knobY);
        host->press(start.x, start.y);
        host->move(to.x, to.y);
        host->release(to.x, to.y);
    }
    int visibleSkies() {
        int n = 0;
        for (int t = 1; t <= 4; ++t) n += stage->sky[t]->visible ? 1 : 0;
        return n;
    }
};

TEST_F(StageTest, BuildsTheMapBetweenSkyAndControls) {
    build();
    const auto& kids = stage->mc->children();
    // Later children lie in front: sun, map, falling item, then the area that takes presses, and
    // the slider above that so that it can be reached.
    const int map = stage->mc->childIndex(*stage->fields->mc);
    EXPECT_EQ(stage->mc->childIndex(*stage->_effect), map + 1);
    EXPECT_EQ(kids[kids.size() - 1], stage->_zoom);
    EXPECT_EQ(kids[kids.size() - 2], stage->_moveArea);
    EXPECT_LT(stage->mc->childIndex(*stage->Sun), map);
    EXPECT_EQ(stage->scaleSize, 1);
    EXPECT_FALSE(stage->_effect->visible);
}

TEST_F(StageTest, WithNoDropLeftTheSkyWaitsForTheNextDay) {
    owner->uses = 0;
    build();
    // 0 means that no change of sky is running. Giving the owner drops and calling timeShift() is
    // what starts one.
    EXPECT_EQ(stage->changeTimeFlg, 0);
    EXPECT_TRUE(stage->sky[1]->visible);
    EXPECT_EQ(visibleSkies(), 1) << "the morning sky alone, not the night in front of it";
    EXPECT_GT(stage->Sun->x, 320) << "outside the right edge";
    EXPECT_FALSE(stage->Moon->visible);
    EXPECT_EQ(owner->icon->currentFrame(), 1);
    owner->uses = 4;
    stage->timeShift();
    EXPECT_EQ(stage->changeTimeFlg, 1);
}

TEST_F(StageTest, EachDropLeftHasItsTimeOfDay) {
    struct Time {
        int uses, target, back, front;
        bool sun, moon;
    };
    // The target is 5 less the drops left. The new sky lies at the back and the one before it in
    // front, to be faded out; the morning therefore has the night, 4, in front.
    const Time times[] = {{4, 1, 1, 4, true, false},
                          {3, 2, 2, 1, true, false},
                          {2, 3, 3, 2, true, true},
                          {1, 4, 4, 3, false, true}};
    build();
    for (const Time& t : times) {
        owner->uses = t.uses;
        stage->timeShift();
        EXPECT_EQ(stage->changeTimeFlg, t.target);
        EXPECT_EQ(owner->icon->currentFrame(), t.target);
        EXPECT_EQ(stage->mc->childAt(0), stage->sky[t.back]);
        EXPECT_EQ(stage->mc->childAt(1), stage->sky[t.front]);
        EXPECT_EQ(visibleSkies(), 2);
        // Sun and moon are set by the step, not by timeShift(), so one step must run before they
        // are looked at.
        stage->play_loop();
        EXPECT_EQ(stage->Sun->visible, t.sun);
        EXPECT_EQ(stage->Moon->visible, t.moon);
    }
    // Noon: the sun at the top of its arc.
    owner->uses = 3;
    stage->timeShift();
    stage->play_loop();
    EXPECT_EQ(stage->Sun->x, 0);
    EXPECT_EQ(stage->Sun->y, -320);
}

TEST_F(StageTest, TheSkyFadesOver48StepsAndAgainWhenRepeated) {
    build();
    owner->uses = 3;
    stage->timeShift();
    for (int i = 0; i < 20; ++i) stage->play_loop();
    // Each step takes 1/48 from the front sky, so 28/48 is left after 20.
    EXPECT_NEAR(stage->sky[1]->alpha, 1 - 20.0 / 48, 1e-9);
    stage->timeShift();  // the same time again: from full opacity
    EXPECT_EQ(stage->sky[1]->alpha, 1);
    for (int i = 0; i < 48; ++i) stage->play_loop();
    EXPECT_EQ(stage->sky[1]->alpha, 0);
    // Step 48 brings the opacity to 0 but leaves the sky in place; the change is over with step
    // 49, which hides it and clears the flag.
    EXPECT_TRUE(stage->sky[1]->visible);
    EXPECT_EQ(stage->changeTimeFlg, 2);
    stage->play_loop();  // the closing step
    EXPECT_FALSE(stage->sky[1]->visible);
    EXPECT_EQ(stage->changeTimeFlg, 0);
    EXPECT_EQ(visibleSkies(), 1);
}

TEST_F(StageTest, TheSliderZoomsInTwoLinearHalves) {
    build();
    struct Slide {
        double knob, scale;
    };
    // From the middle down, 130 units take the zoom from 1 to 0.3, so 65 gives 1 - 0.35 = 0.65.
    // From the middle up they take it from 1 to 3, so -65 gives 2. Beyond 130 the knob stops.
    const Slide slides[] = {{65, 0.65}, {-65, 2},   {0, 1},   {130, 0.3},
                            {-130, 3},  {170, 0.3}, {-170, 3}};
    for (const Slide& s : slides) {
        slideTo(s.knob);
        EXPECT_NEAR(stage->scaleSize, s.scale, 1e-9) << s.knob;
        EXPECT_NEAR(stage->fields->mc->scaleX, s.scale, 1e-9);
        EXPECT_NEAR(stage->fields->mc->scaleY, s.scale, 1e-9);
        EXPECT_LE(std::abs(stage->_bar->y), 130);
    }
}

TEST_F(StageTest, AMousePassingOverTheSliderLeavesTheZoom) {
    build();
    const rt::Point p = sliderPoint(-100);
    // A move without a press, as a mouse does.
    host->move(p.x, p.y);
    EXPECT_EQ(stage->scaleSize, 1);
}

TEST_F(StageTest, TheSliderIsIgnoredDuringAPressOnTheField) {
    build();
    host->press(200, 700);
    // Called directly because the slider is hidden while the field is pressed and could not be
    // reached by a pointer.
    stage->_zoom_move(-65);
    EXPECT_EQ(stage->scaleSize, 1);
    host->release(200, 700);
    stage->_zoom_move(-65);
    EXPECT_EQ(stage->scaleSize, 2);
}

TEST_F(StageTest, PinchAndWheelZoomWithinLimitsAndMoveTheKnobRoughly) {
    build();
    host->zoom(2);  // a pinch, the mouse wheel or a trackpad pinch
    EXPECT_NEAR(stage->scaleSize, 2, 1e-12);
    // The knob is placed by a simpler rule than the slider's own: -130/3 times the zoom above 1,
    // and 130 * 0.3 divided by it below. Zoom 2 puts the knob at about -86.7, where a slide to -65
    // would give the same zoom.
    EXPECT_NEAR(stage->_bar->y, -130.0 / 3 * 2, 1e-9);
    host->zoom(10);
    EXPECT_EQ(stage->scaleSize, 3);
    EXPECT_EQ(stage->_bar->y, -130);
    host->zoom(0.01);
    EXPECT_EQ(stage->scaleSize, 0.3);
    EXPECT_EQ(stage->_bar->y, 130);
    // The factor multiplies the zoom reached after limiting, 0.3, and not the far smaller one that
    // was asked for.
    host->zoom(1 / 0.3);
    EXPECT_NEAR(stage->scaleSize, 1, 1e-12);
    host->zoom(0.5);
    EXPECT_NEAR(stage->_bar->y, 130 * 0.3 / 0.5, 1e-9);
    slideTo(0);  // the next slider move sets the zoom from the knob again
    EXPECT_EQ(stage->scaleSize, 1);
}

TEST_F(StageTest, APressOnEmptyGroundPansOneToOneAtAnyZoom) {
    build();
    for (double zoom : {1.0, 0.5, 2.0}) {
        // The gesture takes a factor, so dividing by the present zoom sets the wanted one whatever
        // the last round left.
        stage->_gestureZoom(zoom / stage->scaleSize);
        const double x = stage->fields->field[VILLAGE]->x;
        const rt::Point before = screenOf(x, 0);
        host->press(100, 880);
        host->move(130, 880);
        host->move(160, 880);
        host->release(160, 880);
        // The field follows the finger by 60 on the screen, which is 120 of the map's units at
        // zoom 0.5 and 30 at zoom 2.
        EXPECT_NEAR(screenOf(stage->fields->field[VILLAGE]->x, 0).x, before.x + 60, 1e-9);
        host->move(300, 880);  // after the release: nothing
        EXPECT_NEAR(screenOf(stage->fields->field[VILLAGE]->x, 0).x, before.x + 60, 1e-9);
    }
}

TEST_F(StageTest, ADroppedItemFallsFor30FramesAndLandsWithTheRankOfItsStart) {
    build();
    app->so->data[keys::MechaKaihouArray].at(7) = 2;
    const int fallSounds = played("E1Sound");
    stage->dropItemStart(7, 3);
    EXPECT_EQ(played("E1Sound"), fallSounds + 1);
    EXPECT_TRUE(stage->_effect->visible);
    EXPECT_EQ(stage->_effect->y, -50);
    EXPECT_EQ(stage->_effectIn->numChildren(), 1);
    // The rank is taken when the drop starts, so the movie at the end must still get 2.
    app->so->data[keys::MechaKaihouArray].at(7) = 3;  // ranked up while it falls
    // Frame 2 shows at once, frame 31 (the end of the fall) 29 frames later.
    host->stepFrames(28);
    EXPECT_TRUE(owner->movies.empty());
    EXPECT_EQ(owner->dropStartFlg, 1);
    host->stepFrames(1);
    ASSERT_EQ(owner->movies.size(), 1u);
    EXPECT_EQ(owner->movies[0].genre, 3);
    EXPECT_EQ(owner->movies[0].itemNo, 7);
    EXPECT_EQ(owner->movies[0].rank, 2);
    EXPECT_EQ(owner->dropStartFlg, 0);
    EXPECT_FALSE(stage->_effect->visible);
    host->stepFrames(5);
    // The clip is back at its first frame and stays there; if it ran through again, a second movie
    // would follow.
    EXPECT_EQ(stage->_effect->currentFrame(), 1);
    EXPECT_EQ(owner->movies.size(), 1u);
    // The next drop shows only its own item.
    stage->dropItemStart(1, 1);
    // The item of the last drop has to be taken out first, or both would fall together.
    EXPECT_EQ(stage->_effectIn->numChildren(), 1);
}

// A rank the record should not hold lands as the rest of the game reads it, so the reaction
// picture and its text belong to the same rank.
TEST_F(StageTest, ADroppedItemLandsWithItsRankReadWithin0To3) {
    build();
    for (auto [stored, rank] : {std::pair<Value, int>{7, 3}, {-1, 0}, {"2", 2}}) {
        app->so->data[keys::GoodsKaihouArray].at(4) = stored;
        stage->dropItemStart(4, 2);
        host->stepFrames(40);
        ASSERT_FALSE(owner->movies.empty());
        EXPECT_EQ(owner->movies.back().rank, rank) << stored.toText();
    }
}

TEST_F(StageTest, NothingFallsForAnUnknownItem) {
    build();
    // The first call has an unknown item, 13, and the second a known item with an unknown genre,
    // 5.
    stage->dropItemStart(13, 1);
    stage->dropItemStart(1, 5);
    EXPECT_FALSE(stage->_effect->visible);
    // Longer than a whole fall, so a hidden drop would have reported its movie by now.
    host->stepFrames(40);
    EXPECT_TRUE(owner->movies.empty());
}

TEST_F(StageTest, RemovingTheStageLetsGoOfTheMapAndItsInput) {
    build();
    stage->_remove();
    // The stage object itself lives on, which is why its flags can still be read after the input
    // below.
    EXPECT_EQ(stage->fields, nullptr);
    host->press(200, 700);
    host->move(250, 700);
    host->release(250, 700);
    host->zoom(2);
    EXPECT_EQ(stage->swipeFlg, 0);
    EXPECT_EQ(stage->scaleSize, 1);
}

TEST_F(StageTest, ATreeKeptAfterTheStageIsGoneNoLongerCallsIt) {
    build();
    stage->dropItemStart(3, 2);
    // Destroys the stage in the middle of a fall while its nodes are still shown. The 40 frames
    // pass the point where the fall would end and call back into the stage.
    stage.reset();  // the owner still shows the tree for a moment
    host->stepFrames(40);
    EXPECT_TRUE(owner->movies.empty());
    // The one sound is from the start of the drop, before the stage went.
    EXPECT_EQ(played("E1Sound"), 1);
}

}  // namespace
}  // namespace ravu::test
