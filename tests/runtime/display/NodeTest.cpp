/*
 * Checks the display tree on its own, with no host or stage: child order and reparenting, typed
 * lookup by dotted path, points and sizes under mirrored or scaled nodes, and pictures that share
 * one image. Order is compared as the string of the children's names, back to front.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Rect.h"

namespace rt {
namespace {

std::string names(const Node& n) {
    std::string s;
    for (const auto& c : n.children()) s += c->name();
    return s;
}

std::shared_ptr<Node> node(const char* name) {
    return std::make_shared<Node>(name);
}

TEST(Tree, ChildOrderIsDrawingOrder) {
    auto root = node("root");
    auto a = root->addChild(node("a"));
    auto b = root->addChild(node("b"));
    root->addChildAt(node("c"), 0);
    EXPECT_EQ(names(*root), "cab");
    root->setChildIndex(*b, 0);
    EXPECT_EQ(names(*root), "bca");
    root->bringToFront(*b);
    EXPECT_EQ(names(*root), "cab");
    root->addChild(a);  // adding a child again moves it to the top
    EXPECT_EQ(names(*root), "cba");
    // With three children, 5 lies past the end even for an insertion, and 3 is one too many for a
    // child that is already there.
    EXPECT_THROW(root->addChildAt(node("d"), 5), std::out_of_range);
    EXPECT_THROW(root->setChildIndex(*b, 3), std::out_of_range);

    auto other = node("other");
    other->addChild(a);  // moves it from its old parent
    EXPECT_EQ(names(*root), "cb");
    EXPECT_EQ(a->parent(), other.get());
    // The node "other" already holds a, so this would make it its own ancestor.
    EXPECT_THROW(a->addChild(other), std::invalid_argument);  // a cycle
    // Asking the wrong parent gives null and changes nothing; the real parent hands the child's
    // shared pointer back.
    EXPECT_EQ(root->removeChild(*a), nullptr);
    EXPECT_EQ(other->removeChild(*a), a);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Tree, TypedLookupByNameAndPath) {
    auto root = node("scene");
    auto gauge = root->addChild(node("growth_gauge"));
    auto in = gauge->addChild(std::make_shared<Clip>(3, "_in"));
    gauge->addChild(std::make_shared<Rect>(1, 1, 0, 1, "bar"));

    EXPECT_EQ(root->find<Clip>("growth_gauge._in"), in);
    EXPECT_EQ(gauge->child<Clip>("_in"), in);
    EXPECT_EQ(root->find<Clip>("growth_gauge.bar"), nullptr);  // there, but not a clip
    EXPECT_EQ(root->find("growth_gauge.nothing"), nullptr);
    EXPECT_EQ(root->child("_in"), nullptr);  // not a direct child
    EXPECT_EQ(in->path(), "scene.growth_gauge._in");

    // Where find gives null, require throws. The message names the first missing part and the node
    // searched for it, so "tip" is never reached.
    try {
        root->require("growth_gauge.needle.tip");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no 'needle' in 'growth_gauge'"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(root->require<Clip>("growth_gauge.bar"), std::runtime_error);
}

TEST(Geometry, PointsConvertBetweenNodesThroughMirrorsAndScales) {
    auto root = node("root");
    auto a = root->addChild(node("a"));
    a->x = 100;
    a->y = 50;
    a->scaleX = -2;
    auto b = root->addChild(node("b"));
    b->x = 10;
    b->scaleY = 0.5;
    // x = 100 - 2 * 10 = 80 and y = 50 + 10 = 60.
    const Point g = a->localToGlobal({10, 10});
    EXPECT_EQ(g, (Point{80, 60}));
    EXPECT_EQ(a->globalToLocal(g), (Point{10, 10}));
    // Goes through the root: (80, 60) becomes ((80 - 10) / 1, 60 / 0.5) = (70, 120) in b.
    EXPECT_EQ(a->convertTo({10, 10}, *b), (Point{70, 120}));
}

TEST(Geometry, SizeComesFromContentIncludingMirroredChildren) {
    auto group = node("group");
    auto r = group->addChild(std::make_shared<Rect>(40, 20, 0, 1, "r"));
    auto m = group->addChild(std::make_shared<Rect>(40, 20, 0, 1, "m"));
    m->scaleX = -1;  // spans -40..0
    EXPECT_DOUBLE_EQ(group->width(), 80);
    EXPECT_DOUBLE_EQ(group->height(), 20);
    group->scaleX = 0.5;
    EXPECT_DOUBLE_EQ(group->width(), 40);
    m->visible = false;  // hidden children do not count
    EXPECT_DOUBLE_EQ(group->width(), 20);
    // Setting a width changes the scale, measured against the unscaled visible content: 60 / 40 =
    // 1.5, as the hidden child is left out.
    group->setWidth(60);
    EXPECT_DOUBLE_EQ(group->scaleX, 1.5);
    EXPECT_DOUBLE_EQ(node("empty")->width(), 0);
}

TEST(Picture, CopiesAreViewsOfTheSameImage) {
    auto image = std::make_shared<const Image>(200, 100, std::vector<std::uint8_t>(200 * 100 * 4),
                                               2, "rock");
    Picture p(image, "rock");
    EXPECT_DOUBLE_EQ(p.width(), 100);  // 2x pixels
    auto whole = p.copy();
    auto cut = p.copy({10, 10, 200, 200});  // a canvas larger than the image
    EXPECT_EQ(whole->image(), image);
    EXPECT_EQ(cut->image(), image);
    // The cut keeps the size it was asked for and is not clipped to the image's 100 units.
    EXPECT_DOUBLE_EQ(cut->width(), 200);
    EXPECT_EQ(cut->source(), (Box{10, 10, 200, 200}));
    // A 2 x 2 image needs 16 bytes at four per pixel; a buffer of the wrong length is refused on
    // construction.
    EXPECT_THROW(Image(2, 2, std::vector<std::uint8_t>(3)), std::invalid_argument);
}

}  // namespace
}  // namespace rt
