#include "hosts/desktop/X11Events.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <utility>

namespace rt {

WindowSystemNote readWindowSystemEvent(const SDL_SysWMmsg& msg, unsigned long window) {
    WindowSystemNote note;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (msg.subsystem != SDL_SYSWM_X11) return note;
    const XEvent& e = msg.msg.x11.event;
    switch (e.type) {
        case ButtonPress:
        case ButtonRelease:
            // The place comes from the server's own event: SDL gives a button the place of
            // the last motion it saw, and it sees none over an ad's window.
            if (e.xbutton.window != window || e.xbutton.button != Button1) break;
            note.kind = e.type == ButtonPress ? WindowSystemNote::Kind::Press
                                              : WindowSystemNote::Kind::Release;
            note.x = e.xbutton.x;
            note.y = e.xbutton.y;
            break;
        case DestroyNotify:
            if (e.xdestroywindow.window == window) note.kind = WindowSystemNote::Kind::Gone;
            break;
        default:
            break;
    }
#else
    (void)msg;
    (void)window;
#endif
    return note;
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

struct Watch {
    Display* sdl = nullptr;
    Display* toolkit = nullptr;
    Window window = 0;
    std::function<void()> onGone;
    XErrorHandler errorsBefore = nullptr;
    XIOErrorHandler ioErrorsBefore = nullptr;
    bool ioHandlerSet = false;
    bool lost = false;
};

Watch& shared() {
    static Watch w;
    return w;
}

void gone() {
    if (auto& fn = shared().onGone) fn();
}

// Requests on a window destroyed from outside fail until the game has seen it go, and its
// own destruction of the window fails after; so do the toolkit's on the views' windows,
// which go with it. Those mean the window is gone, not that the game is broken, and Xlib
// would end the process for them. Every other error goes where it went before.
int onError(Display* d, XErrorEvent* e) {
    Watch& w = shared();
    const bool noWindow = e->error_code == BadWindow || e->error_code == BadDrawable;
    // On any connection: SDL wakes its loop through one of its own.
    if (noWindow && w.window && e->resourceid == w.window) {
        gone();
        return 0;
    }
    // The toolkit's own traps catch what it expects; this one it did not.
    if (noWindow && w.toolkit && d == w.toolkit) return 0;
    return w.errorsBefore ? w.errorsBefore(d, e) : 0;
}

// Called by Xlib for any connection that breaks. Returning hands over to the connection's
// exit handler, which is Xlib's exit() unless ours was set for it.
int onIoError(Display* d) {
    Watch& w = shared();
    if (d == w.sdl || d == w.toolkit) {
        w.lost = true;
        gone();
    }
    return 0;
}

// Returning leaves the connection marked broken: later calls on it return at once. Once the
// watch has ended this is Xlib's own ending again.
void keepRunning(Display*, void*) {
    if (!shared().onGone) std::exit(1);
}

}  // namespace

WindowSystemWatch::WindowSystemWatch() {
    // First: SDL passes on the errors it does not handle to the handler it found, and puts
    // that one back as it quits, before it closes its connections.
    shared().errorsBefore = XSetErrorHandler(onError);
}

WindowSystemWatch::~WindowSystemWatch() {
    Watch& w = shared();
    XSetErrorHandler(w.errorsBefore);
    if (w.ioHandlerSet) XSetIOErrorHandler(w.ioErrorsBefore);
    w = Watch{};
}

bool WindowSystemWatch::watch(SDL_Window* window, void* toolkitDisplay,
                              std::function<void()> onGone) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Watch& w = shared();
    w.sdl = info.info.x11.display;
    w.toolkit = static_cast<Display*>(toolkitDisplay);
    w.window = info.info.x11.window;
    w.onGone = std::move(onGone);
    XSetIOErrorExitHandler(w.sdl, keepRunning, nullptr);
    if (w.toolkit) XSetIOErrorExitHandler(w.toolkit, keepRunning, nullptr);
    // After the toolkit's own, which ends the process at once.
    w.ioErrorsBefore = XSetIOErrorHandler(onIoError);
    w.ioHandlerSet = true;
    return true;
}

void WindowSystemWatch::watchToolkit(void* toolkitDisplay) {
    Watch& w = shared();
    if (!w.ioHandlerSet || !toolkitDisplay) return;
    w.toolkit = static_cast<Display*>(toolkitDisplay);
    XSetIOErrorExitHandler(w.toolkit, keepRunning, nullptr);
    // The toolkit set its own handler as it started: ours goes back in front of it.
    if (const XIOErrorHandler before = XSetIOErrorHandler(onIoError); before != onIoError)
        w.ioErrorsBefore = before;
}

bool WindowSystemWatch::connectionLost() const {
    return shared().lost;
}

#else  // no X11 in this SDL

WindowSystemWatch::WindowSystemWatch() = default;
WindowSystemWatch::~WindowSystemWatch() = default;
bool WindowSystemWatch::watch(SDL_Window*, void*, std::function<void()>) {
    return false;
}
void WindowSystemWatch::watchToolkit(void*) {}
bool WindowSystemWatch::connectionLost() const {
    return false;
}

#endif

}  // namespace rt
