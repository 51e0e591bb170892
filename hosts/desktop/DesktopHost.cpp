#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include "hosts/desktop/X11Events.h"
#include "hosts/files/FolderAssetSource.h"
#include "hosts/net/CurlHttpPort.h"
#include "hosts/net/WebKitViews.h"
#include "hosts/net/XdgBrowser.h"
#include "hosts/sdl/SdlRenderer.h"
#include "hosts/sdl/SdlSoundPort.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "hosts/sdl/SdlWindow.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

// Monotonic, and unlike the steady clock it goes on counting while the machine sleeps.
std::int64_t bootTimeMs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace

DesktopHost::DesktopHost(const std::string& title) : sleepClock_(bootTimeMs) {
    // Before SDL starts any thread.
    std::vector<std::string> ownEnvironment;
    if (!haveGpuDevice()) ownEnvironment = WebKitViews::leaveOutOpenGl();
    // The click that brings the window to the front is a tap like any other, as in the
    // desktop's other programs and in a browser. SDL would drop a press that comes within
    // 10 ms of the window taking the focus, and a window manager that focuses on click gives
    // the focus just before the press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    openWindow(title, "cannot open a window");
    scale_ = window_->pictureScale();
    makeApplication(FolderAssetSource::open(FolderAssetSource::defaultDir()));
    http_ = std::make_shared<CurlHttpPort>(std::string("Ravun/") + RAVU_VERSION);
    browser_ = std::make_shared<XdgBrowser>();
    browser_->leaveOut(std::move(ownEnvironment));
    SdlWindow* window = window_.get();
    webViews_ = std::make_shared<WebKitViews>(window->x11Window(),
                                              [window] { return window->letterbox(); });
    Ports& ports = app_->ports();
    ports.http = http_;
    ports.webViews = webViews_;
    ports.browser = browser_;
    app_->setKeepAwakeHandler([](bool awake) {
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    // The window system's own events: where each button went, and a window closed from
    // outside. A connection that breaks ends the game as a close does.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    x11Watch_.watch(window->window(), webViews_->x11Display(), [this] { windowGone_ = true; });
    webViews_->setToolkitStarted([this](void* display) { x11Watch_.watchToolkit(display); });
    DeviceFacts facts = app_->deviceFacts();
    facts.osName = SDL_GetPlatform();
    app_->setDeviceFacts(facts);
    updateScreen();
}

DesktopHost::~DesktopHost() {
    app_.reset();
    // The views' windows are children of ours: they go first.
    webViews_->shutdown();
    webViews_.reset();
    http_.reset();
    browser_.reset();
    tearDown(x11Watch_.connectionLost());
    if (!x11Watch_.connectionLost()) SDL_Quit();
}

void DesktopHost::screenChanged() {
    // The stage texture and the texts follow the window's density; pictures stay at the
    // scale they were loaded at.
    if (const int s = window_->pictureScale(); s != scale_) {
        scale_ = s;
        app_->setTextScale(s);
    }
}

void DesktopHost::switching(bool active) {
    // The absence is reported now: a gap that ends with it (focus lost and regained in the
    // first events after a suspend) is not a second one.
    if (!active) sleepGap_.check(sleepClock_(), false);
}

void DesktopHost::close() {
    if (closed_) return;
    closed_ = true;
    // The views' windows went with a window destroyed from outside: the views go now,
    // before the game's exit has them torn down one by one.
    if (windowGone_) webViews_->shutdown();
    app_->notifyExit();
}

std::pair<int, int> DesktopHost::buttonAt(const SDL_MouseButtonEvent& b) {
    // SDL places a button where it last saw the pointer move, and it sees no motion over an
    // ad's window: a press just after leaving an ad would land on the ad's spot. The window
    // system's own event for the button says where it really was.
    std::optional<ButtonPlace> place = std::exchange(buttonPlace_, std::nullopt);
    if (b.which == SDL_TOUCH_MOUSEID || !place || place->down != (b.state == SDL_PRESSED))
        return {b.x, b.y};
    return {place->x, place->y};
}

void DesktopHost::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            close();
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(e.window);
            break;
        case SDL_SYSWMEVENT:
            onWindowSystem(*e.syswm.msg);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept stage is gone with the renderer's targets.
            renderer_->invalidate();
            dirty_ = true;
            break;
        case SDL_KEYDOWN:
            onKey(e.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            onPress(e.button);
            break;
        case SDL_MOUSEMOTION:
            onMotion(e.motion);
            break;
        case SDL_MOUSEBUTTONUP:
            onRelease(e.button);
            break;
        case SDL_MOUSEWHEEL:
            onWheel(e.wheel);
            break;
        case SDL_MULTIGESTURE:
            onPinch(e.mgesture);
            break;
        default:
            break;
    }
}

void DesktopHost::onWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
        // Not HIDDEN and SHOWN: some drivers send those while the window opens.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setActive(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setActive(true);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (!pressed_) app_->dispatchPointerLeave();
            break;
        default:
            followWindow(w);
            break;
    }
}

