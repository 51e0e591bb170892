/*
 * Checks how a 640x960 stage is fitted into windows of other shapes and how window pixels map back
 * to stage units.
 */
#include <gtest/gtest.h>

#include "hosts/sdl/Letterbox.h"

namespace rt {
namespace {

TEST(Letterbox, FitsTheStageWholeAndCentred) {
    struct Case {
        int w, h;
        Letterbox want;
    };
    // The smaller of the two ratios sets the scale and the spare room is halved: 320x960 gives
    // min(0.5, 1) = 0.5, a height of 480 and a top bar of (960 - 480) / 2 = 240.
    const Case cases[] = {
        {640, 960, {0, 0, 640, 960, 1.0}},
        {1280, 960, {320, 0, 640, 960, 1.0}},   // bars left and right
        {640, 1200, {0, 120, 640, 960, 1.0}},   // bars top and bottom
        {1280, 1920, {0, 0, 1280, 1920, 2.0}},  // high density
        {320, 960, {0, 240, 320, 480, 0.5}},
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::fit(c.w, c.h, 640, 960);
        EXPECT_EQ(b.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(b.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(b.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_EQ(b.h, c.want.h) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(b.scale, c.want.scale) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsWindowPixelsToStageUnitsAndKnowsTheBars) {
    Letterbox b = Letterbox::fit(1280, 960, 640, 960);
    double x, y;
    b.toStage(320 + 100, 50, x, y);
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 50);
    // The stage covers columns 320 to 959: the left edge belongs to it, the right edge at 960 does
    // not.
    EXPECT_TRUE(b.inside(320, 0));
    EXPECT_FALSE(b.inside(319, 500));
    EXPECT_FALSE(b.inside(960, 500));
    b.toStage(10, 500, x, y);
    EXPECT_LT(x, 0) << "a point in the bar lies outside the stage";
    Letterbox none = Letterbox::fit(0, 0, 640, 960);
    EXPECT_EQ(none.w, 0);
}

}  // namespace
}  // namespace rt
