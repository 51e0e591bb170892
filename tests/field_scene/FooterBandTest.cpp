// The footer banner lies over the bottom 100 units of the screen while the field is played:
// nothing the player taps or reads may lie under it, on a 2:3 screen, a taller or a wider
// one, and the shop, its purchase pop-up and the period menu keep clear of the status bar
// and the day label.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "field_scene/periodMenu.h"
#include "runtime/display/Stage.h"
#include "tests/field_scene/FieldFixture.h"
#include "tests/shell/ScreenShapes.h"

namespace ravu {
namespace {

class FooterBand : public FieldFixture, public ::testing::WithParamInterface<ScreenShape> {
  protected:
    // A node's drawing on the stage.
    rt::Box onStage(const std::shared_ptr<rt::Node>& n) {
        EXPECT_NE(n, nullptr);
        const std::optional<rt::Box> b = n ? n->bounds(&host->stage()) : std::nullopt;
        EXPECT_TRUE(b.has_value());
        return b.value_or(rt::Box{});
    }
    rt::Box onStage(const std::string& path) { return onStage(node(path)); }
    static bool overlap(const rt::Box& a, const rt::Box& b) {
        return a.x < b.right() && b.x < a.right() && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // Above the band's top edge (a unit of rounding allowed).
    void expectAboveBand(const rt::Box& b, const std::string& what) {
        EXPECT_LE(b.y + b.h, main->banners.ad_fotter.adY + 1.0)
            << what << " reaches under the footer band";
    }
};

TEST_P(FooterBand, NothingToTapOrReadLiesUnderTheFooterBand) {
    newProcess({.screenWidth = GetParam().width, .screenHeight = GetParam().height});
    enterField();
    const Ad& band = main->banners.ad_fotter;
    ASSERT_EQ(band.adH, 100);
    // The band lies at the bottom edge of the screen.
    EXPECT_NEAR(band.adY + band.adH,
                (main->settings.displaynHeight + main->settings.stageHeight) / 2.0, 1.0);

    const char* controls[] = {"food_btn", "goods_btn",  "mecha_btn",
                              "book_btn", "period_btn", "sound_btn"};
    for (const char* name : controls) {
        const rt::Box b = onStage(std::string("RavunScene.") + name);
        expectAboveBand(b, name);
        // The row sits directly above the band, not somewhere up the screen.
        EXPECT_GE(b.y + b.h, band.adY - 40) << name;
    }
    // With no ad, the band shows the controls' stone backing across the whole width.
    const rt::Box stone = onStage("RavunScene.UI_bg");
    EXPECT_LE(stone.x, 0);
    EXPECT_GE(stone.right(), main->settings.stageWidth);
    EXPECT_LE(stone.y, band.adY);
    EXPECT_GE(stone.y + stone.h, band.adY + band.adH);
    // The zoom slider keeps clear of the controls that are drawn over it.
    const rt::Box slider = onStage(scene().stageParts->_zoom);
    EXPECT_LE(slider.y + slider.h, onStage("RavunScene.period_btn").y) << "zoom slider";

    const rt::Box status = onStage("RavunScene._statusMenu");
    const rt::Box day = onStage("RavunScene.count_down");
    const rt::Box help = onStage("RavunScene.help_btn");
    auto expectClearOfTheTop = [&](const rt::Box& b, const std::string& what) {
        EXPECT_FALSE(overlap(b, status)) << what << " over the status bar";
        EXPECT_FALSE(overlap(b, day)) << what << " over the day label";
        EXPECT_FALSE(overlap(b, help)) << what << " over the help button";
    };
    auto expectClearOfTheControls = [&](const rt::Box& b, const std::string& what) {
        expectAboveBand(b, what);
        for (const char* name : controls)
            EXPECT_FALSE(overlap(b, onStage(std::string("RavunScene.") + name)))
                << what << " over " << name;
    };

    // The shop, then the purchase pop-up above it.
    tap("RavunScene.food_btn");
    ASSERT_TRUE(scene().itemMenu);
    const rt::Box shop = onStage(scene().itemMenu->mc);
    expectClearOfTheControls(shop, "the shop");
    expectClearOfTheTop(shop, "the shop");
    this->tap(this->shop("icon1"));
    ASSERT_TRUE(node(this->shop("kounyu_pop"))->visible);
    const rt::Box pop = onStage(this->shop("kounyu_pop"));
    expectClearOfTheTop(pop, "the purchase pop-up");
    EXPECT_LE(pop.y + pop.h, onStage(this->shop("tabs")).y + 4)
        << "the purchase pop-up over the shop";
    for (const char* part : {"rankUp_btn", "ok_btn"})
        expectAboveBand(onStage(this->shop(std::string("kounyu_pop.") + part)), part);

    // The period menu.
    tap("RavunScene.period_btn");
    ASSERT_TRUE(scene().periodBox);
    for (const char* part : {"_history", "_zukan"}) {
        const rt::Box b = onStage(scene().periodBox->mc->require(part));
        expectClearOfTheControls(b, part);
        expectClearOfTheTop(b, part);
    }
    tap("RavunScene.period_btn");

    // The help's close button.
    tap("RavunScene.help_btn");
    expectAboveBand(onStage("RavunScene.help_pop.close_btn"), "the help's close button");
    tap("RavunScene.help_pop.close_btn");

    // The tutorial's arrow points down at the food button from just above it.
    auto tutorial = node("RavunScene.tutorial_pop");
    const auto arrow = tutorial->require("arrow")->bounds(tutorial.get());
    const auto food = node("RavunScene.food_btn")->bounds(tutorial->parent());
    ASSERT_TRUE(arrow && food);
    EXPECT_NEAR(arrow->y + arrow->h, food->y, 12) << "the tutorial's arrow";
    EXPECT_GT(arrow->x + arrow->w / 2, food->x);
    EXPECT_LT(arrow->x + arrow->w / 2, food->right());
}

INSTANTIATE_TEST_SUITE_P(Screens, FooterBand, kScreenShapes, screenShapeName);

}  // namespace
}  // namespace ravu
