// What the player sees of the world: the land of every open field on the screen, at any
// level and zoom. With RAVU_WORLD_PNG set to a folder the pictures are written there too.
#include <cstdlib>
#include <string>
#include <utility>

#include "WorldFixture.h"
#include "hosts/headless/HeadlessRender.h"

namespace ravu::test {
namespace {

class WorldPictures : public WorldFixture {
  protected:
    void snap(const std::string& name) {
        render.render(host->stage());
        if (const char* dir = std::getenv("RAVU_WORLD_PNG"))
            render.writePng(std::string(dir) + "/" + name + ".png");
    }
    // Is the land of a field drawn at its centre (and not the sky behind)?
    bool landShownAt(int f) {
        const rt::Point p = screenOf(map().field[f]->x, map().field[f]->y + 40);
        const auto sky = render.pixel(10, static_cast<int>(p.y));
        const auto here = render.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        return !(here == sky);
    }
    rt::HeadlessRender render{1};
};

TEST_F(WorldPictures, EveryOpenFieldIsOnTheScreenZoomedOut) {
    for (int level : {1, 10, 30, 50}) {
        setDevelopmentLevel(level);
        build();
        host->stepFrames(60);
        worldFrames(60);
        snap("level" + std::to_string(level) + "-zoom1");
        stage->_gestureZoom(0.3);
        worldFrames(30);
        host->stepFrames(1);
        snap("level" + std::to_string(level) + "-zoom03");
        for (int f = 1; f <= 9; ++f) {
            if (map().ACTION_LV_ARRAY[f] > 0) {
                EXPECT_TRUE(landShownAt(f)) << "level " << level << ", field " << f;
            }
        }
        stage->_gestureZoom(10);
        snap("level" + std::to_string(level) + "-zoom3");
        host->root().removeChildren();
        stage.reset();
    }
}

TEST_F(WorldPictures, EachFieldAtItsHighestLevel) {
    setDevelopmentLevel(50);
    build();
    worldFrames(100);
    stage->_gestureZoom(1.1);
    for (int f = 1; f <= 9; ++f) {
        map()._move(map().field[f]->x, map().field[f]->y);
        host->stepFrames(1);
        snap("field" + std::to_string(f));
        EXPECT_TRUE(landShownAt(f)) << f;
    }
}

TEST_F(WorldPictures, AFallingItemIsSeenOnItsWayDown) {
    setDevelopmentLevel(30);
    build();
    owner->uses = 1;  // the last drop of the day: night
    stage->timeShift();
    worldFrames(60);
    host->stepFrames(1);
    snap("night");
    stage->dropItemStart(5, 1);
    host->stepFrames(14);
    snap("falling");
    const rt::Point item = stage->_effectIn->localToGlobal({80, 80});
    EXPECT_GT(item.y, 0);
    EXPECT_LT(item.y, 430);
    const auto during = render.pixel(320, static_cast<int>(item.y));
    EXPECT_FALSE(during == render.pixel(10, static_cast<int>(item.y))) << "the item is drawn";
}

TEST_F(WorldPictures, CloseUpOfTheDaysActivities) {
    setDevelopmentLevel(50);
    build();
    MyUtil::setRandomSource([] { return 0.01; });  // every chance taken: fire, hunts, sand
    map().dayChange();
    MyUtil::setRandomSource(nullptr);
    worldFrames(40);
    EXPECT_EQ(member(HUNT, 0).huntingFlg, 1);
    EXPECT_EQ(member(SEA, 1).actionFlg, 1);
    const std::pair<int, int> shown[] = {{VILLAGE, 0}, {HUNT, 0}, {SEA, 1}, {FOREST, 0}};
    for (auto [f, no] : shown) {
        map()._move(member(f, no).x(), member(f, no).y());
        stage->_gestureZoom(3 / stage->scaleSize);
        host->stepFrames(1);
        snap("closeup" + std::to_string(f));
    }
}

}  // namespace
}  // namespace ravu::test
