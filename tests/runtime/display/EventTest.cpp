/*
 * Checks which node a stage point lands on, how a pointer event travels from that node up to the
 * stage, and what a listener list does when handlers change it in mid-call. A HeadlessHost
 * supplies the stage and root and takes presses, moves, releases and zooms as plain calls. The
 * bubbling tests share a fixture that rebuilds one mirrored panel, button and face tree before
 * each test and logs calls as strings, so both the order and the nodes involved can be compared at
 * once. The final test uses a bare handler list with no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

// A miss reads as "-" and not as an empty string, because the stage's own name is empty and the
// two must stay apart.
std::string targetAt(Stage& stage, double x, double y) {
    auto hit = stage.hitTarget({x, y});
    return hit ? hit->name() : "-";
}

// A 100 x 100 square at (100, 100) inside a group mirrored around x = 300 and one scaled
// by 2 at (400, 400): the stage areas they cover are worked out by hand.
TEST(HitTest, FindsTargetsThroughMirroredAndScaledNodes) {
    HeadlessHost host;
    auto mirrored = host.root().addChild(std::make_shared<Node>("mirrored"));
    mirrored->x = 300;
    mirrored->scaleX = -1;
    mirrored->addChild(std::make_shared<Rect>(100, 100, 0, 1, "m"))->y = 100;  // x 200..300
    auto scaled = host.root().addChild(std::make_shared<Node>("scaled"));
    scaled->x = 400;
    scaled->y = 400;
    scaled->scaleX = scaled->scaleY = 2;
    auto s = scaled->addChild(std::make_shared<Rect>(50, 50, 0, 1, "s"));  // 400..500
    s->scaleY = -1;  // flipped upwards: y 300..400

    // The points sit just inside and just outside each area. (201, 199) maps to (99, 99) in the
    // 100-unit square "m"; (499, 301) maps to (49.5, 49.5) in the 50-unit square "s". (310, 150)
    // and (450, 450) would hit only if the mirroring or the upward flip were ignored.
    struct Case {
        double x, y;
        const char* target;
    } cases[] = {{250, 150, "m"}, {201, 199, "m"}, {310, 150, "-"}, {150, 150, "-"},
                 {450, 350, "s"}, {450, 450, "-"}, {499, 301, "s"}, {600, 350, "-"}};
    for (const auto& c : cases)
        EXPECT_EQ(targetAt(host.stage(), c.x, c.y), c.target) << c.x << "," << c.y;
}

TEST(HitTest, TopMostVisibleMouseEnabledNodeWins) {
    HeadlessHost host;
    // Both rectangles cover the same area, so only their order and flags can decide the target.
    auto below = host.root().addChild(std::make_shared<Rect>(100, 100, 0, 1, "below"));
    auto above = host.root().addChild(std::make_shared<Rect>(100, 100, 0, 1, "above"));
    EXPECT_EQ(targetAt(host.stage(), 50, 50), "above");
    above->visible = false;
    EXPECT_EQ(targetAt(host.stage(), 50, 50), "below");
    above->visible = true;
    above->mouseEnabled = false;  // lets presses through to what lies below
    EXPECT_EQ(targetAt(host.stage(), 50, 50), "below");
    above->mouseEnabled = true;
    above->alpha = 0;  // transparent still takes presses (an input area)
    EXPECT_EQ(targetAt(host.stage(), 50, 50), "above");

    // Added last, so it lies over both rectangles. The group has no area of its own and is hit
    // through its child.
    auto button = host.root().addChild(std::make_shared<Node>("button"));
    button->addChild(std::make_shared<Rect>(100, 100, 0, 1, "face"));
    EXPECT_EQ(targetAt(host.stage(), 50, 50), "face");
    // The child's area still counts, but the hit is now reported as the group itself.
    button->mouseChildren = false;
    EXPECT_EQ(targetAt(host.stage(), 50, 50), "button");
    button->scaleX = 0;  // collapsed: covers nothing
    // The press falls to "above", which is enabled again and still has alpha 0.
    EXPECT_EQ(targetAt(host.stage(), 50, 50), "above");
}

// On the stage the face spans x = 100 + 50 - 2 * (0..10), that is 130..150, and y 0..10. The node
// handles are extra owners besides the tree, so a test that wants a node gone must drop them as
// well.
struct BubbleFixture : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<Node> panel, button;
    std::shared_ptr<Rect> face;
    std::vector<std::string> log;

    void SetUp() override {
        panel = host.root().addChild(std::make_shared<Node>("panel"));
        panel->x = 100;
        button = panel->addChild(std::make_shared<Node>("button"));
        button->x = 50;
        button->scaleX = -2;
        face = button->addChild(std::make_shared<Rect>(10, 10, 0, 1, "face"));
    }
    // Logs "tag@current:target", where current is the node whose listener runs and target the node
    // that was hit; only the first changes as the event bubbles.
    void listen(Node& n, EventType type, const std::string& tag, int priority = 0) {
        n.addEventListener(
            type,
            [this, tag](PointerEvent& e) {
                log.push_back(tag + "@" + e.currentTarget->name() + ":" + e.target->name());
            },
            priority);
    }
};

TEST_F(BubbleFixture, PressBubblesFromTargetToStageInPriorityOrder) {
    listen(host.stage(), EventType::Press, "s");
    listen(*panel, EventType::Press, "p");
    listen(*face, EventType::Press, "low", -1);
    listen(*face, EventType::Press, "first");
    listen(*face, EventType::Press, "second");
    listen(*face, EventType::Press, "high", 5);
    // A listener for another event type; its tag must stay out of the log.
    listen(*face, EventType::Release, "r");
    host.press(140, 5);  // face covers stage x 130..150 (mirrored, doubled)
    // Priority orders listeners within one node only: "p" has priority 0 but runs after "low" at
    // -1, because the face finishes before the panel starts. Equal priorities keep the order in
    // which they were added.
    EXPECT_EQ(log,
              (std::vector<std::string>{"high@face:face", "first@face:face", "second@face:face",
                                        "low@face:face", "p@panel:face", "s@:face"}));
}

TEST_F(BubbleFixture, LocalPointIsInTheListeningNodesSpace) {
    Point onFace, onPanel;
    face->addEventListener(EventType::Press, [&](PointerEvent& e) {
        onFace = {e.localX, e.localY};
    });
    panel->addEventListener(EventType::Press, [&](PointerEvent& e) {
        onPanel = {e.localX, e.localY};
    });
    host.press(140, 5);
    EXPECT_DOUBLE_EQ(onFace.x, 5);  // (150 - 140) / 2: mirrored and doubled
    EXPECT_DOUBLE_EQ(onFace.y, 5);
    // The panel is only shifted by 100, so 140 becomes 40. One event gives each listening node its
    // own local point, which is why both handlers copy the values out while they run.
    EXPECT_DOUBLE_EQ(onPanel.x, 40);
}

TEST_F(BubbleFixture, StopPropagationAndRemovalDuringDispatch) {
    // Declared ahead of the first listener, which captures it by reference; the id is filled in
    // below, before any press can read it.
    ListenerId second = 0;
    face->addEventListener(EventType::Press, [&](PointerEvent&) {
        log.push_back("first");
        face->removeEventListener(second);  // removed before its turn: not called
    });
    second = face->addEventListener(EventType::Press, [&](PointerEvent&) { log.push_back("x"); });
    face->addEventListener(EventType::Press, [&](PointerEvent& e) {
        log.push_back("third");
        e.stopPropagation();  // the rest of this node's listeners still run
    });
    face->addEventListener(EventType::Press, [&](PointerEvent&) { log.push_back("fourth"); });
    // Stays silent in both halves: stopPropagation holds the event at the face the first time,
    // stopImmediatePropagation the second.
    listen(*panel, EventType::Press, "p");
    host.press(140, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "fourth"}));

    log.clear();
    face->removeEventListeners();
    face->addEventListener(EventType::Press, [&](PointerEvent& e) {
        log.push_back("only");
        e.stopImmediatePropagation();
    });
    face->addEventListener(EventType::Press, [&](PointerEvent&) { log.push_back("never"); });
    host.press(140, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"only"}));
}

TEST_F(BubbleFixture, AListenerMayDropTheWholeScreenWhileTheEventBubbles) {
    // Taking the panel off its parent and clearing the three handles lets go of the tree's and the
    // fixture's references. The stage listener still reads the target's name afterwards, so the
    // dispatch has to keep the target alive until it ends.
    face->addEventListener(EventType::Press, [this](PointerEvent&) {
        panel->removeFromParent();
        panel.reset();
        button.reset();
        face.reset();
    });
    listen(host.stage(), EventType::Press, "s");
    host.press(140, 5);  // the path was fixed before: the stage still hears it
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(host.root().numChildren(), 0);
}

TEST_F(BubbleFixture, MissingEverythingTargetsTheStage) {
    listen(host.stage(), EventType::Release, "s");
    // No node lies at this point. A hit test there gives nothing, but the event still needs a
    // target and falls back to the stage, whose empty name leaves "s@:".
    host.release(600, 900);
    EXPECT_EQ(log, (std::vector<std::string>{"s@:"}));
}

TEST_F(BubbleFixture, LeaveGoesToEachNodeThePointerMovedOff) {
    auto other = host.root().addChild(std::make_shared<Rect>(10, 10, 0, 1, "other"));
    other->x = 300;
    listen(*face, EventType::Leave, "l");
    listen(*panel, EventType::Leave, "l");
    listen(*other, EventType::Leave, "l");
    host.press(140, 5);
    host.move(142, 5);  // still on the face
    EXPECT_TRUE(log.empty());
    host.move(305, 5);
    // Each node left is its own target, innermost first. If Leave bubbled from the face, the
    // second entry would read "l@panel:face".
    EXPECT_EQ(log, (std::vector<std::string>{"l@face:face", "l@panel:panel"}));
    log.clear();
    host.pointerLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"l@other:other"}));
}

TEST_F(BubbleFixture, ZoomCarriesItsScaleAndBubbles) {
    double scale = 0;
    std::string target;
    host.stage().addEventListener(EventType::Zoom, [&](PointerEvent& e) {
        scale = e.scaleX;
        target = e.target->name();
    });
    // The listener sits on the stage, so seeing "face" as the target shows both the hit test at
    // (140, 5) and the bubbling.
    host.zoom(1.25, 140, 5);
    EXPECT_DOUBLE_EQ(scale, 1.25);
    EXPECT_EQ(target, "face");
}

// What a handler holds may unsubscribe in its destructor (a scene that removes its own
// listeners when the last one holding it goes); it must find the list in order, however
// the handler goes.
TEST(HandlerList, WhatAHandlerHoldsMayRemoveHandlersFromItsDestructor) {
    // Its destructor calls back into the list that is just letting go of the handler, so the list
    // must outlive it and be usable at that moment.
    struct Unsubscribe {
        HandlerList<>& list;
        ListenerId id;
        ~Unsubscribe() { list.remove(id); }
    };
    struct Case {
        const char* how;
        bool removesItself;  // the holder removes itself when called
        std::function<void(HandlerList<>&, ListenerId holder)> drop;
        // In "removed by itself" the first call still runs 0, 1 and 2, since the running holder is
        // let go only after them; that then removes 2, and the second call adds "01".
        const char* ran;  // the plain handlers that ran, by the drop and by a call after it
    } cases[] = {
        {"removed", false, [](HandlerList<>& l, ListenerId id) { l.remove(id); }, "01"},
        {"removed by itself", true, [](HandlerList<>& l, ListenerId) { l.call(); }, "01201"},
        {"cleared", false, [](HandlerList<>& l, ListenerId) { l.clear(); }, ""},
        {"cleared while called", false,
         [](HandlerList<>& l, ListenerId) {
             // Priority 99 runs ahead of the holder at 10 and the plain handlers at 0, so the list
             // is emptied before any of them has its turn.
             l.add([&l] { l.clear(); }, 99);
             l.call();
         },
         ""},
    };
    for (const auto& c : cases) {
        HandlerList<> list;
        std::string ran;
        std::vector<ListenerId> plain;
        for (char tag : {'0', '1', '2'}) {
            // Each holds memory of its own, so a handler moved from a freed one shows.
            plain.push_back(list.add(
                [&ran, held = std::make_shared<std::string>(40, tag)] { ran += (*held)[0]; }));
        }
        ListenerId holder = 0;
        // Shared, so that copies of the handler made on the way into the list do not each run the
        // destructor; it runs once, when the last copy goes.
        std::shared_ptr<Unsubscribe> unsubscribe(new Unsubscribe{list, plain[2]});
        // The holder's id is captured by reference because it is known only once add returns.
        // Moving the pointer in leaves the handler as its sole owner.
        holder = list.add(
            [&list, &holder, self = c.removesItself, u = std::move(unsubscribe)] {
                if (self) list.remove(holder);
            },
            10);
        c.drop(list, holder);
        list.call();
        EXPECT_EQ(ran, c.ran) << c.how;
        // Dropping the holder takes plain[2] with it and leaves two handlers; an empty expected
        // string marks the cases where the list was cleared.
        EXPECT_EQ(list.count(), *c.ran ? 2u : 0u) << c.how;
    }
}

}  // namespace
}  // namespace rt
