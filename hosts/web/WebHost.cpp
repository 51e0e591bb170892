#include "hosts/web/WebHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "hosts/files/FolderAssetSource.h"
#include "hosts/sdl/SdlRenderer.h"
#include "hosts/sdl/SdlSoundPort.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "hosts/sdl/SdlWindow.h"
#include "hosts/web/FetchHttpPort.h"
#include "hosts/web/WebAssetSource.h"
#include "hosts/web/WebBrowser.h"
#include "hosts/web/WebFrameViews.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {

WebHost* g_host = nullptr;

// The page's own pieces (the stopped game's notice, the wake lock) live in page.js.
// clang-format off
EM_JS(void, ravun_page_ended, (const char* message), {
    if (Module.ravunEnded) Module.ravunEnded(UTF8ToString(message));
});
// clang-format on
// clang-format off
EM_JS(void, ravun_page_keep_awake, (int awake), {
    if (Module.ravunKeepAwake) Module.ravunKeepAwake(!!awake);
});
// clang-format on
// clang-format off
EM_JS(void, ravun_page_first_frame, (), {
    if (Module.ravunFirstFrame) Module.ravunFirstFrame();
});
// clang-format on
// clang-format off
EM_JS(char*, ravun_page_platform, (), {
    var ua = navigator.userAgent || "";
    var os = / iPhone | iPad | iPod /.test(ua) ||
                     (/ Macintosh /.test(ua) && navigator.maxTouchPoints > 1)
                 ? "iOS"
             : / Android /.test(ua)  ? "Android"
             : / Windows /.test(ua)  ? "Windows"
             : / Mac OS X /.test(ua) ? "macOS"
                                     : "Linux";
    return stringToNewUTF8(os);
});
// clang-format on

void frameCallback() {
    if (g_host) g_host->frame();
}

}  // namespace

WebHost* WebHost::current() {
    return g_host;
}

WebHost::WebHost(const std::string& title, int pictureScale)
    : touches_({[this](EventType t, double x, double y) { app_->dispatchPointer(t, x, y); },
                [this](double f, double x, double y) { app_->dispatchZoom(f, f, x, y); }}) {
    if (g_host) throw std::logic_error("one web host per page");
    scale_ = pictureScale == 2 ? 2 : 1;
    // Keys are the page's: the game has no keyboard, and the browser's own keys stay usable.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    openWindow(title, "no canvas");
    // The page fetches the zoom's tiles in the background and decodes them on its one
    // thread as they come: a few asked for a frame.
    renderer_->setLoadsPerFrame(4);
    // The page hands over the pointers itself (page.js); SDL's copies of them would only
    // fill its queue, and its touch handler would cancel touches that cannot be cancelled.
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION, SDL_MULTIGESTURE,
                        SDL_DOLLARGESTURE, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION,
                        SDL_MOUSEWHEEL, SDL_KEYDOWN, SDL_KEYUP, SDL_TEXTINPUT})
        SDL_EventState(type, SDL_IGNORE);

    makeApplication(WebAssetSource::open("/assets", scale_));
    http_ = std::make_shared<FetchHttpPort>();
    browser_ = std::make_shared<WebBrowser>();
    Ports& ports = app_->ports();
    ports.http = http_;
    ports.browser = browser_;
    ports.webViews = makeWebFrameViews();
    app_->setKeepAwakeHandler([](bool awake) { ravun_page_keep_awake(awake ? 1 : 0); });
    DeviceFacts facts = app_->deviceFacts();
    char* os = ravun_page_platform();
    facts.osName = os;
    std::free(os);
    facts.manufacturer = "Browser";
    app_->setDeviceFacts(facts);
    updateScreen();
    g_host = this;
}

WebHost::~WebHost() {
    if (running_) emscripten_cancel_main_loop();
    g_host = nullptr;
    app_.reset();
    http_.reset();
    browser_.reset();
    tearDown();
    SDL_Quit();
}

void WebHost::switching(bool active) {
    // A finger held while the page went away is let go first, as on a phone.
    if (!active) touches_.cancelAll();
    dirty_ = true;
}

void WebHost::setVisible(bool visible) {
    setActive(visible);
}

void WebHost::pageHidden() {
    // The tab may be closing: the game stores what it has as it goes to the background.
    setActive(false);
}

void WebHost::pointer(Phase phase, int id, double x, double y) {
    if (!running_ || !active_) return;
    double sx = 0, sy = 0;
    const bool inStage = toStage(x, y, sx, sy);
    switch (phase) {
        case Phase::Down:
            // A press in the bars beside the stage hits nothing.
            if (inStage || touches_.pressed()) touches_.down(id, sx, sy);
            break;
        case Phase::Move:
            touches_.move(id, sx, sy);
            break;
        case Phase::Up:
            touches_.up(id, sx, sy);
            break;
        case Phase::Cancel:
            touches_.cancel(id);
            break;
        case Phase::Hover:
            if (touches_.pressed()) break;
            if (inStage)
                app_->dispatchPointer(EventType::Move, sx, sy);
            else
                app_->dispatchPointerLeave();
            break;
        case Phase::Leave:
            if (!touches_.pressed()) app_->dispatchPointerLeave();
            break;
    }
}

void WebHost::zoom(double factor, double x, double y) {
    if (!running_ || !active_ || factor <= 0) return;
    double sx = 0, sy = 0;
    toStage(x, y, sx, sy);
    app_->dispatchZoom(factor, factor, sx, sy);
}

