/*
 * Drives an Application from a manual clock, with recording and stub ports in place of real
 * devices. Time moves through runUntil(), which stepFrames() and advanceMs() call with a target;
 * it hops from one due timer or frame to the next, so that work sees the clock at its own due
 * time. Input by path goes through nodeAt() and centreOf() to a stage point, is checked against
 * the stage's hit test, and then takes the same dispatch as input by coordinates. Input does not
 * move the clock.
 */
#include "hosts/headless/HeadlessHost.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "hosts/headless/RecordingBrowser.h"
#include "hosts/headless/RecordingSoundPort.h"
#include "hosts/headless/RecordingWebViews.h"
#include "hosts/headless/ScriptedHttpPort.h"
#include "hosts/headless/StubTextRasterizer.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
// More steps than this inside one clock move means timers that re-arm themselves for "now".
constexpr int kMaxStepsPerMove = 1'000'000;

// The whole millisecond at which a frame due at a fraction of one runs.
std::int64_t dueMs(double frameDue) {
    // Rounds up, so that a frame never runs a whole millisecond early: 33.333 becomes 34. The
    // small allowance absorbs floating-point noise, so 100.0004 stays 100 instead of becoming 101.
    return static_cast<std::int64_t>(std::ceil(frameDue - 1e-3));
}
}  // namespace

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(Options options)
    : clock_(std::make_shared<ManualClock>(options.wallStartMs)),
      sound_(std::make_shared<RecordingSoundPort>()),
      text_(std::make_shared<StubTextRasterizer>()),
      app_(std::make_unique<Application>(clock_)),
      http_(std::make_shared<ScriptedHttpPort>(*app_)),
      webViews_(std::make_shared<RecordingWebViews>(*app_)),
      browser_(std::make_shared<RecordingBrowser>()) {
    app_->ports().sound = sound_;
    app_->ports().text = text_;
    app_->ports().http = http_;
    app_->ports().webViews = webViews_;
    app_->ports().browser = browser_;
    DeviceFacts facts;
    facts.screenWidth = options.screenWidth;
    facts.screenHeight = options.screenHeight;
    app_->setDeviceFacts(std::move(facts));
}

HeadlessHost::~HeadlessHost() = default;

Stage& HeadlessHost::stage() {
    return app_->stage();
}
Node& HeadlessHost::root() {
    return app_->root();
}

void HeadlessHost::setScreenSize(int pixelWidth, int pixelHeight) {
    // Starts from the current facts, so that a resize keeps whatever else was set in them.
    DeviceFacts facts = app_->deviceFacts();
    facts.screenWidth = pixelWidth;
    facts.screenHeight = pixelHeight;
    app_->setDeviceFacts(std::move(facts));
}

void HeadlessHost::runUntil(std::int64_t targetMs) {
    for (int steps = 0;; ++steps) {
        if (steps > kMaxStepsPerMove)
            throw std::runtime_error("headless host: timers keep firing without time passing");
        // Asked afresh on every step, since what ran in the last one may have armed or cancelled
        // timers or changed the frame rate.
        std::optional<std::int64_t> next = app_->timers().nextDueMs();
        if (auto frame = app_->nextFrameDueMs()) {
            const auto due = dueMs(*frame);
            if (!next || due < *next) next = due;
        }
        if (!next || *next > targetMs) break;
        // Work already overdue runs at the present time; the clock is never set back to its due
        // time.
        if (*next > clock_->nowMs()) clock_->setNow(*next);
        if (app_->advance() && afterFrame_) afterFrame_();
    }
    // Nothing more is due by the target, so the clock covers the rest of the way in one move.
    if (targetMs > clock_->nowMs()) clock_->setNow(targetMs);
}

