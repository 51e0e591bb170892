// The save object inside a running application: the lifecycle marks around the game's own
// handlers, and the reset dialog from the first notice to the restart request.
#include <climits>

#include "SaveFixture.h"
#include "runtime/app/Application.h"
#include "runtime/app/ManualClock.h"
#include "runtime/display/Node.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"
#include "save/MfoAlertDialog.h"

using ravu::MyFileObject;
using ravu::Record;

// Runs the save object with a live application, so that lifecycle notices, the popup layer and
// pointer input are real, while the copies on disk and the planned faults still come from
// SaveFixture.
class MyFileObjectApp : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        app = std::make_unique<rt::Application>(std::make_shared<rt::ManualClock>());
    }
    void TearDown() override {
        SaveFixture::TearDown();
        app.reset();
    }

    // Both copies unreadable: the load fails and the dialog goes up.
    std::shared_ptr<MyFileObject> openBroken() {
        // The master marks the layout as present. Without it the load would take the first-start
        // path instead of failing. The empty secondary counts as not found, so neither copy can
        // mend the other.
        putMaster();
        tmp.write("ravu_prim", {0xFF});
        putStore("ravu_seco", Record{});
        return open();
    }
    rt::Node& popups() { return app->layer(rt::StageLayer::popup); }
    std::shared_ptr<rt::Node> dialogNode() { return popups().child("MFO_ALERT_DIALOG"); }
    // Taps the node in the middle of its bounds, measured in stage coordinates: a box at x 100
    // with width 200 is hit at x 200. The ASSERT leaves just this helper, so after a node without
    // bounds the calling test goes on.
    void pressAtCentreOf(const std::string& path) {
        auto node = popups().require(path);
        auto box = node->bounds(&app->stage());
        ASSERT_TRUE(box);
        app->dispatchPointer(rt::EventType::Press, box->x + box->w / 2, box->y + box->h / 2);
        app->dispatchPointer(rt::EventType::Release, box->x + box->w / 2, box->y + box->h / 2);
    }

    std::unique_ptr<rt::Application> app;
};

TEST_F(MyFileObjectApp, DeactivationMarksComeBeforeAndAfterTheGamesOwnHandlers) {
    auto so = open();
    // -1 is none of the states 0, 1 and 2, so a handler that did not run fails the checks.
    int seenAtDeactivation = -1, seenAtActivation = -1;
    bool storedInBackground = false;
    app->addDeactivateListener(
        [&] {
            // The mark is already 1 here, which sends this flush to the secondary store. It turns
            // 2 once the handlers are through.
            seenAtDeactivation = so->activationFlg;
            so->data.set("lastAppData", 1766440000);
            storedInBackground = so->flush();
        },
        0);
    app->addActivateListener([&] { seenAtActivation = so->activationFlg; }, 0);

    app->notifyDeactivate();
    EXPECT_EQ(seenAtDeactivation, 1);
    EXPECT_TRUE(storedInBackground);
    EXPECT_EQ(seco().intOf("lastAppData"), 1766440000);
    EXPECT_EQ(so->activationFlg, 2);

    app->notifyActivate();
    EXPECT_EQ(seenAtActivation, 0);
    // No flush was tried while the mark was 2, so nothing is pinned to the secondary and this one
    // goes to the primary again.
    EXPECT_TRUE(so->flush());
    EXPECT_EQ(prim().intOf("lastAppData"), 1766440000);

    app->notifyExit();
    EXPECT_EQ(so->exitFlg, 1);

    // A closed object hears nothing more.
    MyFileObject::close("ravu");
    // The mark has been 0 since the activation. An object still listening would end at 2.
    app->notifyDeactivate();
    EXPECT_EQ(so->activationFlg, 0);
}

TEST_F(MyFileObjectApp, TheApplicationsStoragePortsAreTheDefault) {
    // With the explicit storage cleared, getLocal falls back to the application's ports, here
    // filled with the same folder and stores.
    MyFileObject::useStorage(nullptr, nullptr);
    app->ports().files = folder;
    app->ports().stores = stores;
    auto so = open();
    EXPECT_EQ(so->FILE_STATUS, MyFileObject::READ_INITIALIZE);
    EXPECT_TRUE(tmp.exists("ravu_master"));
}

