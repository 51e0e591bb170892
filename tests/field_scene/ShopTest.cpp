// The item shop: genres, the purchase pop-up, buying and ranking up.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/field_scene/FieldFixture.h"

namespace ravu {
namespace {

using FieldShop = FieldFixture;

// Takes the red channel alone as the brightness of a node. The values compared here are 1, 0.5 and
// 0.25, which a double holds exactly, so plain equality is enough.
double tintOf(const std::shared_ptr<rt::Node>& n) {
    return n->tint.r;
}

TEST_F(FieldShop, GenreButtonsOpenSwitchAndCloseTheShop) {
    enterField();
    tap("RavunScene.goods_btn");
    ASSERT_TRUE(scene().itemMenu);
    EXPECT_EQ(scene().ItemPageNo, 2);
    EXPECT_EQ(clipFrame(shop("tabs")), 2);
    EXPECT_EQ(tintOf(node("RavunScene.goods_btn")), 0.5);
    EXPECT_EQ(tintOf(node("RavunScene.food_btn")), 1);
    // Nothing of goods is bought in a new game: every icon dark and without stars.
    EXPECT_EQ(tintOf(node(shop("icon1._in"))), 0.25);
    EXPECT_EQ(clipFrame(shop("icon1._star")), 1);

    tap("RavunScene.food_btn");
    EXPECT_EQ(scene().ItemPageNo, 1);
    EXPECT_EQ(clipFrame(shop("tabs")), 1);
    EXPECT_EQ(tintOf(node(shop("icon1._in"))), 1);
    EXPECT_EQ(clipFrame(shop("icon1._star")), 2);
    EXPECT_EQ(tintOf(node("RavunScene.goods_btn")), 1);

    tap("RavunScene.food_btn");
    EXPECT_FALSE(scene().itemMenu);
    EXPECT_EQ(tintOf(node("RavunScene.food_btn")), 1);
    EXPECT_EQ(sound().count("ClickSound"), 4);  // the title's tap and three here
}

TEST_F(FieldShop, ThePurchasePopUpOfANewGame) {
    enterField([](Record& r) { r.set(keys::money, 0); });
    openItem(1, 1);
    EXPECT_TRUE(node(shop("kounyu_pop"))->visible);
    EXPECT_EQ(text(shop("kounyu_pop.cost")), "￥100");
    EXPECT_EQ(clipFrame(shop("kounyu_pop.rankUp_btn")), 1);
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.ok_btn"))), 1);
    EXPECT_EQ(text(shop("kounyu_pop.point_txt")), "発展力: +5");
    EXPECT_EQ(text(shop("kounyu_pop.name_txt")), "バナナ");

    openItem(1, 2);
    EXPECT_EQ(text(shop("kounyu_pop.cost")), "￥150");
    EXPECT_EQ(clipFrame(shop("kounyu_pop.rankUp_btn")), 2);
    EXPECT_EQ(clipFrame(shop("kounyu_pop.rankUp_label")), 2) << "the label follows its button";
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.rankUp_btn"))), 0.25);
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.ok_btn"))), 0.25);
    // The labels lie above the darkened buttons and stay readable.
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.rankUp_label"))), 1);
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.ok_label"))), 1);
    EXPECT_EQ(text(shop("kounyu_pop.point_txt")), "発展力: +7");

    // An item not bought cannot be used; short money buys nothing.
    tap(shop("kounyu_pop.ok_btn"));
    tap(shop("kounyu_pop.rankUp_btn"));
    EXPECT_EQ(sound().count("UntouchSound"), 2);
    EXPECT_EQ(scene().dropStartFlg, 0);
    EXPECT_EQ(scene().rankOf(2, 1), 0);

    // A second tap on the icon closes the pop-up (the pop-up may lie over the icon).
    scene().itemMenu->call_kounyu(1, 2);
    EXPECT_FALSE(node(shop("kounyu_pop"))->visible);
}

TEST_F(FieldShop, BuyingGoodsItemOne) {
    enterField([](Record& r) {
        r.set(keys::money, 1000);
        r.set(keys::lastTimeStamp, 0);
    });
    openItem(1, 2);
    const double before = scene().purse.money;
    // The purchase comes at the start of the frame, before the frame's money.
    tap(shop("kounyu_pop.rankUp_btn"));
    EXPECT_EQ(sound().count("BuySound"), 1);
    EXPECT_DOUBLE_EQ(scene().purse.money, before - 150 + scene().purse.addCoin / 24);
    EXPECT_EQ(record().numberOf(keys::money), std::ceil(before - 150));
    EXPECT_EQ(record().get(keys::GoodsKaihouArray).at(1).toInt(), 1);
    // The shop shows the new rank at once; the purchase pop-up has gone.
    EXPECT_EQ(clipFrame(shop("icon1._star")), 2);
    EXPECT_FALSE(node(shop("kounyu_pop"))->visible);

    EXPECT_TRUE(node("RavunScene.rankup_pop")->visible);
    EXPECT_EQ(text("RavunScene.rankup_pop.rankup_txt"), "新たなアイテムを手に入れました");
    EXPECT_EQ(text("RavunScene.rankup_pop.before_txt"), "発展力: +7");
    EXPECT_EQ(text("RavunScene.rankup_pop.after_txt"), "");
    EXPECT_EQ(text("RavunScene.rankup_pop.yajirushi_txt"), "");
    EXPECT_EQ(clipFrame("RavunScene.rankup_pop.beforeStar"), 2);
    EXPECT_EQ(clipFrame("RavunScene.rankup_pop.afterStar"), 1);

    tap("RavunScene.rankup_pop");
    EXPECT_FALSE(node("RavunScene.rankup_pop")->visible);
    EXPECT_EQ(node("RavunScene.rankup_pop")->x, -3000);
    const Record r = stored();
    EXPECT_EQ(r.get(keys::GoodsKaihouArray).at(1).toInt(), 1);
}

// Money that is no number would compare as enough for any price.
TEST_F(FieldShop, MoneyStoredAsNoNumberBuysNothing) {
    for (const Value& money :
         {Value(std::nan("")), Value(INFINITY), Value(-INFINITY), Value("たくさん")}) {
        SCOPED_TRACE(money.toText());
        newProcess();
        enterField([&](Record& r) {
            r.set(keys::money, money);
            r.set(keys::lastTimeStamp, 0);
        });
        // Started from 0: what a few frames have earned, far below the price of 150.
        EXPECT_LT(scene().purse.money, 10);
        buy(1, 2);
        EXPECT_EQ(sound().count("BuySound"), 0);
        EXPECT_EQ(record().get(keys::GoodsKaihouArray).at(1).toInt(), 0);
    }
}

TEST_F(FieldShop, RankingBookTwelveToTheTop) {
    enterField([](Record& r) {
        r.set(keys::money, 2'000'000'000);
        r[keys::BookKaihouArray].at(12) = 2;
    });
    buy(12, 4);
    EXPECT_EQ(scene().rankOf(4, 12), 3);
    EXPECT_EQ(text("RavunScene.rankup_pop.rankup_txt"), "ランクが最大になりました");
    EXPECT_EQ(text("RavunScene.rankup_pop.yajirushi_txt"), "↓");
    // No separators here ...
    EXPECT_EQ(text("RavunScene.rankup_pop.before_txt"), "発展力: +80125170");
    EXPECT_EQ(text("RavunScene.rankup_pop.after_txt"), "発展力: +120187755");
    EXPECT_EQ(clipFrame("RavunScene.rankup_pop.beforeStar"), 3);
    EXPECT_EQ(clipFrame("RavunScene.rankup_pop.afterStar"), 4);
    tap("RavunScene.rankup_pop");

    // ... and with them in the purchase pop-up; at the top rank there is nothing to buy.
    tap(shop("icon12"));
    EXPECT_EQ(text(shop("kounyu_pop.point_txt")), "発展力: +120,187,755");
    EXPECT_EQ(text(shop("kounyu_pop.cost")), "--------");
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.rankUp_btn"))), 0.25);
    tap(shop("kounyu_pop.rankUp_btn"));
    EXPECT_EQ(sound().count("UntouchSound"), 1);
    EXPECT_EQ(scene().rankOf(4, 12), 3);
}

TEST_F(FieldShop, TheBuyButtonLightsOnTheFrameTheMoneyReachesThePrice) {
    enterField([](Record& r) {
        r.set(keys::growLv, 5);  // 15 a second
        r.set(keys::lastTimeStamp, 0);
    });
    // Opening the shop and the pop-up takes two frames: the pop-up opens 4 frames short.
    scene().purse.money = 150 - 15.0 / 24 * 5 - 0.001;
    openItem(1, 2);
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.rankUp_btn"))), 0.25);
    host->stepFrames(3);
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.rankUp_btn"))), 0.25);
    host->stepFrames(1);
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.rankUp_btn"))), 1);
    EXPECT_EQ(scene().itemMenu->moneyCheckFlg, 0);
    // Spending it does not darken the button by itself.
    scene().purse.money = 0;
    host->stepFrames(1);
    EXPECT_EQ(tintOf(node(shop("kounyu_pop.rankUp_btn"))), 1);
}

TEST_F(FieldShop, ThePeriodMenuLeadsToTheModernEra) {
    enterField();
    tap("RavunScene.food_btn");
    tap("RavunScene.period_btn");
    EXPECT_FALSE(scene().itemMenu);
    ASSERT_TRUE(scene().periodBox);
    EXPECT_EQ(tintOf(node("RavunScene.period_btn")), 0.5);
    EXPECT_EQ(tintOf(node("RavunScene.food_btn")), 1);
    tap("RavunScene.period_btn");
    EXPECT_FALSE(scene().periodBox);
    EXPECT_EQ(tintOf(node("RavunScene.period_btn")), 1);
}

}  // namespace
}  // namespace ravu
