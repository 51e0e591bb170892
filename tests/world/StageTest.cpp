#include "WorldFixture.h"

namespace ravu::test {
namespace {

using Stage = WorldFixture;

TEST_F(Stage, BuildsAtLevelOne) {
    build();
    EXPECT_TRUE(map().field[VILLAGE]->visible);
    EXPECT_FALSE(map().field[ROCK]->visible);
    EXPECT_EQ(map().HUM_NUM_ARRAY[VILLAGE], 2);
}

}  // namespace
}  // namespace ravu::test
