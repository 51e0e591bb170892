/*
 * Counts how often a text field asks for a new image, and checks its wrapping and alignment. The
 * text is never handed a rasterizer, yet its work shows up in the host's stub, so a HeadlessHost
 * has to exist first in each test. The stub's fixed character width makes the measures exact.
 */
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/StubTextRasterizer.h"
#include "runtime/display/Text.h"

namespace rt {
namespace {

TEST(Text, RasterisedOnlyWhenTextStyleOrScaleChange) {
    HeadlessHost host;
    StubTextRasterizer& port = host.text();
    Text money("0", TextStyle{}, 200, 30, "money");
    money.rendered();
    EXPECT_EQ(port.calls(), 1);

    // The money display sets its text every frame: unchanged text costs nothing.
    for (int i = 0; i < 10; ++i) {
        money.setText("0");
        // This is the colour a default style already has; any other value would cost a second
        // call.
        money.setColor(0x000000);
        money.setFieldSize(300, 40);  // not wrapping: the block stays as it is
        money.rendered();
    }
    EXPECT_EQ(port.calls(), 1);

    // The changes pile up on one field, in this order. Each must cost exactly one call: the first
    // rendered() makes a new image and the second reuses it.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"text", [&] { money.setText("1,000"); }},
        {"colour", [&] { money.setColor(0xFFFFFF); }},
        {"size", [&] { money.setSize(30); }},
        {"font", [&] { money.setFont("bold"); }},
        {"align", [&] { money.setAlign(TextAlign::Right); }},
        {"outline",
         [&] {
             // Starts from the current style, so that the outline is the only difference.
             TextStyle outlined = money.style();
             outlined.outlineWidth = 2;
             money.setStyle(outlined);
         }},
        {"scale", [&] { host.app().setTextScale(2); }},
    };
    int expected = 1;
    for (const auto& c : changes) {
        c.apply();
        money.rendered();
        money.rendered();
        EXPECT_EQ(port.calls(), ++expected) << c.what;
    }
    EXPECT_EQ(port.lastText(), "1,000");
    EXPECT_EQ(money.rendered().image->scale(), 2);
}

TEST(Text, AWrappingFieldLaysOutAgainWhenItsWidthChanges) {
    HeadlessHost host;
    TextStyle style;
    style.multiline = style.wrap = true;
    style.size = 20;  // the stub sets 10 units a character
    Text t("abcdefghij", style, 50, 100);
    // Ten characters need 100 units, so a 50-unit field breaks them into lines of five; at 100
    // they fit on one line.
    EXPECT_DOUBLE_EQ(t.textWidth(), 50);
    t.setFieldSize(100, 100);
    EXPECT_DOUBLE_EQ(t.textWidth(), 100);
    EXPECT_EQ(host.text().calls(), 2);
}

TEST(Text, AlignmentPlacesTheBlockInTheField) {
    HeadlessHost host;
    TextStyle style;
    style.size = 20;
    // That leaves 60 units free: none, half or all of it goes to the left of the block.
    Text t("abcd", style, 100, 30);  // 40 units wide
    EXPECT_DOUBLE_EQ(t.textOrigin().x, 0);
    t.setAlign(TextAlign::Center);
    EXPECT_DOUBLE_EQ(t.textOrigin().x, 30);
    t.setAlign(TextAlign::Right);
    EXPECT_DOUBLE_EQ(t.textOrigin().x, 60);
}

}  // namespace
}  // namespace rt
