#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/app/Clock.h"
#include "runtime/app/DeviceFacts.h"
#include "runtime/app/Timers.h"
#include "runtime/display/Event.h"
#include "runtime/display/HandlerList.h"

namespace rt {

class Stage;
class Node;
class TextRasterizer;
class SoundPort;
class AssetLibrary;
class PrivateFolder;
class KeyValueStores;
class HttpPort;
class WebViewPort;
class BrowserPort;
class PushService;

// The platform ports, set by the host.
struct Ports {
    std::shared_ptr<TextRasterizer> text;    // runtime/display/TextRasterizer.h
    std::shared_ptr<SoundPort> sound;        // runtime/sound/SoundPort.h
    std::shared_ptr<AssetLibrary> assets;    // runtime/assets/AssetLibrary.h
    std::shared_ptr<PrivateFolder> files;    // runtime/storage/PrivateFolder.h
    std::shared_ptr<KeyValueStores> stores;  // runtime/storage/KeyValueStores.h
    std::shared_ptr<HttpPort> http;          // runtime/net/HttpPort.h
    std::shared_ptr<WebViewPort> webViews;   // runtime/net/WebViewPort.h
    std::shared_ptr<BrowserPort> browser;    // runtime/net/BrowserPort.h
    std::shared_ptr<PushService> push;       // runtime/push/PushService.h; iOS only, else null
};

// The fixed layers of the display, bottom to top, each a child of the stage: the scenes (the
// display root, "root"), the application's own pop-ups ("popups") and the ad overlays
// ("overlays"). Whatever is added later, a node of a higher layer stays above every node of a
// lower one; within a layer the drawing order is the children's.
enum class StageLayer { scene, popup, overlay };

// The one application: stage and display root, frame loop, clocks, timers, lifecycle, device
// facts and ports. Hosts create it, set the ports, then call advance() in their loop.
class Application {
  public:
    static constexpr double kNominalFrameRate = 24;

    // A null clock means the system clock. Throws std::logic_error if one already exists.
    explicit Application(std::shared_ptr<Clock> clock = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& current();     // throws std::logic_error when there is none
    static Application* tryCurrent();  // nullptr when there is none

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    Node& root() { return *root_; }  // the display root: the scene layer, the stage's bottom child
    const std::shared_ptr<Node>& rootPtr() const { return root_; }
    Node& layer(StageLayer which);
    Ports& ports() { return ports_; }

    // --- frame loop ---
    double frameRate() const { return frameRate_; }
    // 0 pauses every enter-frame handler and clip; timers keep running.
    void setFrameRate(double fps);
    // Runs the timers due now, then a stage frame if one is due at the frame rate.
    // Returns whether a frame ran (the host draws then). Hosts call this in their loop.
    bool advance();
    // nullopt while the frame rate is 0. A frame runs once nowMs() is within a microsecond
    // of this, so a host may round it up to the next whole millisecond.
    std::optional<double> nextFrameDueMs() const;
    std::uint64_t framesRun() const { return framesRun_; }
    // Pixels per logical unit that text is rasterised at (the renderer's picture scale).
    double textScale() const { return textScale_; }
    void setTextScale(double scale) { textScale_ = scale; }

    // --- clocks ---
    std::int64_t nowMs() const { return clock_->nowMs(); }
    std::int64_t wallMs() const { return wallAsOf_ ? *wallAsOf_ : clock_->wallMs(); }
    Clock& clock() { return *clock_; }
    void setClock(std::shared_ptr<Clock> clock);

    // --- timers ---
    TimerId setTimeout(std::int64_t delayMs, std::function<void()> fn);
    TimerId setInterval(std::int64_t periodMs, std::function<void()> fn);
    bool clearTimer(TimerId id);
    // As setTimeout and setInterval, held by the handle: dropping it clears the timer.
    Subscription timeout(std::int64_t delayMs, std::function<void()> fn) {
        return timers_.timeout(nowMs(), delayMs, std::move(fn));
    }
    Subscription interval(std::int64_t periodMs, std::function<void()> fn) {
        return timers_.interval(nowMs(), periodMs, std::move(fn));
    }
    Timers& timers() { return timers_; }

    // --- lifecycle: higher priority first, equal priorities in the order added ---
    ListenerId addActivateListener(std::function<void()> fn, int priority = 0);
    ListenerId addDeactivateListener(std::function<void()> fn, int priority = 0);
    ListenerId addExitListener(std::function<void()> fn, int priority = 0);
    bool removeLifecycleListener(ListenerId id);
    // As the add forms, held by the handle: dropping it removes the listener.
    Subscription listenActivate(std::function<void()> fn, int priority = 0) {
        return activate_.subscribe(std::move(fn), priority);
    }
    Subscription listenDeactivate(std::function<void()> fn, int priority = 0) {
        return deactivate_.subscribe(std::move(fn), priority);
    }
    Subscription listenExit(std::function<void()> fn, int priority = 0) {
        return exit_.subscribe(std::move(fn), priority);
    }
    // Host side: the application came to the front / went to the back / is being closed.
    // Every notification is delivered; ignoring repeats is the game's choice.
    void notifyActivate();
    // A deactivation that really began earlier (the machine slept with the game open) gives
    // that moment: while its handlers run, wallMs() reads it, so the time away counts from it.
    void notifyDeactivate(std::optional<std::int64_t> sinceWallMs = std::nullopt);
    void notifyExit();
    // Asks the host to end the process with this code once the current callback returns.
    // It does not notify exit listeners (the game calls it from its own exit handler).
    void exit(int code = 0);
    std::optional<int> exitRequested() const { return exitCode_; }

    // --- device ---
    void setKeepAwake(bool awake);
    bool keepAwake() const { return keepAwake_; }
    void setKeepAwakeHandler(std::function<void(bool)> handler);  // the host's port
    const DeviceFacts& deviceFacts() const { return facts_; }
    // Also tells the stage the screen size.
    void setDeviceFacts(DeviceFacts facts);

    // --- input from the host, in stage coordinates ---
    void dispatchPointer(EventType type, double stageX, double stageY);
    void dispatchPointerLeave();
    void dispatchZoom(double scaleX, double scaleY, double centreX, double centreY);

  private:
    void runFrame();
    void restartFrames(double firstDueMs);

    std::shared_ptr<Clock> clock_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<Node> root_;
    std::shared_ptr<Node> popups_;
    std::shared_ptr<Node> overlays_;
    Ports ports_;
    Timers timers_;
    double frameRate_ = kNominalFrameRate;
    // Frame due times count from an origin, so that fractions of a millisecond do not add up.
    double frameOriginMs_ = 0;
    std::uint64_t framesSinceOrigin_ = 0;
    double nextFrameMs_ = 0;
    std::uint64_t framesRun_ = 0;
    double textScale_ = 1;
    HandlerList<> activate_, deactivate_, exit_;
    std::optional<int> exitCode_;
    std::optional<std::int64_t> wallAsOf_;  // set while a late deactivation is delivered
    bool keepAwake_ = false;
    std::function<void(bool)> keepAwakeHandler_;
    DeviceFacts facts_;
};

}  // namespace rt
