// From the field into the modern-era scene through the period menu and back, in both
// patterns: the money keeps running in the modern scene and the field takes over exactly
// what it stored.
#include <gtest/gtest.h>

#include <cmath>

#include "data/Tables.h"
#include "field_scene/RavunScene.h"
#include "tests/modern_scene/ModernFixture.h"

namespace ravu {
namespace {

using ModernFlow = ModernFixture;

TEST_F(ModernFlow, FieldToEachPatternAndBackWithTheMoneyCarriedAcross) {
    storeBeforeStart([](Record& r) {
        r.set(keys::shokaiKidou, 2);
        r.set(keys::growLv, 4);
        r.set(keys::money, 1000);
    });
    start();
    ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
    host->tap("HomeScene._touch");
    ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
    const double speed = main->_tables->MoneySpeedArray[4];

    struct Way {
        const char* button;
        int patern;
        const char* page;
    };
    for (const Way way : {Way{"_zukan", ModernScene::ZUKAN, "items_page"},
                          Way{"_history", ModernScene::DIARY, "diary_carnelPage"}}) {
        SCOPED_TRACE(way.button);
        host->tap("RavunScene.period_btn");
        host->stepFrames(1);  // the field carries out its taps at the start of a frame
        const double left = std::ceil(main->ravunScene->purse.money);
        host->tap(std::string("RavunScene._multiArea.periodMenu.") + way.button);
        ASSERT_GT(framesUntilStarted("ModernScene.loading"), 0);
        ASSERT_TRUE(main->modernScene);
        EXPECT_EQ(scene().patern, way.patern);
        EXPECT_TRUE(shown(std::string("ModernScene.") + way.page));
        // The field's money goes on here, with no time away to credit in between.
        while (scene().moneyCnt != 0) host->stepFrames(1);
        const double entered = main->so->data.numberOf(keys::money);
        EXPECT_GE(entered, left);
        EXPECT_LE(entered, left + 2 * speed);
        host->stepFrames(72);
        const double stored = main->so->data.numberOf(keys::money);
        EXPECT_EQ(stored, entered + 3 * speed);

        host->tap(std::string("ModernScene.") + way.page + ".back_btn");
        ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
        EXPECT_FALSE(main->modernScene);
        ASSERT_TRUE(main->ravunScene);
        // What the modern scene stored is what the field starts from.
        EXPECT_GE(main->ravunScene->purse.money, stored);
        EXPECT_LE(main->ravunScene->purse.money, stored + speed);
    }
}

}  // namespace
}  // namespace ravu
