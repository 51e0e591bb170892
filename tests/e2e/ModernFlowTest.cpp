// From the field into the modern-era scene and back, in both patterns: the money keeps
// running in the modern scene and the field takes over exactly what it stored.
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
        r.set(keys::shokaiKidou, 1);
        r.set(keys::growLv, 4);
        r.set(keys::money, 1000);
    });
    start();
    ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
    host->tap("HomeScene._touch");
    ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
    const double speed = main->_tables->MoneySpeedArray[4];

    for (int patern : {ModernScene::ZUKAN, ModernScene::DIARY}) {
        SCOPED_TRACE(patern);
        const double before = main->so->data.numberOf(keys::money);
        main->toModern(patern);
        ASSERT_GT(framesUntilStarted("ModernScene.loading"), 0);
        EXPECT_TRUE(shown(patern == ModernScene::ZUKAN ? "ModernScene.items_page"
                                                       : "ModernScene.diary_carnelPage"));
        // Three whole seconds in the scene, with nothing away to credit.
        while (scene().moneyCnt != 0) host->stepFrames(1);
        const double entered = main->so->data.numberOf(keys::money);
        EXPECT_GE(entered, before);
        host->stepFrames(72);
        const double stored = main->so->data.numberOf(keys::money);
        EXPECT_EQ(stored, entered + 3 * speed);

        host->tap(patern == ModernScene::ZUKAN ? "ModernScene.items_page.back_btn"
                                               : "ModernScene.diary_carnelPage.back_btn");
        ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
        EXPECT_FALSE(main->modernScene);
        ASSERT_TRUE(main->ravunScene);
        // What the modern scene stored is what the field scene starts from.
        EXPECT_GE(main->so->data.numberOf(keys::money), stored);
        EXPECT_LE(main->so->data.numberOf(keys::money), stored + speed);
    }
    EXPECT_GE(this->stored().numberOf(keys::money), 1000 + 6 * speed);
}

}  // namespace
}  // namespace ravu
