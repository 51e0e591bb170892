#pragma once

#include "runtime/display/Stage.h"
#include "runtime/net/WebViewPort.h"

namespace rt {

// What every platform's web view keeps alike: its rectangle on the stage and whether it is
// attached, as the game set them, each change followed by place(), where the platform lays its
// view out again. On screen while attached with a rectangle that reaches the area the player
// sees.
class PlacedWebView : public WebView {
  public:
    void setViewport(Box stageRect) override {
        viewport_ = stageRect;
        place();
    }
    Box viewport() const override { return viewport_; }
    void setAttached(bool attached) override {
        attached_ = attached;
        place();
    }
    bool attached() const override { return attached_; }
    bool onScreen() const override { return reachesArea(attached_, viewport_, seenArea()); }

  protected:
    // Shows the view at its rectangle, or hides it when it is not on screen.
    virtual void place() {}
    // In stage units. The hosts show the stage alone, letterboxed: what lies off it is out
    // of sight.
    virtual Box seenArea() const { return {0, 0, Stage::kWidth, Stage::kHeight}; }

  private:
    Box viewport_;
    bool attached_ = false;
};

}  // namespace rt
