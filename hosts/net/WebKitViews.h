#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/sdl/Letterbox.h"
#include "runtime/net/WebViewPort.h"

namespace rt {

class WebKitView;

// Web views of WebKitGTK laid over the game's X11 window: each view's own window is made a
// child of the game's window at its rectangle mapped through the letterbox, so it moves with
// the window and sits above the stage. All views share one ephemeral web context (nothing
// kept on disk) and one web page process, sandboxed where the machine can. The toolkit runs
// only inside pump(), which the host calls once per pass of its loop; every event reaches
// the game from there. It starts at the first pump that has a load to begin: a load asked
// for before then waits for it, so that the game's first frame does not wait for the
// toolkit. Without an X display (or without WebKitGTK in the build) views exist but no load
// can be started.
class WebKitViews : public WebViewPort {
  public:
    // x11Window: the game window's X11 id, 0 when it is not on X11. letterbox: where the
    // stage lies in the window, in window pixels.
    WebKitViews(unsigned long x11Window, std::function<Letterbox()> letterbox);
    ~WebKitViews() override;
    WebKitViews(const WebKitViews&) = delete;
    WebKitViews& operator=(const WebKitViews&) = delete;

    std::shared_ptr<WebView> create() override;
    // True while loads can be started: on X11, until the toolkit fails to start there.
    bool available() const override;

    // Runs the toolkit's pending work (a few steps, never blocking), lays the views out
    // again after a window resize, ends loads past their time limit and delivers events.
    void pump();
    // Takes every view's window down; views made before stay, but load nothing. The host
    // calls it before it destroys its window (the views' windows are its children).
    void shutdown();
    // The toolkit's own connection to the X server (an Xlib Display), null until it is up.
    void* x11Display() const;
    // Called with that connection once the toolkit has started.
    void setToolkitStarted(std::function<void(void* x11Display)> started);

    // On a machine without a GPU: the environment that keeps OpenGL (drawn by the CPU there,
    // some 50 MiB of libraries) out of the game's process, where the views draw without it
    // anyway. Set only where the player has not set it, before any thread starts; returns
    // the names it set.
    static std::vector<std::string> leaveOutOpenGl();

    // For tests: the X11 id of a view's window (0 while it has none), its page process's id,
    // and whether the sandbox is on.
    static unsigned long nativeWindow(const WebView& view);
    bool sandboxed() const;

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace rt
