/*
 * Opens the window with a renderer and converts between window coordinates, output pixels and
 * stage units. The constructor reports a failure and leaves the pointers null, which the other
 * methods check before using them. present() and toStage() fit the stage with the same letterbox,
 * so a pointer position matches what is drawn under it.
 */
#include "hosts/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace rt {

namespace {

// OpenGL drawn by the CPU (Mesa's llvmpipe on a machine without a GPU) is slower than SDL's own
// software renderer, so such a renderer is swapped for that one; SDL_RENDER_DRIVER still wins.
bool emulatesGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The prefix test also matches the OpenGL ES drivers, whose names begin the same way.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
           std::strstr(name, "SwiftShader");
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int stageW, int stageH, bool hidden)
    : stageW_(stageW), stageH_(stageH) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ravun: no video (%s)\n", SDL_GetError());
        return;
    }
    int w = stageW, h = stageH;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Fits 85% of the usable area along the tighter axis. A stage of 800 by 600 on 1920 by
        // 1040 gives min(2.04, 1.47), so the window is about 1178 wide. Without usable bounds the
        // stage size is kept.
        double s = std::min(usable.w * 0.85 / stageW, usable.h * 0.85 / stageH);
        s = std::clamp(s, 0.4, 3.0);
        w = int(stageW * s);
        h = int(stageH * s);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               flags);
    if (!window_) {
        std::fprintf(stderr, "ravun: cannot open a window (%s)\n", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, stageW / 4, stageH / 4);
    // Accelerated when there is a GPU; the software renderer otherwise (and under the
    // dummy driver), which is faster than llvmpipe on small machines.
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // A driver chosen through the hint is kept even if it is slow. The old renderer must be
    // destroyed first, as SDL allows one per window.
    if (renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && emulatesGpu(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (!renderer_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) std::fprintf(stderr, "ravun: no renderer (%s)\n", SDL_GetError());
}

SdlWindow::~SdlWindow() {
    // The renderer belongs to the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::pixelSize(int& w, int& h) const {
    // Stays 0 by 0 without a window. The window size is the fallback when the renderer cannot
    // report its output size.
    w = h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

unsigned long SdlWindow::x11Window() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version to know the struct's layout, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
        return static_cast<unsigned long>(info.info.x11.window);
#endif
    return 0;
}

Letterbox SdlWindow::letterbox() const {
    int w, h;
    pixelSize(w, h);
    return Letterbox::fit(w, h, stageW_, stageH_);
}

int SdlWindow::pictureScale() const {
    // The comparison is strict: a letterbox scale of 1.25 gives 1, and 1.3 gives 2.
    return letterbox().scale > 1.25 ? 2 : 1;
}

void SdlWindow::toStage(double wx, double wy, double& sx, double& sy, bool& inStage) const {
    int pw, ph, ww = 1, wh = 1;
    pixelSize(pw, ph);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // On a high-density display the output has more pixels than the window has units: at 800 units
    // and 1600 pixels, wx = 100 becomes px = 200. A zero window size skips the division.
    double px = ww > 0 ? wx * pw / ww : wx, py = wh > 0 ? wy * ph / wh : wy;
    Letterbox b = Letterbox::fit(pw, ph, stageW_, stageH_);
    inStage = b.inside(px, py);
    b.toStage(px, py, sx, sy);
}

bool SdlWindow::fullscreen() const {
    // The desktop flag includes the plain fullscreen bit, so this is true in either mode.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() {
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::present(SDL_Texture* stage) {
    if (!renderer_) return;
    // The target must be the window before clearing. The black clear leaves the bars around the
    // stage, and a null `stage` shows plain black.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Letterbox b = letterbox();
    SDL_Rect dst{b.x, b.y, b.w, b.h};
    if (stage) SDL_RenderCopy(renderer_, stage, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

}  // namespace rt
