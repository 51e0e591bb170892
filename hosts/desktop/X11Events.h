#pragma once
// What the X window system itself says about the game's window, read from SDL's
// window-manager events; Xlib stays in this file's source.
#include <functional>

struct SDL_SysWMmsg;
struct SDL_Window;

namespace rt {

struct WindowSystemNote {
    enum class Kind { None, Press, Release, Gone };
    Kind kind = Kind::None;
    int x = 0, y = 0;  // where the left button went down or up, in window points
};

// A left button going down or up in `window`, with the place the server recorded for it, or
// the window destroyed (by another client, a window manager's kill, ...); None for the rest.
WindowSystemNote readWindowSystemEvent(const SDL_SysWMmsg& msg, unsigned long window);

// Keeps the process alive where Xlib would end it: when SDL's connection to the window or
// the toolkit's (the web views') breaks, and when requests on the window fail because
// another client destroyed it; the owner hears of it through `onGone`, called from inside
// Xlib, so it only takes note there. Made before SDL starts its video and ended after SDL
// has quit: destroying a window that another client destroyed fails too, and SDL hears of
// that only as it closes its connections. One at a time.
class WindowSystemWatch {
  public:
    WindowSystemWatch();
    ~WindowSystemWatch();
    WindowSystemWatch(const WindowSystemWatch&) = delete;
    WindowSystemWatch& operator=(const WindowSystemWatch&) = delete;

    // toolkitDisplay: an Xlib Display, null without one. False where `window` is no X11
    // window.
    bool watch(SDL_Window* window, void* toolkitDisplay, std::function<void()> onGone);
    // The toolkit's connection, once it has started after watch().
    void watchToolkit(void* toolkitDisplay);
    // Whether the connection broke. SDL cannot quit then: it would close a connection of
    // its own that Xlib ends the process over.
    bool connectionLost() const;
};

}  // namespace rt
