#include "hosts/desktop/X11Events.h"

#include <SDL.h>
#include <SDL_syswm.h>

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
        default:
            break;
    }
#else
    (void)msg;
    (void)window;
#endif
    return note;
}

}  // namespace rt
