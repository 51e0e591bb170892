/*
 * Owns the stage with its three layers and drives it in time. The host calls advance() repeatedly;
 * it runs the due timers and then at most one frame, whose due time is counted from an origin that
 * restartFrames sets. Changes of frame rate or clock move that schedule instead of dropping it.
 * Lifecycle calls go out through handler lists, while exit and keep-awake requests are stored for
 * the host.
 */
#include "runtime/app/Application.h"

#include <cmath>
#include <stdexcept>

#include "runtime/app/SystemClock.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
Application* g_current = nullptr;
}

// The check comes before anything is built, and g_current is set last, so a constructor that
// throws leaves no half-made application registered.
Application::Application(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (g_current) throw std::logic_error("Application: one exists already");
    if (!clock_) clock_ = std::make_shared<SystemClock>();
    stage_ = std::make_shared<Stage>();
    root_ = stage_->addChild(std::make_shared<Node>("root"));
    popups_ = stage_->addChild(std::make_shared<Node>("popups"));
    overlays_ = stage_->addChild(std::make_shared<Node>("overlays"));
    // The first frame comes one frame period after start, so n frames take n periods.
    restartFrames(static_cast<double>(clock_->nowMs()) + 1000.0 / frameRate_);
    g_current = this;
}

Application::~Application() {
    // Timer and listener callbacks often hold nodes of the tree; drop them first.
    timers_.clearAll();
    activate_.clear();
    deactivate_.clear();
    exit_.clear();
    stage_->removeChildren();
    if (g_current == this) g_current = nullptr;
}

Node& Application::layer(StageLayer which) {
    switch (which) {
        case StageLayer::popup:
            return *popups_;
        case StageLayer::overlay:
            return *overlays_;
        case StageLayer::scene:
            break;
    }
    // Reached for the scene layer, whose case leaves the switch.
    return *root_;
}

Application& Application::current() {
    if (!g_current) throw std::logic_error("Application: none has been created");
    return *g_current;
}

Application* Application::tryCurrent() {
    return g_current;
}

// Zero, negative, infinite and NaN rates all become 0, the pause; the test is written as !(fps >
// 0) because a NaN fails every comparison.
void Application::setFrameRate(double fps) {
    if (!(fps > 0) || !std::isfinite(fps)) fps = 0;
    if (fps == frameRate_) return;
    const double now = static_cast<double>(clock_->nowMs());
    const double old = frameRate_;
    frameRate_ = fps;
    if (old == 0) {
        restartFrames(now + 1000.0 / fps);  // resuming: a full frame period from now
    } else if (fps > 0) {
        // Counts the new period from the last frame, not from now, so that frequent changes do not
        // keep putting the frame off. Going from 25 to 50 with the next frame due at 1040, the
        // last was at 1000 and the next becomes 1020, or now if that has passed.
        restartFrames(std::max(now, nextFrameMs_ - 1000.0 / old + 1000.0 / fps));
    }
}

void Application::restartFrames(double firstDueMs) {
    frameOriginMs_ = firstDueMs;
    framesSinceOrigin_ = 0;
    nextFrameMs_ = firstDueMs;
}

// Timers run first and also while paused. The frame rate is read after them, so a timer that
// changes it takes effect in this same call.
bool Application::advance() {
    const std::int64_t now = clock_->nowMs();
    timers_.runDue(now);
    if (frameRate_ <= 0 || static_cast<double>(now) + 1e-3 < nextFrameMs_) return false;
    const double period = 1000.0 / frameRate_;
    ++framesSinceOrigin_;
    // With an origin of 1000 at 24 frames a second, the due time after three frames is 1000 + 3 *
    // 41.667 = 1125. If a frame due at 1000 runs only at 1100, the next would be in the past, so
    // counting restarts at 1141.667 and the missed frames are dropped.
    nextFrameMs_ = frameOriginMs_ + static_cast<double>(framesSinceOrigin_) * period;
    // A late frame does not make the next ones come in a burst.
    if (nextFrameMs_ <= static_cast<double>(now)) restartFrames(static_cast<double>(now) + period);
    // The schedule is already moved on here, so a handler that calls setFrameRate adjusts the
    // coming frame and its change is not overwritten.
    runFrame();
    return true;
}

std::optional<double> Application::nextFrameDueMs() const {
    if (frameRate_ <= 0) return std::nullopt;
    return nextFrameMs_;
}

void Application::runFrame() {
    ++framesRun_;
    stage_->frameStep();
}

void Application::setClock(std::shared_ptr<Clock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    // Keep the time left to the next frame and to every timer.
    const std::int64_t delta = clock->nowMs() - clock_->nowMs();
    restartFrames(nextFrameMs_ + static_cast<double>(delta));
    timers_.shift(delta);
    clock_ = std::move(clock);
}

TimerId Application::setTimeout(std::int64_t delayMs, std::function<void()> fn) {
    return timers_.setTimeout(nowMs(), delayMs, std::move(fn));
}

TimerId Application::setInterval(std::int64_t periodMs, std::function<void()> fn) {
    return timers_.setInterval(nowMs(), periodMs, std::move(fn));
}

bool Application::clearTimer(TimerId id) {
    return timers_.clear(id);
}

ListenerId Application::addActivateListener(std::function<void()> fn, int priority) {
    return activate_.add(std::move(fn), priority);
}

ListenerId Application::addDeactivateListener(std::function<void()> fn, int priority) {
    return deactivate_.add(std::move(fn), priority);
}

ListenerId Application::addExitListener(std::function<void()> fn, int priority) {
    return exit_.add(std::move(fn), priority);
}

bool Application::removeLifecycleListener(ListenerId id) {
    return activate_.remove(id) || deactivate_.remove(id) || exit_.remove(id);
}

void Application::notifyActivate() {
    activate_.call();
}
// The earlier moment is put back afterwards, so a notification nested in another leaves the outer
// one's time intact; one without a time of its own keeps the outer's.
void Application::notifyDeactivate(std::optional<std::int64_t> sinceWallMs) {
    const std::optional<std::int64_t> outer = wallAsOf_;
    if (sinceWallMs) wallAsOf_ = sinceWallMs;
    deactivate_.call();
    wallAsOf_ = outer;
}
void Application::notifyExit() {
    exit_.call();
}

// Only records the code; the host finds it through exitRequested().
void Application::exit(int code) {
    exitCode_ = code;
}

void Application::setKeepAwake(bool awake) {
    keepAwake_ = awake;
    if (keepAwakeHandler_) keepAwakeHandler_(awake);
}

// A new handler is told the current state at once, so a request made before it was set still
// reaches the host.
void Application::setKeepAwakeHandler(std::function<void(bool)> handler) {
    keepAwakeHandler_ = std::move(handler);
    if (keepAwakeHandler_) keepAwakeHandler_(keepAwake_);
}

void Application::setDeviceFacts(DeviceFacts facts) {
    facts_ = std::move(facts);
    // Reads the size from facts_, since the parameter has been moved from.
    stage_->setScreenSize(facts_.screenWidth, facts_.screenHeight);
}

void Application::dispatchPointer(EventType type, double stageX, double stageY) {
    stage_->dispatchPointer(type, {stageX, stageY});
}

void Application::dispatchPointerLeave() {
    stage_->dispatchPointerLeave();
}

void Application::dispatchZoom(double scaleX, double scaleY, double centreX, double centreY) {
    stage_->dispatchZoom(scaleX, scaleY, {centreX, centreY});
}

}  // namespace rt
