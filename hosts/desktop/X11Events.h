#pragma once
// What the X window system itself says about the game's window, read from SDL's
// window-manager events; Xlib stays in this file's source.
struct SDL_SysWMmsg;

namespace rt {

struct WindowSystemNote {
    enum class Kind { None, Press, Release };
    Kind kind = Kind::None;
    int x = 0, y = 0;  // where the left button went down or up, in window points
};

// A left button going down or up in `window`, with the place the server recorded for it;
// None for the rest.
WindowSystemNote readWindowSystemEvent(const SDL_SysWMmsg& msg, unsigned long window);

}  // namespace rt