int HeadlessHost::stepFrames(int n) {
    const auto before = app_->framesRun();
    const double period = 1000.0 / Application::kNominalFrameRate;
    std::int64_t idleStart = 0;
    int idleSteps = 0;
    for (int i = 0; i < n; ++i) {
        const auto frames = app_->framesRun();
        if (auto due = app_->nextFrameDueMs()) {
            // A frame that is already due gives the present time as target, and runUntil() still
            // runs it there.
            runUntil(std::max(clock_->nowMs(), dueMs(*due)));
            if (app_->framesRun() != frames) continue;
        }
        // Paused (frame rate 0, or by a timer on the way): the step still takes a frame's
        // time at the nominal rate, counted without rounding drift.
        if (idleSteps++ == 0) idleStart = clock_->nowMs();
        // The target is counted from the first idle step and rounded once, not summed from rounded
        // periods: with a period of 33.33 ms the steps would end 33, 67 and 100 ms after
        // idleStart.
        runUntil(std::max(clock_->nowMs(),
                          idleStart + static_cast<std::int64_t>(std::llround(idleSteps * period))));
    }
    return static_cast<int>(app_->framesRun() - before);
}

void HeadlessHost::advanceMs(std::int64_t ms) {
    // A negative ms counts as 0, which still runs whatever is due at the present time.
    runUntil(clock_->nowMs() + std::max<std::int64_t>(ms, 0));
}

void HeadlessHost::press(double x, double y) {
    app_->dispatchPointer(EventType::Press, x, y);
}
void HeadlessHost::move(double x, double y) {
    app_->dispatchPointer(EventType::Move, x, y);
}
void HeadlessHost::release(double x, double y) {
    app_->dispatchPointer(EventType::Release, x, y);
}

void HeadlessHost::tap(double x, double y) {
    press(x, y);
    release(x, y);
}

std::shared_ptr<Node> HeadlessHost::nodeAt(std::string_view path) {
    auto node = root().find(path);
    if (!node) node = stage().find(path);
    if (!node) {
        root().require(path);  // throws, naming the step that is missing
        throw std::runtime_error("headless host: no '" + std::string(path) + "'");
    }
    // A node is hidden by any invisible parent, so the walk goes from the node itself to the top,
    // and the message names the nearest invisible one.
    for (const Node* n = node.get(); n; n = n->parent())
        if (!n->visible)
            throw std::runtime_error("headless host: '" + std::string(path) + "' is hidden ('" +
                                     n->path() + "' is invisible)");
    if (node->stage() != &stage())
        throw std::runtime_error("headless host: '" + std::string(path) + "' is not on the stage");
    return node;
}

Point HeadlessHost::centreOf(std::string_view path) {
    auto node = nodeAt(path);
    auto box = node->bounds(&stage());
    // An empty box has no centre to press. Otherwise a box at x 100 with width 40 gives 120.
    if (!box || box->w <= 0 || box->h <= 0)
        throw std::runtime_error("headless host: '" + std::string(path) + "' has no size");
    return {box->x + box->w / 2, box->y + box->h / 2};
}

bool HeadlessHost::reaches(const Node& node, Point at) {
    auto hit = stage().hitTarget(at);
    // A hit on a node inside counts too, as when a button's label takes the press; no hit at all
    // is false.
    return hit && node.contains(*hit);
}

bool HeadlessHost::reachable(std::string_view path) {
    auto node = nodeAt(path);
    return reaches(*node, centreOf(path));
}

void HeadlessHost::tap(std::string_view path) {
    auto node = nodeAt(path);
    const Point c = centreOf(path);
    // Checked before anything is dispatched, so a covered node makes this throw without the game
    // having seen a press.
    if (!reaches(*node, c)) {
        auto hit = stage().hitTarget(c);
        throw std::runtime_error("headless host: '" + std::string(path) + "' is covered by '" +
                                 (hit ? hit->path() : std::string("nothing that takes a press")) +
                                 "'");
    }
    tap(c.x, c.y);
}

bool HeadlessHost::tryTap(std::string_view path) {
    auto node = nodeAt(path);
    const Point c = centreOf(path);
    // Asked before the tap, because the handlers it runs may move, hide or remove nodes and change
    // the answer.
    const bool reached = reaches(*node, c);
    tap(c.x, c.y);
    return reached;
}

void HeadlessHost::pointerLeave() {
    app_->dispatchPointerLeave();
}

void HeadlessHost::zoom(double scale, double centreX, double centreY) {
    app_->dispatchZoom(scale, scale, centreX, centreY);
}

}  // namespace rt
