#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "hosts/desktop/SleepGap.h"
#include "hosts/desktop/X11Events.h"
#include "hosts/sdl/SdlHost.h"

union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_MouseWheelEvent;
struct SDL_MultiGestureEvent;
struct SDL_SysWMmsg;

namespace rt {

class Application;
class SdlWindow;
class SdlSoundPort;
class CurlHttpPort;
class WebKitViews;
class XdgBrowser;

// The game on a desktop: an SDL window with the stage letterboxed in it, SDL_ttf text,
// SDL_mixer sound (silent on a machine without a sound card) and the asset library at the
// picture scale that keeps the window crisp. Minimising or losing focus deactivates the
// application, coming back activates it; closing the window, its destruction by another
// client and the loss of the X connection exit. HTTP, the web views and the browser are moved
// on once per pass of the loop, so their events arrive between frames; the web views from
// the pass after the first frame, so that their toolkit starts only then.
class DesktopHost : public SdlHost {
  public:
    explicit DesktopHost(const std::string& title);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    SdlWindow& window() { return *window_; }
    SdlSoundPort& sound() { return *sound_; }
    CurlHttpPort& http() { return *http_; }
    WebKitViews& webViews() { return *webViews_; }
    XdgBrowser& browser() { return *browser_; }

    // Calls onStart once, then runs the loop until the game exits or the window closes;
    // returns the exit code.
    int run(const std::function<void()>& onStart);

    // One pass of the loop: input, timers and a frame if due, drawing when a frame ran.
    // False once the host should end. run() is made of these; tests drive it directly.
    bool step();
    void handleEvent(const SDL_Event& e);
    // Sleeps until the next frame or timer is due or an event arrives (run() between steps).
    void waitForWork();
    int exitCode() const;

    // The clock that notices a suspended machine (milliseconds, counting through suspend).
    void setSleepClock(std::function<std::int64_t()> clock) { sleepClock_ = std::move(clock); }

  private:
    // The steps of handleEvent, one for each kind of event.
    void onWindowEvent(const SDL_WindowEvent& w);
    void onWindowSystem(const SDL_SysWMmsg& msg);
    void onKey(const SDL_KeyboardEvent& k);
    void onPress(const SDL_MouseButtonEvent& b);
    void onMotion(const SDL_MouseMotionEvent& m);
    void onRelease(const SDL_MouseButtonEvent& b);
    void onWheel(const SDL_MouseWheelEvent& w);
    void onPinch(const SDL_MultiGestureEvent& g);

    // The stage's texture and the texts follow the window's density too.
    void screenChanged() override;
    // Going to the background reports the absence at once: no sleep gap is counted in it.
    void switching(bool active) override;

    void close();
    std::pair<int, int> buttonAt(const SDL_MouseButtonEvent& b);  // window points
    void draw();

    WindowSystemWatch x11Watch_;  // made before SDL starts; the destructor quits SDL first
    std::shared_ptr<CurlHttpPort> http_;
    std::shared_ptr<WebKitViews> webViews_;
    std::shared_ptr<XdgBrowser> browser_;
    bool closed_ = false;
    bool pressed_ = false;
    // Where the window system put the left button's last change, until SDL's own event
    // for it arrives (right after it).
    struct ButtonPlace {
        bool down = false;
        int x = 0, y = 0;
    };
    std::optional<ButtonPlace> buttonPlace_;
    bool windowGone_ = false;  // the window or the X connection, noted from inside Xlib
    bool presented_ = false;   // a frame has been drawn
    SleepGap sleepGap_;
    std::function<std::int64_t()> sleepClock_;
    std::int64_t lastLoopWallMs_ = 0;  // the wall clock at the last loop
};

}  // namespace rt
