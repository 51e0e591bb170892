// What the player sees of the world: the land of every open field on the screen, at any
// level and zoom. With RAVU_WORLD_PNG set to a folder the pictures are written there too.
#include <cstdlib>
#include <string>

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

}  // namespace
}  // namespace ravu::test
