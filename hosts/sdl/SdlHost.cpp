/*
 * Builds the SDL side of the game in two steps and passes window changes on to the application.
 * openWindow() must come first, then makeApplication(), because updateScreen() and setActive() use
 * window_ and app_ without null checks. Resize events end in updateScreen(), which copies the
 * letterbox size into the device facts; dirty_ carries the redraw request.
 */
#include "hosts/sdl/SdlHost.h"

#include <SDL.h>

#include <stdexcept>
#include <utility>

#include "hosts/sdl/SdlRenderer.h"
#include "hosts/sdl/SdlSoundPort.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "hosts/sdl/SdlWindow.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"

namespace rt {

// Defined here, as is the destructor, because the header only forward-declares the types its
// unique_ptr members own, and destroying those needs the complete types.
SdlHost::SdlHost() = default;

SdlHost::~SdlHost() = default;

void SdlHost::openWindow(const std::string& title, const char* noWindow) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    window_ = std::make_unique<SdlWindow>(title, Stage::kWidth, Stage::kHeight);
    if (!window_->ok()) {
        // The error text is copied before the window goes and SDL quits, since either may change
        // or clear it.
        const std::string why = std::string(noWindow) + ": " + SDL_GetError();
        window_.reset();
        SDL_Quit();
        throw std::runtime_error(why);
    }
    renderer_ = std::make_unique<SdlRenderer>(window_->renderer());
    // Pictures live in their textures only; the hosts never read them back.
    renderer_->setReleasePixels(true);
}

void SdlHost::makeApplication(std::shared_ptr<const AssetSource> source) {
    app_ = std::make_unique<Application>();
    app_->setTextScale(scale_);
    assets_ = std::make_shared<AssetLibrary>(std::move(source), scale_);
    text_ = std::make_shared<SdlTextRasterizer>();
    sound_ = std::make_shared<SdlSoundPort>(assets_);
    Ports& ports = app_->ports();
    ports.assets = assets_;
    ports.text = text_;
    ports.sound = sound_;
}

void SdlHost::tearDown(bool abandon) {
    sound_.reset();
    text_.reset();
    assets_.reset();
    renderer_.reset();
    // Must precede the reset, which destroys the window object.
    if (abandon) window_->abandon();
    window_.reset();
}

bool SdlHost::toStage(double x, double y, double& sx, double& sy) const {
    bool inStage = false;
    window_->toStage(x, y, sx, sy, inStage);
    return inStage;
}

void SdlHost::updateScreen() {
    // The stage is shown whole with bars around it, so the game sees a screen of the
    // stage's own shape: its edge controls stay on the stage rather than in the bars.
    const Letterbox b = window_->letterbox();
    DeviceFacts facts = app_->deviceFacts();
    // An empty letterbox keeps the last usable size, and an unchanged one skips setDeviceFacts();
    // screenChanged() runs either way.
    if (b.w > 0 && b.h > 0 && (facts.screenWidth != b.w || facts.screenHeight != b.h)) {
        facts.screenWidth = b.w;
        facts.screenHeight = b.h;
        app_->setDeviceFacts(facts);
    }
    screenChanged();
    dirty_ = true;
}

void SdlHost::setActive(bool active) {
    if (active == active_) return;
    // Set before the hook and the notification, so a nested call with the same state returns at
    // once.
    active_ = active;
    switching(active);
    if (active)
        app_->notifyActivate();
    else
        app_->notifyDeactivate();
}

void SdlHost::followWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        // SDL follows SIZE_CHANGED with RESIZED when the resize came from outside, so
        // updateScreen() can run twice for one change.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateScreen();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            dirty_ = true;
            break;
        default:
            break;
    }
}

}  // namespace rt
