#pragma once
// The game on the headless host with the real assets, in the field: what a player taps, and
// the scene's state and record to check it against.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/Tables.h"
#include "field_scene/ItemMenu.h"
#include "field_scene/RavunScene.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Text.h"
#include "save/MyFileObject.h"
#include "tests/shell/ShellFixture.h"
#include "world/StageParts.h"
#include "world/mapField.h"

namespace ravu {

class FieldFixture : public ShellFixture {
  protected:
    // A player past the tutorial, with the record as `change` leaves it, enters the field.
    void enterField(const std::function<void(Record&)>& change = {}) {
        storeBeforeStart([&](Record& r) {
            r.set(keys::shokaiKidou, 2);
            if (change) change(r);
        });
        start();
        ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
        host->tap("HomeScene._touch");
        host->stepFrames(1);  // the switch happens at the start of the next frame
        ASSERT_TRUE(main->ravunScene);
        ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
    }

    RavunScene& scene() { return *main->ravunScene; }

    // A tap on the field and the frame that carries out what it asked for: on a device the
    // input of a frame comes just before its step.
    void tap(const std::string& path) {
        host->tap(path);
        host->stepFrames(1);
    }
    Record& record() { return main->so->data; }

    // Steps frames until pred holds; returns the frames it took (0: not within max).
    int stepUntil(const std::function<bool()>& pred, int max = 2000) {
        for (int k = 1; k <= max; ++k) {
            host->stepFrames(1);
            if (pred()) return k;
        }
        return 0;
    }

    std::string shop(const std::string& rest = {}) {
        return "RavunScene._multiArea.ItemMenu" + (rest.empty() ? "" : "." + rest);
    }
    static const char* genreButton(int genre) {
        static const char* names[] = {"", "food_btn", "goods_btn", "mecha_btn", "book_btn"};
        return names[genre];
    }
    // Opens the shop on a genre and the purchase pop-up of an item.
    void openItem(int itemNo, int genre) {
        if (!scene().itemMenu || scene().ItemPageNo != genre)
            tap(std::string("RavunScene.") + genreButton(genre));
        ASSERT_TRUE(scene().itemMenu);
        tap(shop("icon" + std::to_string(itemNo)));
    }
    void buy(int itemNo, int genre) {
        openItem(itemNo, genre);
        tap(shop("kounyu_pop.rankUp_btn"));
    }
    // Drops an item and lets the fall end: the reaction starts sliding in.
    void drop(int itemNo, int genre) {
        openItem(itemNo, genre);
        tap(shop("kounyu_pop.ok_btn"));
        ASSERT_EQ(scene().dropStartFlg, 1);
        ASSERT_GT(stepUntil([this] { return scene().movieStartFlg == 1; }), 0);
    }
    // Waits for the gauge, taps the reaction away and waits until it has gone.
    void dismissReaction() {
        ASSERT_GT(stepUntil([this] {
                      return scene().movieStartFlg == 2 && scene().reaction.moviePlayCnt > 25;
                  }),
                  0);
        tap("RavunScene.movie_pop");
        ASSERT_EQ(scene().movieStartFlg, 3);
        ASSERT_GT(stepUntil([this] { return scene().movieStartFlg != 3; }), 0);
    }
    void use(int itemNo, int genre) {
        drop(itemNo, genre);
        dismissReaction();
    }
    // After a level rise: the announcement, then the level pop-up and the increase pop-up
    // closed in turn.
    void closeLevelPopUps() {
        ASSERT_GT(stepUntil([this] { return node("RavunScene.nextMonth_pop")->visible; }), 0);
        tap("RavunScene.nextMonth_pop.close_btn");
        ASSERT_TRUE(node("RavunScene.zouka_pop")->visible);
        tap("RavunScene.zouka_pop.close_btn");
    }

    std::string text(const std::string& path) {
        auto n = node(path);
        if (auto t = std::dynamic_pointer_cast<rt::Text>(n)) return t->text();
        auto fill = n ? n->find<rt::Text>("txt1") : nullptr;
        return fill ? fill->text() : std::string("<none>");
    }
    int clipFrame(const std::string& path) {
        auto clip = std::dynamic_pointer_cast<rt::Clip>(node(path));
        return clip ? clip->currentFrame() : -1;
    }
    // Does the map show the field levels of this development level?
    bool mapShowsLevel(int level) {
        const FieldRow& row = main->_tables->fldLvArray.at(level);
        for (int f = 1; f <= 9; ++f)
            if (scene().stageParts->fields->ACTION_LV_ARRAY[f] != row[f]) return false;
        return true;
    }
    double gauge() { return scene().reaction.gaugeWidth / scene().MAX_GAUGE_WIDTH; }
};

}  // namespace ravu
