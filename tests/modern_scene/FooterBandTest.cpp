// The footer banner lies over the bottom 100 units of the screen in the modern-era scene too:
// its page buttons, rows, thumbnails and pop-ups stay above the band on every screen shape.
#include <gtest/gtest.h>

#include <string>

#include "runtime/display/Stage.h"
#include "tests/modern_scene/ModernFixture.h"
#include "tests/shell/ScreenShapes.h"

namespace ravu {
namespace {

class ModernFooterBand : public ModernFixture, public ::testing::WithParamInterface<ScreenShape> {
  protected:
    void expectAboveBand(const std::string& path) {
        auto n = host->root().find(path);
        ASSERT_NE(n, nullptr) << path;
        const auto b = n->bounds(&host->stage());
        ASSERT_TRUE(b.has_value()) << path;
        EXPECT_LE(b->y + b->h, main->banners.ad_fotter.adY + 1.0)
            << path << " reaches under the footer band";
    }
};

TEST_P(ModernFooterBand, NothingToTapOrReadLiesUnderTheFooterBand) {
    const std::string pages[] = {"items_page", "diary_carnelPage"};
    for (int patern : {ModernScene::ZUKAN, ModernScene::DIARY}) {
        SCOPED_TRACE(patern);
        newProcess({.screenWidth = GetParam().width, .screenHeight = GetParam().height});
        open(patern);
        ASSERT_EQ(main->banners.ad_fotter.StartFlg, 1);
        const std::string page = "ModernScene." + pages[patern == ModernScene::ZUKAN ? 0 : 1] + ".";
        for (const char* name : {"prev_btn", "next_btn", "back_btn", "page_txt", "page_pill"})
            expectAboveBand(page + name);
        expectAboveBand("ModernScene.jisha_btn");
        if (patern == ModernScene::ZUKAN) {
            for (int row = 1; row <= 3; ++row)
                expectAboveBand(page + "_menu" + std::to_string(row));
        } else {
            for (int t = 1; t <= 9; ++t) expectAboveBand(page + "thumb" + std::to_string(t));
        }
    }
    // The pop-ups over the pages, where they are shown.
    for (const char* path :
         {"diary_page.book", "diary_page.hint", "reactionPage.panel", "reactionPage.item_txt"})
        expectAboveBand(std::string("ModernScene.") + path);
}

INSTANTIATE_TEST_SUITE_P(Screens, ModernFooterBand, kScreenShapes, screenShapeName);

}  // namespace
}  // namespace ravu
