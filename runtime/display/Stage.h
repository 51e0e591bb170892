#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/HandlerList.h"
#include "runtime/display/Node.h"

namespace rt {

class Clip;

// The 640 x 960 root of the display tree, shown whole and centred on the screen.
class Stage : public Node {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    Stage();
    ~Stage() override;

    // --- screen and letterbox ---
    void setScreenSize(int pixelWidth, int pixelHeight);  // the host's window or device screen
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    double screenScale() const;  // screen pixels per stage unit
    Box viewport() const;        // where the stage lies on the screen, in pixels
    Box visibleArea() const;     // the whole screen in stage units (x or y < 0 on other aspects)
    Point screenToStage(Point pixel) const;
    Point stageToScreen(Point stagePoint) const;

    // --- frames ---
    ListenerId addEnterFrameListener(std::function<void()> fn, int priority = 0);
    bool removeEnterFrameListener(ListenerId id);
    // As addEnterFrameListener, held by the handle: dropping it removes the listener.
    Subscription listenEnterFrame(std::function<void()> fn, int priority = 0) {
        return enterFrame_.subscribe(std::move(fn), priority);
    }
    // One stage frame: enter-frame handlers in priority order, then clip advances in tree order.
    void frameStep();
    std::uint64_t frameCount() const { return frames_; }

    // --- input, in stage coordinates ---
    // The top-most visible node under the point that may be a target; nullptr when none.
    std::shared_ptr<Node> hitTarget(Point stagePoint) const;
    // Press, Move or Release at a point: targets the node hit (the stage when none) and bubbles
    // up to the stage. Nodes the pointer has moved off receive Leave first.
    void dispatchPointer(EventType type, Point stagePoint);
    // The pointer left the screen: every node it was over receives Leave.
    void dispatchPointerLeave();
    // An incremental zoom (pinch, wheel) centred on a point; targets and bubbles like a press.
    void dispatchZoom(double scaleX, double scaleY, Point centre);

  private:
    void bubble(Node& target, PointerEvent& e);
    void leaveAllBut(Node* newTarget, Point stagePoint);

    int screenW_ = kWidth;
    int screenH_ = kHeight;
    HandlerList<> enterFrame_;
    std::uint64_t frames_ = 0;
    std::vector<std::weak_ptr<Node>> hover_;  // the last target and its ancestors, deepest first
    Point lastPoint_;
    std::vector<std::shared_ptr<Clip>> clips_;  // reused by frameStep
    // The clips in tree order as last gathered, and Node::treeChanges() then.
    std::vector<Clip*> clipNodes_;
    std::uint64_t clipsGathered_ = ~std::uint64_t(0);
};

}  // namespace rt
