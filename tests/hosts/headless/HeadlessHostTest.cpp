/*
 * Pins down what other tests rely on in HeadlessHost: simulated time, taps by node path, recorded
 * sound and the ports it installs. stepFrames() moves the clock, runs the timers and frame
 * listeners that fall due, and returns how many frames ran. A tap goes through the display tree as
 * a press and a release, so whatever covers the target matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/RecordingSoundPort.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

TEST(Stepping, FramesAdvanceTheClockAtTheNominalRateAndTimersRunOnTheirOwnTime) {
    HeadlessHost host;
    std::vector<std::int64_t> frameTimes;
    host.stage().addEnterFrameListener([&] { frameTimes.push_back(host.app().nowMs()); });
    std::int64_t timerSaw = -1;
    host.app().setTimeout(500, [&] { timerSaw = host.app().nowMs(); });

    EXPECT_EQ(host.stepFrames(3), 3);
    // At 24 frames a second a frame lasts 41.67 ms, and its time is rounded up to whole
    // milliseconds: 41.67, 83.33 and 125 become 42, 84 and 125. Adding a rounded 42 each time
    // would give 126 for the third frame and 2016 instead of 2000 after 48.
    EXPECT_EQ(frameTimes, (std::vector<std::int64_t>{42, 84, 125}));
    EXPECT_EQ(host.stepFrames(45), 45);
    EXPECT_EQ(host.app().nowMs(), 2000);  // no drift over many frames
    EXPECT_EQ(timerSaw, 500);
    EXPECT_EQ(host.app().wallMs(), 1'700'000'000'000 + 2000);
}

TEST(Stepping, AFramePauseMidStepStillLetsTheStepsTime) {
    HeadlessHost host;
    // The timer falls between the frames at 84 and 125, so the third frame never comes. The clock
    // still covers all ten steps, about 417 ms.
    host.app().setTimeout(100, [&] { host.app().setFrameRate(0); });
    EXPECT_EQ(host.stepFrames(10), 2);  // frames at 42 and 84, then paused
    EXPECT_GE(host.app().nowMs(), 400);

    const auto paused = host.app().nowMs();
    EXPECT_EQ(host.stepFrames(48), 0);
    EXPECT_EQ(host.app().nowMs(), paused + 2000);  // two seconds, however the steps round
}

// A screen with a start button inside a scene under the display root.
struct TapFixture : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<Node> scene, button;
    int presses = 0, releases = 0;

    void SetUp() override {
        scene = host.root().addChild(std::make_shared<Node>("HomeScene"));
        button = scene->addChild(std::make_shared<Node>("start_btn"));
        button->x = 200;
        button->y = 700;
        button->scaleX = -1;  // mirrored art: covers x 80..200
        button->addChild(std::make_shared<Rect>(120, 60, 0, 1, "face"));
        button->addEventListener(EventType::Press, [this](PointerEvent&) { ++presses; });
        button->addEventListener(EventType::Release, [this](PointerEvent&) { ++releases; });
    }
};

TEST_F(TapFixture, TapsTheNamedNodeAtItsCentre) {
    // The face is 120 by 60 and extends to the left of the button's origin: 200 - 60 = 140 and 700
    // + 30 = 730.
    EXPECT_EQ(host.centreOf("HomeScene.start_btn"), (Point{140, 730}));
    host.tap("HomeScene.start_btn");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(host.reachable("HomeScene.start_btn"));
}

TEST_F(TapFixture, ACoveredButtonIsNotTapped) {
    auto cover = host.root().addChild(std::make_shared<Rect>(640, 960, 0, 0.5, "loading"));
    int coverPresses = 0;
    cover->addEventListener(EventType::Press, [&](PointerEvent&) { ++coverPresses; });
    // tap() looks for a cover before it presses and throws without sending anything. tryTap() does
    // press and reports whether the target got it. That is why the cover counts one press after
    // both calls, not two.
    EXPECT_THROW(host.tap("HomeScene.start_btn"), std::runtime_error);
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(host.tryTap("HomeScene.start_btn"));
    EXPECT_EQ(coverPresses, 1);  // the cover took it
    EXPECT_EQ(presses, 0);

    cover->mouseEnabled = false;  // a cover that lets presses through
    EXPECT_TRUE(host.tryTap("HomeScene.start_btn"));
    EXPECT_EQ(presses, 1);
}

TEST_F(TapFixture, MissingOrHiddenNodesAreReportedByName) {
    // Gives a fixed text when nothing is thrown, so a tap that wrongly succeeds fails the search
    // for the node's name.
    auto message = [&](const char* path) {
        try {
            host.tap(path);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message("HomeScene.play_btn").find("play_btn"), std::string::npos);
    // The scene is hidden, not the button: a node counts as hidden when its parent is.
    scene->visible = false;
    EXPECT_NE(message("HomeScene.start_btn").find("hidden"), std::string::npos);
    EXPECT_EQ(presses, 0);
}

TEST(RecordedSound, KeepsEachPlaybackWithItsVolumeAndState) {
    HeadlessHost host;
    SoundPort& port = *host.ports().sound;
    auto music = port.play("bgm_field", 1500, 999, 0.5);
    auto click = port.play("se_click", 0, 1, 1);
    // Changing the volume leaves initialVolume() at 0.5, so a test can check both the start and a
    // later fade.
    music->setVolume(0.2);
    bool done = false;
    click->setOnComplete([&] { done = true; });

    RecordingSoundPort& rec = host.sound();
    ASSERT_EQ(rec.played().size(), 2u);
    EXPECT_EQ(rec.last("bgm_field")->startMs(), 1500);
    EXPECT_EQ(rec.last("bgm_field")->plays(), 999);
    EXPECT_DOUBLE_EQ(rec.last("bgm_field")->initialVolume(), 0.5);
    EXPECT_DOUBLE_EQ(rec.last("bgm_field")->volume(), 0.2);
    // finish() plays the part of a sound reaching its end and fires the completion callback. The
    // music is ended by stop() instead, and both must be over for playing() to be empty.
    rec.last("se_click")->finish();
    EXPECT_TRUE(done);
    music->stop();
    EXPECT_TRUE(rec.playing().empty());
    EXPECT_TRUE(rec.last("bgm_field")->stopped());
    EXPECT_EQ(rec.count("se_click"), 1);
}

TEST(RecordedSound, UnknownNamesGiveAnEndedPlayback) {
    // The list names the sounds this port knows. For another name the caller still gets a playback
    // object, already ended, and needs no null check.
    RecordingSoundPort port({"se_click"});
    EXPECT_FALSE(port.has("se_boom"));
    auto p = port.play("se_boom", 0, 1, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(port.play("se_click", 0, 1, 1)->isPlaying());
}

TEST(HostPorts, TextAndSoundAreInstalledAndTheRestLeftToTheTest) {
    HeadlessHost host;
    EXPECT_NE(host.ports().text, nullptr);
    EXPECT_NE(host.ports().sound, nullptr);
    EXPECT_EQ(host.ports().assets, nullptr);
    EXPECT_EQ(host.ports().files, nullptr);
    EXPECT_EQ(host.ports().stores, nullptr);
    EXPECT_EQ(&Application::current(), &host.app());
}

}  // namespace
}  // namespace rt
