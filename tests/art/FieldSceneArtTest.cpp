// The field scene's layouts hold every element its code addresses, of the kind the code
// treats it as, and its pop-ups and effects start out of sight.
#include <gtest/gtest.h>

#include <string>

#include "hosts/files/FolderAssetSource.h"
#include "hosts/headless/HeadlessHost.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Text.h"

namespace ravu {
namespace {

// How strictly an element is checked. Text, Picture and Clip also accept derived types, Holder
// wants exactly a plain node, and Any only asks that the path exists.
enum class Kind { Text, Holder, Picture, Clip, Any };

// One row of a layout's table. The path is relative to the layout's root, with dots leading into
// children.
struct Element {
    const char* path;
    Kind kind;
    // Left at 0, a clip of any length passes.
    int frames = 0;  // for clips: the frames the code stops them on
};

// Builds layouts straight from the asset folder, without starting the game, so a failure here
// points at the art or at a path and not at game logic.
class FieldSceneArt : public ::testing::Test {
  protected:
    std::shared_ptr<rt::Node> make(const std::string& name) { return assets.makeLayout(name); }

    // Checks each row in turn. A missing element, or a clip row that finds no clip, ends the list
    // there, because the ASSERT returns from this helper; a wrong kind elsewhere or a clip that is
    // too short is reported and the next rows are still checked.
    static void expectElements(const rt::Node& root, std::initializer_list<Element> elements) {
        for (const Element& e : elements) {
            auto node = root.find(e.path);
            ASSERT_NE(node, nullptr) << root.name() << "." << e.path;
            switch (e.kind) {
                case Kind::Text:
                    EXPECT_NE(std::dynamic_pointer_cast<rt::Text>(node), nullptr) << e.path;
                    break;
                case Kind::Holder:
                    // An exact type comparison: a dynamic cast to rt::Node would also let texts,
                    // pictures and clips through, as they are nodes too.
                    EXPECT_EQ(typeid(*node), typeid(rt::Node)) << e.path << " is a plain container";
                    break;
                case Kind::Picture:
                    EXPECT_NE(std::dynamic_pointer_cast<rt::Picture>(node), nullptr) << e.path;
                    break;
                case Kind::Clip: {
                    auto clip = std::dynamic_pointer_cast<rt::Clip>(node);
                    ASSERT_NE(clip, nullptr) << e.path;
                    // More frames than needed are fine; what matters is that the highest frame the
                    // code stops on exists.
                    EXPECT_GE(clip->totalFrames(), e.frames) << e.path;
                    break;
                }
                case Kind::Any:
                    // Having been found above is the whole check.
                    break;
            }
        }
    }
    // Stacked outline texts: txt1..txtN, all text fields holding the same text.
    static void expectStack(const rt::Node& root, const std::string& path, int n) {
        // The first field is the reference the others are compared with. A copy with another text
        // would show through as a wrong outline.
        auto first = root.require<rt::Text>(path + ".txt1");
        for (int i = 2; i <= n; ++i) {
            auto t = root.require<rt::Text>(path + ".txt" + std::to_string(i));
            EXPECT_EQ(t->text(), first->text()) << path << ".txt" << i;
        }
        // Looks one past the end: for n = 5 a txt6 must not exist. Code that writes five fields
        // would leave a sixth with its old text.
        EXPECT_EQ(root.find(path + ".txt" + std::to_string(n + 1)), nullptr)
            << path << " has exactly " << n << " fields";
    }

