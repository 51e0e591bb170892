// What the player sees of the modern-era scene, drawn with the real fonts and pictures: the
// encyclopedia in each genre, the reaction page, the diary's thumbnails and a diary page.
// Set RAVU_SHOT_DIR to keep the pictures for a look.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "hosts/headless/HeadlessRender.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "runtime/display/Stage.h"
#include "tests/modern_scene/ModernFixture.h"

namespace ravu {
namespace {

using Pixel = rt::HeadlessRender::Pixel;

class ModernScreenshot : public ModernFixture {
  protected:
    void openScene(int patern, int level = 12) {
        host->ports().text = std::make_shared<rt::SdlTextRasterizer>();
        open(patern, [level](Record& r) {
            r.set(keys::growLv, level);
            r.set(keys::growExp, 40);
            r.set(keys::money, 1234567);
            r.set(keys::endingPlayFlg, 1);
            Value ranks = Value::array(13, 0);
            for (int n = 1; n <= 12; ++n) ranks.at(n) = n % 4;
            for (RecordKey key : {keys::FoodKaihouArray, keys::GoodsKaihouArray,
                                  keys::MechaKaihouArray, keys::BookKaihouArray})
                r.set(key, ranks);
        });
    }
    // Draws the stage at both picture scales; keeps the pictures when asked to.
    Pixel shot(const std::string& name, int x, int y) {
        Pixel at1;
        for (int scale : {1, 2}) {
            rt::HeadlessRender render(scale);
            render.render(host->stage());
            if (const char* dir = ::getenv("RAVU_SHOT_DIR"))
                render.writePng(std::string(dir) + "/modern_" + name + "@" + std::to_string(scale) +
                                "x.png");
            if (scale == 1) at1 = render.pixel(x, y);
        }
        return at1;
    }
    static int brightness(Pixel p) { return p.r + p.g + p.b; }
};

TEST_F(ModernScreenshot, EachGenreHasItsOwnBackground) {
    openScene(ModernScene::ZUKAN);
    const char* buttons[] = {"food_btn", "goods_btn", "mecha_btn", "book_btn"};
    Pixel seen[4];
    for (int g = 0; g < 4; ++g) {
        host->tap(std::string("ModernScene.items_page.") + buttons[g]);
        host->stepFrames(1);
        // Beside the rows, between the second and third.
        seen[g] = shot("zukan" + std::to_string(g + 1), 6, 586);
        for (int other = 0; other < g; ++other) EXPECT_NE(seen[g], seen[other]);
    }
}

TEST_F(ModernScreenshot, TheReactionPageShowsThePictureOverTheDimmedPage) {
    openScene(ModernScene::ZUKAN);
    const Pixel before = shot("zukan_page", 300, 150);
    host->tap("ModernScene.items_page._menu1.thumb1");
    host->stepFrames(10);
    const Pixel veiled = shot("reaction", 300, 150);
    EXPECT_LT(brightness(veiled), brightness(before));
}

TEST_F(ModernScreenshot, TheDiaryPagesAndTheLevelPage) {
    openScene(ModernScene::DIARY);
    shot("diary1", 0, 0);
    for (int page = 2; page <= 6; ++page) {
        host->tap("ModernScene.diary_carnelPage.next_btn");
        host->stepFrames(1);
        if (page == 2 || page == 6) shot("diary" + std::to_string(page), 0, 0);
    }
    host->tap("ModernScene.diary_carnelPage.prev_btn");
    host->tap("ModernScene.diary_carnelPage.prev_btn");
    host->tap("ModernScene.diary_carnelPage.prev_btn");
    host->tap("ModernScene.diary_carnelPage.prev_btn");
    host->tap("ModernScene.diary_carnelPage.thumb4");  // level 12
    host->stepFrames(1);
    // The diary picture lies on the book's page.
    const Pixel picture = shot("diary_level", 320, 360);
    const Pixel paper = shot("diary_level", 320, 160);
    EXPECT_NE(picture, paper);
}

}  // namespace
}  // namespace ravu
