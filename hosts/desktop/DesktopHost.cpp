#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    window_ = std::make_unique<SdlWindow>(title, Stage::kWidth, Stage::kHeight);
    if (!window_->ok()) {
        window_.reset();
        SDL_Quit();
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    renderer_ = std::make_unique<SdlRenderer>(window_->renderer());
    // Pictures live in their textures only; the desktop never reads them back.
    renderer_->setReleasePixels(true);
    scale_ = window_->pictureScale();

    app_ = std::make_unique<Application>();
    app_->setTextScale(scale_);
    assets_ = std::make_shared<AssetLibrary>(
        FolderAssetSource::open(FolderAssetSource::defaultDir()), scale_);
    text_ = std::make_shared<SdlTextRasterizer>();
    sound_ = std::make_shared<SdlSoundPort>(assets_);
    http_ = std::make_shared<CurlHttpPort>(std::string("Ravun/") + RAVU_VERSION);
    browser_ = std::make_shared<XdgBrowser>();
    SdlWindow* window = window_.get();
    webViews_ = std::make_shared<WebKitViews>(window->x11Window(),
                                              [window] { return window->letterbox(); });
    Ports& ports = app_->ports();
    ports.assets = assets_;
    ports.text = text_;
    ports.sound = sound_;
    ports.http = http_;
    ports.webViews = webViews_;
    ports.browser = browser_;
    app_->setKeepAwakeHandler([](bool awake) {
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    DeviceFacts facts = app_->deviceFacts();
    facts.osName = SDL_GetPlatform();
    app_->setDeviceFacts(facts);
    updateScreen();
}

DesktopHost::~DesktopHost() {
    // The game's nodes hold textures of this renderer and the ports hold the mixer and the
    // fonts: all of them go before the window and SDL itself.
    app_.reset();
    // The views' windows are children of ours: they go first.
    webViews_->shutdown();
    webViews_.reset();
    http_.reset();
    browser_.reset();
    sound_.reset();
    text_.reset();
    assets_.reset();
    renderer_.reset();
    window_.reset();
    SDL_Quit();
}

void DesktopHost::updateScreen() {
    // The stage is shown whole with bars around it, so the game sees a screen of the
    // stage's own shape: its edge controls stay on the stage rather than in the bars.
    const Letterbox b = window_->letterbox();
    DeviceFacts facts = app_->deviceFacts();
    if (b.w > 0 && b.h > 0 && (facts.screenWidth != b.w || facts.screenHeight != b.h)) {
        facts.screenWidth = b.w;
        facts.screenHeight = b.h;
        app_->setDeviceFacts(facts);
    }
    // The stage texture and the texts follow the window's density; pictures stay at the
    // scale they were loaded at.
    if (const int s = window_->pictureScale(); s != scale_) {
        scale_ = s;
        app_->setTextScale(s);
    }
    dirty_ = true;
}

void DesktopHost::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active) {
        app_->notifyActivate();
    } else {
        // The absence is reported now: a gap that ends with it (focus lost and regained in
        // the first events after a suspend) is not a second one.
        sleepGap_.check(sleepClock_(), false);
        app_->notifyDeactivate();
    }
}

std::pair<int, int> DesktopHost::buttonAt(const SDL_MouseButtonEvent& b) const {
    // SDL places a button where it last saw the pointer move, and it sees no motion over an
    // ad's window: a press just after leaving an ad would land on the ad's spot. The window
    // system knows where the pointer really is.
    if (!webViews_->available() || b.which == SDL_TOUCH_MOUSEID) return {b.x, b.y};
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_->window(), &wx, &wy);
    return {gx - wx, gy - wy};
}

void DesktopHost::handleEvent(const SDL_Event& e) {
    double sx = 0, sy = 0;
    bool inStage = false;
    switch (e.type) {
        case SDL_QUIT:
            if (!closed_) {
                closed_ = true;
                app_->notifyExit();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (!closed_) {
                        closed_ = true;
                        app_->notifyExit();
                    }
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
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateScreen();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    dirty_ = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    if (!pressed_) app_->dispatchPointerLeave();
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept stage is gone with the renderer's targets.
            renderer_->invalidate();
            dirty_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 ||
                ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                 (e.key.keysym.mod & KMOD_ALT)))
                window_->toggleFullscreen();
            break;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            const auto [px, py] = buttonAt(e.button);
            window_->toStage(px, py, sx, sy, inStage);
            // A press in the bars beside the stage hits nothing.
            if (!inStage) break;
            pressed_ = true;
            app_->dispatchPointer(EventType::Press, sx, sy);
            break;
        }
        case SDL_MOUSEMOTION:
            window_->toStage(e.motion.x, e.motion.y, sx, sy, inStage);
            if (inStage || pressed_)
                app_->dispatchPointer(EventType::Move, sx, sy);
            else
                app_->dispatchPointerLeave();
            break;
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT || !pressed_) break;
            pressed_ = false;
            const auto [px, py] = buttonAt(e.button);
            window_->toStage(px, py, sx, sy, inStage);
            app_->dispatchPointer(EventType::Release, sx, sy);
            break;
        }
        case SDL_MOUSEWHEEL: {
            double steps = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps == 0) break;
            // Away from the user zooms in, a tenth per notch, centred under the pointer.
            window_->toStage(e.wheel.mouseX, e.wheel.mouseY, sx, sy, inStage);
            const double f = std::pow(1.1, steps);
            app_->dispatchZoom(f, f, sx, sy);
            break;
        }
        case SDL_MULTIGESTURE: {
            // A pinch: dDist is the change of the fingers' spread in touch-device units.
            if (e.mgesture.numFingers < 2 || e.mgesture.dDist == 0) break;
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_->window(), &ww, &wh);
            window_->toStage(e.mgesture.x * ww, e.mgesture.y * wh, sx, sy, inStage);
            const double f = std::clamp(1.0 + 3.0 * e.mgesture.dDist, 0.5, 2.0);
            app_->dispatchZoom(f, f, sx, sy);
            break;
        }
        default:
            break;
    }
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
}

bool DesktopHost::step() {
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e)) handleEvent(e);
    if (closed_ || app_->exitRequested()) return false;
    if (sleepGap_.check(sleepClock_(), active_)) {
        // The absence began when the machine went to sleep, at the last loop before it.
        app_->notifyDeactivate(lastLoopWallMs_);
        app_->notifyActivate();
    }
    lastLoopWallMs_ = app_->wallMs();
    http_->poll();
    browser_->poll();
    webViews_->pump();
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
    if (wait >= 1) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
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
