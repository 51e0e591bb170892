/*
 * Checks which areas of the target must be repainted from one frame to the next. A tree of boxes
 * becomes a list of draw items, which the tracker compares with those of its previous update.
 * Tests therefore draw one frame as the baseline, change the tree, draw again and look for
 * rectangles that must or must not be covered. The last test also passes a callback that tells
 * which items hide what lies under them.
 */
#include <gtest/gtest.h>

#include "runtime/display/DamageTracker.h"
#include "runtime/display/Rect.h"

namespace rt {
namespace {

constexpr int kW = 200, kH = 300;

// Pixels shared by two areas count twice, so the sum is the true area only for disjoint
// rectangles.
long long coveredArea(const std::vector<PixelRect>& areas) {
    long long a = 0;
    for (const auto& r : areas) a += r.area();
    return a;
}

// A single area must contain the whole rectangle; one split between two areas counts as not
// covered.
bool covers(const std::vector<PixelRect>& areas, const PixelRect& r) {
    for (const auto& a : areas)
        if (a.x <= r.x && a.y <= r.y && a.right() >= r.right() && a.bottom() >= r.bottom())
            return true;
    return false;
}

class DamageTrackerTest : public ::testing::Test {
  protected:
    Node root;
    DamageTracker tracker;
    std::shared_ptr<Rect> box(double x, double y, double w = 10, double h = 10) {
        auto r = root.addChild(std::make_shared<Rect>(w, h, 0xff0000));
        r->x = x;
        r->y = y;
        return r;
    }
    // Each call is a new frame and becomes the baseline of the next, so a test that needs the
    // result after a further call keeps a copy. The identity matrix makes the boxes' units target
    // pixels.
    const std::vector<PixelRect>& frame() {
        return tracker.update(collectDrawItems(root, Matrix{}, kW, kH), kW, kH);
    }
};

TEST_F(DamageTrackerTest, TheFirstFrameIsWholeAndAStillOneIsEmpty) {
    box(10, 10);
    EXPECT_EQ(frame(), (std::vector<PixelRect>{{0, 0, kW, kH}}));
    EXPECT_TRUE(frame().empty());
    tracker.invalidate();
    EXPECT_EQ(frame().size(), 1u);
    EXPECT_TRUE(frame().empty());
}

TEST_F(DamageTrackerTest, EachKindOfChangeDamagesWhereTheItemWasAndIs) {
    struct Case {
        const char* what;
        std::function<void(Rect&)> change;
        PixelRect before, after;  // must both be repainted
    };
    const Case cases[] = {
        {"move", [](Rect& r) { r.x = 50; }, {10, 10, 10, 10}, {50, 10, 10, 10}},
        {"alpha", [](Rect& r) { r.alpha = 0.5; }, {10, 10, 10, 10}, {10, 10, 10, 10}},
        {"tint", [](Rect& r) { r.tint.g = 0.5; }, {10, 10, 10, 10}, {10, 10, 10, 10}},
        {"hide", [](Rect& r) { r.visible = false; }, {10, 10, 10, 10}, {10, 10, 10, 10}},
        {"colour", [](Rect& r) { r.color = 0x00ff00; }, {10, 10, 10, 10}, {10, 10, 10, 10}},
        {"scale", [](Rect& r) { r.scaleX = 3; }, {10, 10, 10, 10}, {10, 10, 30, 10}},
        {"removed", [](Rect& r) { r.removeFromParent(); }, {10, 10, 10, 10}, {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.removeChildren();
        auto r = box(10, 10);
        box(150, 250);  // stays as it is
        // Together with the frame below, this clears the previous case out of the baseline.
        // Without that frame the whole target would be damaged and the check on the still box
        // would fail.
        tracker.invalidate();
        frame();
        c.change(*r);
        const auto damage = frame();
        EXPECT_TRUE(covers(damage, c.before));
        EXPECT_TRUE(covers(damage, c.after));
        EXPECT_FALSE(covers(damage, {150, 250, 10, 10}));
    }
}

TEST_F(DamageTrackerTest, ADrawingOrderChangeRepaintsTheItemThatMoved) {
    auto a = box(10, 10);
    box(15, 15);
    box(100, 100);
    frame();
    // The box goes from first to last in drawing order without changing place. The third box keeps
    // its order relative to the second, so it is not repainted.
    a->bringToFront();
    const auto damage = frame();
    EXPECT_TRUE(covers(damage, {10, 10, 10, 10}));
    EXPECT_FALSE(covers(damage, {100, 100, 10, 10}));
}

TEST_F(DamageTrackerTest, ManyChangesMergeIntoFewDisjointAreas) {
    std::vector<std::shared_ptr<Rect>> boxes;
    // Columns lie 25 pixels apart and rows 7, so k = 9 lands at (25, 63) and no two boxes touch.
    for (int k = 0; k < 40; ++k) boxes.push_back(box(5 * (k % 8) * 5, 7 * k, 4, 4));
    frame();
    for (auto& b : boxes) b->y += 1;
    const auto damage = frame();
    ASSERT_LE(int(damage.size()), DamageTracker::kMaxRects);
    for (std::size_t i = 0; i < damage.size(); ++i)
        for (std::size_t j = i + 1; j < damage.size(); ++j)
            EXPECT_FALSE(damage[i].overlaps(damage[j]));
    // Each box moved down by one, so its old and new places together are 4 × 5 pixels, starting
    // one above its present y.
    for (auto& b : boxes) EXPECT_TRUE(covers(damage, {int(b->x), int(b->y) - 1, 4, 5}));
    // Most of the target at once is the whole target.
    boxes.front()->setRectSize(kW, kH * 0.7);
    // The first box now measures 200 × 210, or 42,000 of the target's 60,000 pixels, enough for
    // one whole repaint.
    EXPECT_EQ(frame(), (std::vector<PixelRect>{{0, 0, kW, kH}}));
    EXPECT_LT(coveredArea(damage), kW * kH);
}

TEST_F(DamageTrackerTest, AreasAddedFromOutsideTheTreeAreRepaintedOnce) {
    box(10, 10);
    frame();
    tracker.add({100, 100, 20, 20});
    tracker.add({-5, 290, 20, 50});  // clipped to the target
    const auto damage = frame();
    EXPECT_TRUE(covers(damage, {100, 100, 20, 20}));
    // The added area runs from -5 to 15 across and from 290 to 340 down, which leaves 15 × 10
    // pixels on the target.
    EXPECT_TRUE(covers(damage, {0, 290, 15, 10}));
    EXPECT_TRUE(frame().empty());
}

TEST_F(DamageTrackerTest, AChangeHiddenUnderAnUnchangedOpaqueItemDamagesNothing) {
    // Here a box drawn at full alpha hides what lies inside it, a pixel in from its edges.
    const DamageTracker::Hides hides = [](const DrawItem& item, const PixelRect& a) {
        // The area must lie at least two pixels inside the item's bounds on every side, and a
        // faded item hides nothing.
        const PixelRect& b = item.bounds;
        return item.op == DrawItem::Op::Fill && item.alpha == 1 && b.x + 2 <= a.x &&
               b.y + 2 <= a.y && b.right() - 2 >= a.right() && b.bottom() - 2 >= a.bottom();
    };
    struct Case {
        const char* what;
        std::function<void(Rect& mover, Rect& cover, Rect& label)> change;
        bool damaged;
    };
    // The cover spans 50 to 150 both ways. A mover going from 70 to 77 stays well inside it, but
    // at 140 its right edge reaches 150 and the margin is gone. The label is drawn above the
    // cover, so its changes show, and a cover that itself changes no longer hides the move.
    const Case cases[] = {
        {"moved under the cover", [](Rect& m, Rect&, Rect&) { m.x += 7; }, false},
        {"and the label above it changed",
         [](Rect& m, Rect&, Rect& l) { m.x += 7, l.color = 0x00ff00; }, true},
        {"and the label above it went",
         [](Rect& m, Rect&, Rect& l) { m.x += 7, l.removeFromParent(); }, true},
        {"and the cover faded", [](Rect& m, Rect& c, Rect&) { m.x += 7, c.alpha = 0.5; }, true},
        {"and the cover moved", [](Rect& m, Rect& c, Rect&) { m.x += 7, c.x += 1; }, true},
        {"out from under it", [](Rect& m, Rect&, Rect&) { m.x = 140; }, true},
        {"brought above the cover", [](Rect& m, Rect&, Rect&) { m.bringToFront(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.removeChildren();
        auto mover = box(70, 70);
        auto cover = box(50, 50, 100, 100);
        auto label = box(120, 120, 20, 10);
        tracker.invalidate();
        // Draws the baseline with the callback, which the fixture's own frame helper does not
        // pass.
        tracker.update(collectDrawItems(root, Matrix{}, kW, kH), kW, kH, hides);
        c.change(*mover, *cover, *label);
        const auto damage = tracker.update(collectDrawItems(root, Matrix{}, kW, kH), kW, kH, hides);
        EXPECT_EQ(!damage.empty(), c.damaged);
    }
    // Pixels changed from outside the tree are repainted even under the cover.
    tracker.add({80, 80, 5, 5});
    EXPECT_TRUE(covers(tracker.update(collectDrawItems(root, Matrix{}, kW, kH), kW, kH, hides),
                       {80, 80, 5, 5}));
}

}  // namespace
}  // namespace rt
