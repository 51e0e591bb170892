// What the player sees of the field scene, drawn with the real fonts and pictures: the status
// bar at the highest level, the purchase pop-up of an item not yet bought (its darkened use
// button keeps a readable label), the reaction, the rank-up, the period menu, the level
// pop-ups, the evening and night sky and the month's white-out with the longest item names
// (the money running under it does not show through its caption).
// Set RAVU_SHOT_DIR to keep the pictures for a look.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "data/Tables.h"
#include "hosts/headless/HeadlessRender.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "runtime/display/Stage.h"
#include "tests/field_scene/FieldFixture.h"

namespace ravu {
namespace {

using Pixel = rt::HeadlessRender::Pixel;

class FieldScreenshot : public FieldFixture {
  protected:
    void enter(const std::function<void(Record&)>& change = {}) {
        host->ports().text = std::make_shared<rt::SdlTextRasterizer>();
        enterField(change);
    }
    // Draws the stage at both picture scales; keeps the pictures when asked to. The 1x
    // picture stays in `seen`.
    void shot(const std::string& name) {
        for (int scale : {1, 2}) {
            rt::HeadlessRender render(scale);
            render.render(host->stage());
            if (const char* dir = ::getenv("RAVU_SHOT_DIR"))
                render.writePng(std::string(dir) + "/field_" + name + "@" + std::to_string(scale) +
                                "x.png");
        }
        seen.render(host->stage());
    }
    // The 1x pixels of an element's box on the stage, shrunk by a margin.
    std::vector<Pixel> pixelsOf(const std::string& path, int margin) {
        auto n = node(path);
        const auto b = n->bounds(n->parent());
        const rt::Point a = n->parent()->localToGlobal({b->x, b->y});
        std::vector<Pixel> out;
        for (int y = int(a.y) + margin; y < int(a.y + b->h) - margin; ++y)
            for (int x = int(a.x) + margin; x < int(a.x + b->w) - margin; ++x)
                out.push_back(seen.pixel(x, y));
        return out;
    }

    rt::HeadlessRender seen{1};
};

TEST_F(FieldScreenshot, Screens) {
    enter([](Record& r) {
        r.set(keys::growLv, 50);
        r.set(keys::endingPlayFlg, 1);
        r.set(keys::money, 123456789);
    });
    host->stepFrames(2);
    shot("status");
    openItem(2, 1);
    shot("shop_locked");
    // The use button of an item not yet bought is darkened; its label stays white on it.
    int white = 0;
    for (Pixel p : pixelsOf(shop("kounyu_pop.ok_label"), 0))
        white += p.r > 230 && p.g > 230 && p.b > 230;
    EXPECT_GT(white, 100);
    tap("RavunScene.food_btn");
    tap("RavunScene.period_btn");
    shot("period");
    tap("RavunScene.period_btn");
    buy(2, 2);
    host->stepFrames(12);
    shot("rankup");
}

TEST_F(FieldScreenshot, EveningAndNight) {
    enter([](Record& r) { r.set(keys::oddWeek, 2); });
    host->stepFrames(40);
    shot("evening");
    newProcess();
    enter([](Record& r) { r.set(keys::oddWeek, 1); });
    host->stepFrames(40);
    shot("night");
}

TEST_F(FieldScreenshot, Reaction) {
    enter([](Record& r) { r.set(keys::growLv, 20); });
    drop(1, 1);
    ASSERT_GT(stepUntil([this] { return scene().movieStartFlg == 2; }), 0);
    host->stepFrames(30);
    shot("reaction");
}

TEST_F(FieldScreenshot, LevelUp) {
    enter([](Record& r) {
        r.set(keys::growLv, 12);
        r.set(keys::growExp, Tables().levelUpTableArray.at(12) - 5);
    });
    use(1, 1);
    ASSERT_GT(stepUntil([this] { return node("RavunScene.nextMonth_pop")->visible; }), 0);
    host->stepFrames(10);
    shot("levelpop");
    host->tap("RavunScene.nextMonth_pop.close_btn");
    host->stepFrames(10);
    shot("zouka");
}

TEST_F(FieldScreenshot, WhiteOut) {
    enter([](Record& r) {
        r.set(keys::growLv, 30);
        r.set(keys::oddWeek, 0);
        r.set(keys::oddMonth, 1234);
        r.set(keys::money, 999999999);
        Value used = Value::array(5, 0);
        const char* names[] = {"", "ダイナマイト", "チョコレート", "祈りのココロ", "さんすう入門"};
        for (int i = 1; i <= 4; ++i) used.at(i) = Value(std::string(names[i]));
        r.set(keys::usedHistoryArray, used);
    });
    ASSERT_GT(stepUntil([this] { return node("RavunScene.whiteOut")->visible; }), 0);
    host->stepFrames(120);
    shot("whiteout");
    // The money goes on under the white-out's thin backing, but not through its caption.
    const std::vector<Pixel> caption = pixelsOf("RavunScene.whiteOut.endMonthText.caption", 4);
    const std::string money = text("RavunScene._statusMenu.money");
    host->stepFrames(24);
    ASSERT_NE(text("RavunScene._statusMenu.money"), money);
    seen.render(host->stage());
    EXPECT_EQ(pixelsOf("RavunScene.whiteOut.endMonthText.caption", 4), caption);
}

}  // namespace
}  // namespace ravu
