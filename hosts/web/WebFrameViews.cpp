/*
 * Connects FrameViews to the frames that the page's script draws. Calls go out through PageFrames,
 * which hands them to ravunFrames; reports come back through the exported functions at the end,
 * and deliver() passes them to the views behind g_views. makeWebFrameViews() has to run first,
 * because a report that finds no live views is dropped.
 */
#include "hosts/web/WebFrameViews.h"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <string>

namespace rt {

namespace {

// The frames themselves are page.js's neighbour frames.js (window.ravunFrames).
EM_JS(void, ravun_frames_create, (int id), { ravunFrames.create(id); });
EM_JS(void, ravun_frames_load, (int id, int n, const char* url),
      { ravunFrames.load(id, n, UTF8ToString(url)); });
EM_JS(void, ravun_frames_forget, (int id), { ravunFrames.forget(id); });
EM_JS(void, ravun_frames_place, (int id, double x, double y, double w, double h, int shown),
      { ravunFrames.place(id, x, y, w, h, !!shown); });
EM_JS(void, ravun_frames_destroy, (int id), { ravunFrames.destroy(id); });

class PageFrames : public FrameDriver {
  public:
    void create(int id) override { ravun_frames_create(id); }
    void load(int id, int loadNo, const std::string& url) override {
        ravun_frames_load(id, loadNo, url.c_str());
    }
    void forget(int id) override { ravun_frames_forget(id); }
    void place(int id, Box r, bool shown) override {
        ravun_frames_place(id, r.x, r.y, r.w, r.h, shown ? 1 : 0);
    }
    void destroy(int id) override { ravun_frames_destroy(id); }
};

// Weak, so that this global does not keep the views alive after their owners let go. A later
// makeWebFrameViews() call redirects the reports to the new views.
std::weak_ptr<FrameViews> g_views;

// A report reaches the game from a page event; what the game's handlers throw stays here.
template <class F>
void deliver(F&& f) {
    // The locked pointer keeps the views alive until f returns, even if a handler drops the last
    // other reference.
    auto views = g_views.lock();
    if (!views) return;
    try {
        f(*views);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravun: ad frame: %s\n", e.what());
    }
}

}  // namespace

std::shared_ptr<FrameViews> makeWebFrameViews() {
    auto views = std::make_shared<FrameViews>(std::make_shared<PageFrames>());
    g_views = views;
    return views;
}

}  // namespace rt

extern "C" {

EMSCRIPTEN_KEEPALIVE void ravun_frame_loaded(int id, int loadNo, int reported, const char* title) {
    rt::deliver([&](rt::FrameViews& v) { v.loaded(id, loadNo, reported != 0, title); });
}

EMSCRIPTEN_KEEPALIVE void ravun_frame_timed_out(int id, int loadNo) {
    rt::deliver([&](rt::FrameViews& v) { v.timedOut(id, loadNo); });
}

EMSCRIPTEN_KEEPALIVE void ravun_frame_open(int id, const char* url) {
    rt::deliver([&](rt::FrameViews& v) { v.openRequested(id, url); });
}

}  // extern "C"