void WebHost::handleEvent(const SDL_Event& e) {
    // Input comes from the page itself.
    if (e.type == SDL_WINDOWEVENT) followWindow(e.window);
}

void WebHost::draw() {
    SDL_Texture* stage = renderer_->drawStage(app_->stage(), scale_);
    // The canvas keeps showing what it was last given: a frame where nothing changed leaves it.
    if (dirty_ || !renderer_->damage().empty()) window_->present(stage);
    dirty_ = false;
}

void WebHost::end(int code, const std::string& message) {
    if (running_) emscripten_cancel_main_loop();
    running_ = false;
    if (onEnd_) onEnd_();
    ravun_page_ended(message.empty() ? (code == 0 ? "" : "error") : message.c_str());
}

void WebHost::frame() {
    try {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(e);
        if (auto code = app_->exitRequested()) return end(*code, "");
        http_->poll();
        const double t0 = emscripten_get_now();
        const bool ran = app_->advance();
        sound_->update();
        if (auto code = app_->exitRequested()) return end(*code, "");
        const double t1 = emscripten_get_now();
        const bool drawn = ran || dirty_;
        if (drawn) draw();
        const double t2 = emscripten_get_now();
        ++stats_.frames;
        stats_.steps += ran ? 1 : 0;
        stats_.draws += drawn ? 1 : 0;
        stats_.stepMs += t1 - t0;
        stats_.drawMs += t2 - t1;
        stats_.maxFrameMs = std::max(stats_.maxFrameMs, t2 - t0);
    } catch (const std::exception& ex) {
        fail(ex);
    }
}

void WebHost::fail(const std::exception& e) {
    std::fprintf(stderr, "ravun: %s\n", e.what());
    end(1, e.what());
}

void WebHost::start(std::function<void()> onStart, std::function<void()> onEnd) {
    onEnd_ = std::move(onEnd);
    running_ = true;
    try {
        if (onStart) onStart();
        draw();
    } catch (const std::exception& ex) {
        fail(ex);
        return;
    }
    ravun_page_first_frame();
    // 0: the browser's animation frame; the game steps at its own rate inside it.
    emscripten_set_main_loop(frameCallback, 0, 0);
}

}  // namespace rt

// The page's way in.
extern "C" {

EMSCRIPTEN_KEEPALIVE void ravun_pointer(int phase, int id, double x, double y) {
    if (auto* h = rt::WebHost::current())
        h->guard([&] { h->pointer(static_cast<rt::WebHost::Phase>(phase), id, x, y); });
}

EMSCRIPTEN_KEEPALIVE void ravun_zoom(double factor, double x, double y) {
    if (auto* h = rt::WebHost::current()) h->guard([&] { h->zoom(factor, x, y); });
}

EMSCRIPTEN_KEEPALIVE void ravun_visible(int visible) {
    if (auto* h = rt::WebHost::current()) h->guard([&] { h->setVisible(visible != 0); });
}

EMSCRIPTEN_KEEPALIVE void ravun_page_hidden() {
    if (auto* h = rt::WebHost::current()) h->guard([&] { h->pageHidden(); });
}

// "frames steps draws stepMs drawMs maxFrameMs" since the last call, for the page's
// measurements.
EMSCRIPTEN_KEEPALIVE const char* ravun_frame_stats() {
    static char buf[160];
    buf[0] = 0;
    if (auto* h = rt::WebHost::current()) {
        const auto s = h->takeStats();
        std::snprintf(buf, sizeof buf, "%ld %ld %ld %.3f %.3f %.3f", s.frames, s.steps, s.draws,
                      s.stepMs, s.drawMs, s.maxFrameMs);
    }
    return buf;
}

namespace {

// "x y w h shown" in stage units; "shown" is 1 when the node and all its ancestors are visible.
std::string boxText(const rt::Node& node, rt::Application& app) {
    bool shown = node.stage() == &app.stage();
    for (const rt::Node* n = &node; n; n = n->parent()) shown = shown && n->visible;
    const auto box = node.bounds(&app.stage());
    char buf[128];
    std::snprintf(buf, sizeof buf, "%g %g %g %g %d", box ? box->x : 0, box ? box->y : 0,
                  box ? box->w : 0, box ? box->h : 0, shown ? 1 : 0);
    return buf;
}

std::shared_ptr<rt::Node> findNode(rt::Application& app, const char* path) {
    auto node = app.root().find(path);
    return node ? node : app.stage().find(path);
}

}  // namespace

// Where a node is, for the page's own checks: its box (above), empty when there is no such
// node. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ravun_node_box(const char* path) {
    static std::string out;
    out.clear();
    auto* h = rt::WebHost::current();
    if (!h) return out.c_str();
    if (auto node = findNode(h->app(), path)) out = boxText(*node, h->app());
    return out.c_str();
}

// The boxes of a node's children, one line each: "name x y w h shown". Children share names
// (every villager is "human"), so a check that must avoid them all asks for the lot.
EMSCRIPTEN_KEEPALIVE const char* ravun_child_boxes(const char* path) {
    static std::string out;
    out.clear();
    auto* h = rt::WebHost::current();
    if (!h) return out.c_str();
    if (auto node = findNode(h->app(), path))
        for (const auto& child : node->children())
            out += child->name() + " " + boxText(*child, h->app()) + "\n";
    return out.c_str();
}

}  // extern "C"
