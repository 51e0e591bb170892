#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "runtime/app/Application.h"
#include "runtime/app/DeviceFacts.h"
#include "runtime/app/ManualClock.h"
#include "runtime/display/Geometry.h"

namespace rt {

class RecordingSoundPort;
class StubTextRasterizer;
class ScriptedHttpPort;
class RecordingWebViews;
class RecordingBrowser;
class Stage;
class Node;

// Runs the application without a screen: a manual clock, frame stepping, synthetic input and
// recorded sound. Tests and tools drive the game through it.
class HeadlessHost {
  public:
    struct Options {
        std::int64_t wallStartMs = 1'700'000'000'000;  // the wall clock at nowMs() == 0
        int screenWidth = 640;
        int screenHeight = 960;
    };
    HeadlessHost();
    explicit HeadlessHost(Options options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Application& app() { return *app_; }
    Stage& stage();
    Node& root();
    ManualClock& clock() { return *clock_; }
    RecordingSoundPort& sound() { return *sound_; }  // the recording port (even if replaced)
    StubTextRasterizer& text() { return *text_; }    // the stub (even if replaced)
    // The network twins, installed by default (even if replaced). No push service is
    // installed: a test that plays an iPhone sets ports().push to a FakePushService.
    ScriptedHttpPort& http() { return *http_; }
    RecordingWebViews& webViews() { return *webViews_; }
    RecordingBrowser& browser() { return *browser_; }

    // Plug real ports in (an SDL text rasteriser, the asset library, storage).
    Ports& ports() { return app_->ports(); }
    void setScreenSize(int pixelWidth, int pixelHeight);
    void setDeviceFacts(DeviceFacts facts) { app_->setDeviceFacts(std::move(facts)); }

    // --- time ---
    // Runs n frames, moving the clock to each frame's due time (timers due before it run
    // first, at their own times). At frame rate 0 the clock still moves by n frames of the
    // nominal rate and only timers run. Returns the frames that ran.
    int stepFrames(int n = 1);
    // Runs after every frame, where a screen would draw it (a test that checks the drawing).
    void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
    // Moves the clock by ms, running every timer and frame at the time it falls due.
    void advanceMs(std::int64_t ms);

    // --- input, in stage coordinates ---
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    void tap(double x, double y);  // press and release at one point
    // Press and release at the centre of the node at this path under the display root (or
    // the stage: "popups.MFO_ALERT_DIALOG.dialog.init_btn", "overlays...."), through the real
    // hit test. Throws std::runtime_error when it is missing,
    // hidden or covered by something else that takes the press.
    void tap(std::string_view path);
    // The same press and release, whatever is on top; false when the node did not get it
    // (something covers it). Throws only when the node is missing or hidden.
    bool tryTap(std::string_view path);
    // Would a press at the node's centre reach it (or a node inside it)?
    bool reachable(std::string_view path);
    Point centreOf(std::string_view path);  // on the stage; throws like tap
    void pointerLeave();
    void zoom(double scale, double centreX = 320, double centreY = 480);

    // --- lifecycle ---
    void activate() { app_->notifyActivate(); }
    void deactivate() { app_->notifyDeactivate(); }
    // The user closes the application: exit listeners run; the exit is recorded, not done.
    void requestExit() { app_->notifyExit(); }
    std::optional<int> exitCode() const { return app_->exitRequested(); }

  private:
    void runUntil(std::int64_t targetMs);
    std::shared_ptr<Node> nodeAt(std::string_view path);
    bool reaches(const Node& node, Point at);

    std::shared_ptr<ManualClock> clock_;
    std::shared_ptr<RecordingSoundPort> sound_;
    std::shared_ptr<StubTextRasterizer> text_;
    std::unique_ptr<Application> app_;
    // After the application: they keep a reference to it, and it holds them.
    std::shared_ptr<ScriptedHttpPort> http_;
    std::shared_ptr<RecordingWebViews> webViews_;
    std::shared_ptr<RecordingBrowser> browser_;
    std::function<void()> afterFrame_;
};

}  // namespace rt