TEST_F(MyFileObjectApp, TheResetDialogTakesTwoTapsAndLeavesAFreshStoreForTheNextStart) {
    auto so = openBroken();
    // The reset flag follows the dialog: 1 on the first page, 2 on the second, 3 once the store is
    // laid out afresh and the restart notice shows.
    ASSERT_EQ(MyFileObject::ALERT_FLG, 1);
    ASSERT_EQ(MyFileObject::RESET_DIALOG_FLG, 1);
    auto view = dialogNode();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parent(), &popups());
    EXPECT_TRUE(view->require("dialog")->visible);
    EXPECT_TRUE(view->require("dialog.page1")->visible);
    EXPECT_FALSE(view->require("dialog.page2")->visible);
    EXPECT_FALSE(view->require("restart_dialog")->visible);

    // Shown once per process, whatever asks again.
    so->viewAlertMessage();
    auto other = MyFileObject::getLocal("other");
    other->viewAlertMessage();
    EXPECT_EQ(popups().numChildren(), 1);

    // Both pages share this one button, so the same path is pressed twice and the effect depends
    // on the page showing.
    pressAtCentreOf("MFO_ALERT_DIALOG.dialog.init_btn");
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG, 2);
    EXPECT_FALSE(view->require("dialog.page1")->visible);
    EXPECT_TRUE(view->require("dialog.page2")->visible);
    EXPECT_EQ(tmp.read("ravu_prim"), Bytes{0xFF}) << "nothing is reset before the confirmation";

    pressAtCentreOf("MFO_ALERT_DIALOG.dialog.init_btn");
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG, 3);
    EXPECT_FALSE(view->require("dialog")->visible);
    EXPECT_TRUE(view->require("restart_dialog")->visible);
    // The reset writes both copies anew at counter 1, although flush stays refused for this
    // object.
    EXPECT_EQ(prim().intOf("savelastIterator"), 1);
    EXPECT_EQ(seco().intOf("savelastIterator"), 1);
    EXPECT_TRUE(tmp.exists("other_master"));
    EXPECT_FALSE(tmp.exists("ravu_errorlog"));
    // This run still stores nothing, and further taps do nothing.
    EXPECT_FALSE(so->flush());
    pressAtCentreOf("MFO_ALERT_DIALOG.dialog.init_btn");
    EXPECT_EQ(MyFileObject::RESET_DIALOG_FLG, 3);

    auto next = restart();
    EXPECT_EQ(next->FILE_STATUS, MyFileObject::READ_SUCCESS);
    EXPECT_EQ(next->DENY_FLG, 0);
    EXPECT_EQ(next->data.intOf("savelastIterator"), 1);
    EXPECT_FALSE(next->data.has("growLv"));
    EXPECT_TRUE(next->flush());
    EXPECT_FALSE(dialogNode());
}

// What a press at the centre of the screen reaches: the dialog, the overlay or the scene.
TEST_F(MyFileObjectApp, TheDialogLiesOverEverySceneAndUnderEveryAdOverlayWhicheverCameFirst) {
    auto sheet = [](const char* name) {
        return std::make_shared<rt::Rect>(640, 960, 0x808080, 1, name);
    };
    // Climbs from the node hit to the ancestor whose grandparent is the stage, the child placed
    // directly on a layer. A hit on a part deep in the dialog thus gives MFO_ALERT_DIALOG.
    auto topAtCentre = [&] {
        auto hit = app->stage().hitTarget({320, 480});
        for (const rt::Node* n = hit.get(); n; n = n->parent())
            if (n->parent() && n->parent()->parent() == &app->stage()) return n->name();
        return std::string("nothing");
    };
    auto& scenes = app->root();
    auto& overlays = app->layer(rt::StageLayer::overlay);

    // An overlay first, the dialog later: the overlay stays on top.
    scenes.addChild(sheet("HomeScene"));
    auto wall = overlays.addChild(sheet("ad_zengamen"));
    openBroken();
    ASSERT_TRUE(dialogNode());
    EXPECT_EQ(topAtCentre(), "ad_zengamen");
    wall->visible = false;
    EXPECT_EQ(topAtCentre(), "MFO_ALERT_DIALOG");

    // Then a scene built after the dialog, and an overlay that opens after it.
    scenes.removeChildren();
    scenes.addChild(sheet("RavunScene"));
    app->stage().frameStep();
    EXPECT_EQ(topAtCentre(), "MFO_ALERT_DIALOG");
    overlays.addChild(sheet("InterAdMC"));
    EXPECT_EQ(topAtCentre(), "InterAdMC");
    overlays.removeChildren();
    EXPECT_EQ(topAtCentre(), "MFO_ALERT_DIALOG");
}

TEST_F(MyFileObjectApp, ADeviceOutOfStorageAtLoadPutsUpTheDialog) {
    // A secondary store that will not open counts as a device out of storage, though no fault is
    // planned for the folder itself.
    plan->add(rt::FaultOp::StoreOpen, "ravu_seco", rt::Fault::Eio);
    open();
    EXPECT_EQ(MyFileObject::LESS_MEMORY_FLG, 1);
    EXPECT_TRUE(dialogNode());
}