    // Declared before the assets, so it is built first and destroyed last.
    rt::HeadlessHost host;
    rt::AssetLibrary assets{rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir())};
};

TEST_F(FieldSceneArt, TheSceneHoldsEveryElementItsCodeAddresses) {
    auto scene = make("RavunScene");
    // Any change to a name, a nesting level or a kind in the layout has to be matched in the code
    // that addresses it, and then here.
    expectElements(*scene, {{"haikei", Kind::Picture},
                            {"UI_bg", Kind::Any},
                            {"loading", Kind::Any},
                            {"_statusMenu.level_txt", Kind::Any},
                            {"_statusMenu.addMoney_txt", Kind::Any},
                            {"_statusMenu.growth_gauge._in", Kind::Picture},
                            {"_statusMenu.growth_gauge.add_txt", Kind::Text},
                            {"_statusMenu.growth_gauge._geffect", Kind::Clip, 2},
                            {"_statusMenu.growth_gauge.lv_eff", Kind::Clip, 2},
                            {"_statusMenu.growth_gauge._effect", Kind::Clip, 2},
                            {"count_down._time", Kind::Clip, 4},
                            {"food_btn", Kind::Any},
                            {"goods_btn", Kind::Any},
                            {"mecha_btn", Kind::Any},
                            {"book_btn", Kind::Any},
                            {"period_btn", Kind::Any},
                            {"help_btn", Kind::Any},
                            {"sound_btn", Kind::Clip, 2},
                            {"_multiArea", Kind::Holder},
                            {"help_pop.close_btn", Kind::Any},
                            {"tutorial_pop.close_btn", Kind::Any},
                            {"movie_pop._in", Kind::Holder},
                            {"movie_pop.pop_star", Kind::Clip, 4},
                            {"movie_pop.msg_txt", Kind::Text},
                            {"rankup_pop._item._in", Kind::Holder},
                            {"rankup_pop._item._star", Kind::Clip, 4},
                            {"rankup_pop.rankup_txt", Kind::Text},
                            {"rankup_pop.name_txt", Kind::Text},
                            {"rankup_pop.before_txt", Kind::Text},
                            {"rankup_pop.beforeStar", Kind::Clip, 4},
                            {"rankup_pop.yajirushi_txt", Kind::Text},
                            {"rankup_pop.after_txt", Kind::Text},
                            {"rankup_pop.afterStar", Kind::Clip, 4},
                            {"nextMonth_pop._in", Kind::Holder},
                            {"nextMonth_pop._detail", Kind::Holder},
                            {"nextMonth_pop._levelup", Kind::Clip, 2},
                            {"nextMonth_pop.close_btn", Kind::Any},
                            {"zouka_pop.before_txt", Kind::Text},
                            {"zouka_pop.after_txt", Kind::Text},
                            {"zouka_pop.close_btn", Kind::Any},
                            {"_levelup", Kind::Clip, 24},
                            {"blackOut", Kind::Any},
                            {"ed_pop.edMC", Kind::Holder},
                            {"whiteOut.whiteBack", Kind::Any},
                            {"whiteOut._result", Kind::Any},
                            {"whiteOut._hum1", Kind::Any},
                            {"whiteOut._hum2", Kind::Any},
                            {"whiteOut.ok_btn", Kind::Any},
                            {"whiteOut.ad_icon", Kind::Any}});
    // The counts must equal the number of fields the code writes: five each here, three for the
    // price in the shop.
    expectStack(*scene, "_statusMenu.money", 5);
    expectStack(*scene, "count_down", 5);
    expectStack(*scene, "movie_pop.title_txt", 5);
    // The four result lines, item1_txt to item4_txt, numbered from 1 and each required to be a
    // text.
    for (int i = 1; i <= 4; ++i)
        scene->require<rt::Text>("whiteOut._result.item" + std::to_string(i) + "_txt");
}

TEST_F(FieldSceneArt, TheShopAndThePeriodMenuHoldTheirElements) {
    auto shop = make("ItemMenu");
    // The icons are numbered from 1 to 12, so the names are built here instead of being listed in
    // a table.
    for (int n = 1; n <= 12; ++n) {
        const std::string icon = "icon" + std::to_string(n);
        shop->require(icon + "._in");
        // _in has to be an empty kind of node, a plain container, while _star beside it is a clip
        // with at least four frames.
        EXPECT_EQ(typeid(*shop->require(icon + "._in")), typeid(rt::Node)) << icon;
        EXPECT_GE(shop->require<rt::Clip>(icon + "._star")->totalFrames(), 4) << icon;
        // With its children out of the mouse's reach, a tap on the picture or the star arrives at
        // the icon, one target for each item.
        EXPECT_FALSE(shop->require(icon)->mouseChildren) << icon << " takes the tap itself";
    }
    expectElements(*shop, {{"tabs", Kind::Clip, 4},
                           {"kounyu_pop.item_icon._in", Kind::Holder},
                           {"kounyu_pop._rankStar", Kind::Clip, 4},
                           {"kounyu_pop.point_txt", Kind::Text},
                           {"kounyu_pop.name_txt", Kind::Text},
                           {"kounyu_pop.rankUp_btn", Kind::Clip, 2},
                           {"kounyu_pop.ok_btn", Kind::Any}});
    expectStack(*shop, "kounyu_pop.cost", 3);
    // The purchase pop-up is part of the shop's layout, so its hidden state has to come with the
    // layout.
    EXPECT_FALSE(shop->require("kounyu_pop")->visible) << "a new shop has no item selected";

    auto period = make("periodMenu");
    expectElements(*period, {{"_history", Kind::Any}, {"_zukan", Kind::Any}});
}

// Two things are checked: that these elements are hidden in a new scene, and that the four effect
// clips are also blank on their own first frame.
TEST_F(FieldSceneArt, PopUpsAndEffectsStartOutOfSight) {
    auto scene = make("RavunScene");
    // A pop-up left visible in the layout would stand over the field from the first frame, before
    // any code had opened it.
    for (const char* path :
         {"movie_pop", "rankup_pop", "nextMonth_pop", "zouka_pop", "_levelup", "blackOut", "ed_pop",
          "whiteOut", "help_pop", "tutorial_pop", "_statusMenu.growth_gauge._geffect",
          "_statusMenu.growth_gauge.lv_eff", "_statusMenu.growth_gauge._effect"})
        EXPECT_FALSE(scene->require(path)->visible) << path;
    EXPECT_FALSE(scene->require("whiteOut.ad_icon")->visible) << "only a placement guide";
    // Hidden, it must still have an extent; without bounds there would be no place to read from
    // the guide.
    EXPECT_TRUE(scene->require("whiteOut.ad_icon")->bounds().has_value());

    // Played from their first frame, the effects and the announcement show nothing there, so
    // making one visible before it has moved on never flashes its last state.
    for (const char* path :
         {"_levelup", "_statusMenu.growth_gauge._geffect", "_statusMenu.growth_gauge.lv_eff",
          "_statusMenu.growth_gauge._effect"}) {
        auto clip = scene->require<rt::Clip>(path);
        // Frames count from 1. The clip is set there explicitly, so the check does not depend on
        // the frame a new layout happens to stand on.
        clip->gotoAndStop(1);
        // Every child must be hidden on this frame; a single visible one would flash when the
        // effect is switched on.
        for (int i = 0; i < clip->numChildren(); ++i)
            EXPECT_FALSE(clip->childAt(i)->visible) << path << " child " << i << " on frame 1";
        // The counterpart: without it a clip that is blank throughout would pass the check above.
        clip->gotoAndStop(2);
        bool shown = false;
        // One visible child is enough here, so the results are gathered over all children and
        // checked once after the loop.
        for (int i = 0; i < clip->numChildren(); ++i) shown = shown || clip->childAt(i)->visible;
        EXPECT_TRUE(shown) << path << " shows something once it plays";
    }
}

// The digits run against reading order: dig1 holds the units and stands furthest right. The number
// 125 puts 5 in dig1, 2 in dig2 and 1 in dig3.
TEST_F(FieldSceneArt, TheDayNumberIsWrittenFromTheRightUnitsFirst) {
    auto out = make("RavunScene")->require("whiteOut.endMonthText");
    // Starts further right than any position on the stage, so dig1 passes the first comparison,
    // having no neighbour to be measured against.
    double last = 1e9;
    for (int k = 1; k <= 8; ++k) {
        auto dig = out->require<rt::Text>("dig" + std::to_string(k) + "_txt");
        // Strictly less: two digits at the same position would be drawn over each other and fail
        // here.
        EXPECT_LT(dig->x, last) << "dig" << k << " stands left of dig" << k - 1;
        // Positions only fall from digit to digit, so dig8 is the one that would leave the left
        // edge first.
        EXPECT_GE(dig->x, 0) << "all eight digits are on screen";
        last = dig->x;
    }
}

}  // namespace
}  // namespace ravu