void DesktopHost::onWindowSystem(const SDL_SysWMmsg& msg) {
    const WindowSystemNote note = readWindowSystemEvent(msg, window_->x11Window());
    switch (note.kind) {
        case WindowSystemNote::Kind::Press:
        case WindowSystemNote::Kind::Release:
            buttonPlace_ = ButtonPlace{note.kind == WindowSystemNote::Kind::Press, note.x, note.y};
            break;
        case WindowSystemNote::Kind::Gone:
            // Destroyed from outside: the game ends as it does on the close button.
            windowGone_ = true;
            close();
            break;
        case WindowSystemNote::Kind::None:
            break;
    }
}

void DesktopHost::onKey(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    const SDL_Keycode key = k.keysym.sym;
    if (key == SDLK_F11 ||
        ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT)))
        window_->toggleFullscreen();
}

void DesktopHost::onPress(const SDL_MouseButtonEvent& b) {
    if (b.button != SDL_BUTTON_LEFT) return;
    const auto [px, py] = buttonAt(b);
    double sx = 0, sy = 0;
    // A press in the bars beside the stage hits nothing.
    if (!toStage(px, py, sx, sy)) return;
    pressed_ = true;
    app_->dispatchPointer(EventType::Press, sx, sy);
}

void DesktopHost::onMotion(const SDL_MouseMotionEvent& m) {
    double sx = 0, sy = 0;
    if (toStage(m.x, m.y, sx, sy) || pressed_)
        app_->dispatchPointer(EventType::Move, sx, sy);
    else
        app_->dispatchPointerLeave();
}

void DesktopHost::onRelease(const SDL_MouseButtonEvent& b) {
    if (b.button != SDL_BUTTON_LEFT) return;
    const auto [px, py] = buttonAt(b);
    if (!pressed_) return;
    pressed_ = false;
    double sx = 0, sy = 0;
    // A drag ends even outside the stage.
    toStage(px, py, sx, sy);
    app_->dispatchPointer(EventType::Release, sx, sy);
}

void DesktopHost::onWheel(const SDL_MouseWheelEvent& w) {
    double steps = w.preciseY;
    if (w.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
    if (steps == 0) return;
    // Away from the user zooms in, a tenth per notch, centred under the pointer.
    double sx = 0, sy = 0;
    toStage(w.mouseX, w.mouseY, sx, sy);
    const double f = std::pow(1.1, steps);
    app_->dispatchZoom(f, f, sx, sy);
}

void DesktopHost::onPinch(const SDL_MultiGestureEvent& g) {
    // dDist is the change of the fingers' spread in touch-device units.
    if (g.numFingers < 2 || g.dDist == 0) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_->window(), &ww, &wh);
    double sx = 0, sy = 0;
    toStage(g.x * ww, g.y * wh, sx, sy);
    const double f = std::clamp(1.0 + 3.0 * g.dDist, 0.5, 2.0);
    app_->dispatchZoom(f, f, sx, sy);
}

void DesktopHost::draw() {
    SDL_Texture* stage = renderer_->drawStage(app_->stage(), scale_);
    if (dirty_) {
        window_->present(stage);
    } else {
        // Only what changed; a frame where nothing did presents nothing.
        const auto& damage = renderer_->damage();
        std::vector<SDL_Rect> areas;
        areas.reserve(damage.size());
        for (const PixelRect& d : damage) areas.push_back({d.x, d.y, d.w, d.h});
        window_->presentAreas(stage, areas.data(), int(areas.size()));
    }
    dirty_ = false;
    presented_ = true;
}

bool DesktopHost::step() {
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e)) handleEvent(e);
    if (windowGone_) close();
    if (closed_ || app_->exitRequested()) return false;
    if (sleepGap_.check(sleepClock_(), active_)) {
        // The absence began when the machine went to sleep, at the last loop before it.
        app_->notifyDeactivate(lastLoopWallMs_);
        app_->notifyActivate();
    }
    lastLoopWallMs_ = app_->wallMs();
    http_->poll();
    browser_->poll();
    // The web views' toolkit starts once the first frame is up, not before it.
    if (presented_) webViews_->pump();
    const bool ran = app_->advance();
    sound_->update();
    if (app_->exitRequested()) return false;
    if (ran || dirty_) draw();
    return true;
}

void DesktopHost::waitForWork() {
    const std::int64_t now = app_->nowMs();
    // In the background there are no frames: only timers, the network and the window's own
    // events wake the game, and those last end the wait at once.
    double wait = active_ ? 50 : 1000;
    if (auto due = app_->nextFrameDueMs()) wait = std::min(wait, *due - double(now));
    if (auto t = app_->timers().nextDueMs()) wait = std::min(wait, double(*t - now));
    // The clock counts whole milliseconds: what is due within part of one runs once the next
    // one begins, so the wait takes that whole millisecond instead of coming round at once
    // and spinning until then.
    if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait)));
}

int DesktopHost::exitCode() const {
    return app_->exitRequested().value_or(0);
}

int DesktopHost::run(const std::function<void()>& onStart) {
    try {
        if (onStart) onStart();
        draw();
        // The pictures that the title did not need were decoded behind its first frame; a
        // broken one still stops the start, naming itself.
        assets_->finishPictures();
        while (step()) waitForWork();
    } catch (const AssetError& e) {
        // A broken or missing asset: say which file and element, and stop cleanly.
        std::fprintf(stderr, "ravun: %s\n", e.what());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ravun", e.what(), window_->window());
        return 1;
    }
    return exitCode();
}

}  // namespace rt
