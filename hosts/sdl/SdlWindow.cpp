/*
 * Opens the game window, chooses between an accelerated and a software renderer, and shows the
 * finished stage texture in a letterbox. With a GPU the stage is copied and presented by the
 * renderer. In software the stage is read back from its texture, stretched on the CPU and written
 * into the window's own surface, whole or only around the changed areas. Drawing and mouse mapping
 * both use Letterbox::fit on the window's size in pixels, so a click lands on what is seen there.
 * If opening fails, the window or renderer pointer stays null.
 */
#include "hosts/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace rt {

namespace {

// OpenGL drawn by the CPU (Mesa's llvmpipe on a machine without a GPU) is slower than SDL's own
// software renderer, so such a renderer is swapped for that one; SDL_RENDER_DRIVER still wins.
bool emulatesGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters also takes in SDL's OpenGL ES drivers, whose names begin the same
    // way.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the program needs no link to OpenGL. The answer is for the current
    // context, so it is asked right after the renderer is made.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    // With no name to judge by, the renderer is kept.
    if (!name) return false;
    return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
           std::strstr(name, "SwiftShader");
}

}  // namespace

bool haveGpuDevice() {
#if defined(__linux__)
    // With an error code, a missing /dev/dri gives an empty loop instead of an exception.
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
#else
    // No device check on other systems; the constructor can still turn down an emulated renderer
    // afterwards.
    return true;
#endif
}

SdlWindow::SdlWindow(const std::string& title, int stageW, int stageH, bool hidden)
    : stageW_(stageW), stageH_(stageH) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ravun: no video (%s)\n", SDL_GetError());
        return;
    }
    int w = stageW, h = stageH;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The window takes up to 85 percent of the usable screen, held to 0.4 to 3 times the
        // stage. A 500 by 500 stage on 2000 by 1000 usable gives min(3.4, 1.7) = 1.7, so a window
        // of 850 by 850. Without usable bounds it opens at stage size.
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
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // A Linux machine whose kernel offers no GPU needs no OpenGL started (llvmpipe's threads
    // and memory) to find that out.
    const bool software = driver ? SDL_strcasecmp(driver, "software") == 0 : !haveGpuDevice();
    if (!software) {
        renderer_ = SDL_CreateRenderer(
            window_, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        // Skipped when the hint names a driver. The renderer has to be destroyed before
        // openSoftware, since SDL does not allow a window surface beside a renderer on the same
        // window.
        if (renderer_ && !driver && emulatesGpu(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    // Reached in three cases: software was chosen, the accelerated renderer could not be made, or
    // it was emulated. SDL's own software renderer on the window is the last resort.
    if (!renderer_ && !openSoftware())
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) std::fprintf(stderr, "ravun: no renderer (%s)\n", SDL_GetError());
}

bool SdlWindow::openSoftware() {
    // The window's own framebuffer: through shared memory on X11 rather than a GL texture
    // (SDL's default), which costs llvmpipe's threads and memory and more time per present.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!SDL_GetWindowSurface(window_)) return false;
    // The canvas only gives the renderer something to be created on. The stage is drawn into a
    // target texture and reaches the window through presentSoftware, so one pixel is enough.
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas_) renderer_ = SDL_CreateSoftwareRenderer(canvas_);
    if (renderer_) return true;
    // A null canvas again, so the fallback renderer starts with nothing left over from this
    // attempt.
    if (canvas_) SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
    return false;
}

// The renderer goes first because it draws into the canvas and the window. An abandoned window is
// left undestroyed.
SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
    if (window_ && !abandoned_) SDL_DestroyWindow(window_);
}

void SdlWindow::pixelSize(int& w, int& h) const {
    w = h = 0;
    if (software()) {
        // Asks the window, because a renderer made on the canvas would report the canvas's size of
        // one pixel.
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        return;
    }
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

unsigned long SdlWindow::x11Window() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL fills the structure only when the caller states the version it was built with.
    SDL_VERSION(&info.version);
    if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
        return static_cast<unsigned long>(info.info.x11.window);
#endif
    // Zero says there is no X11 window, on other systems and under other video drivers alike.
    return 0;
}

Letterbox SdlWindow::letterbox() const {
    int w, h;
    pixelSize(w, h);
    return Letterbox::fit(w, h, stageW_, stageH_);
}

int SdlWindow::pictureScale() const {
    // Stage pixels per unit: 1 up to and including a letterbox scale of 1.25, and 2 above. It
    // never goes past 2, so a larger window is filled by stretching.
    return letterbox().scale > 1.25 ? 2 : 1;
}

void SdlWindow::toStage(double wx, double wy, double& sx, double& sy, bool& inStage) const {
    int pw, ph, ww = 1, wh = 1;
    pixelSize(pw, ph);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions come in window units, which differ from pixels on a high-DPI screen: x 400
    // in a window 800 wide with 1600 pixels is pixel 800. Stage coordinates are set even for
    // points on the black bars; inStage tells them apart.
    double px = ww > 0 ? wx * pw / ww : wx, py = wh > 0 ? wy * ph / wh : wy;
    Letterbox b = Letterbox::fit(pw, ph, stageW_, stageH_);
    inStage = b.inside(px, py);
    b.toStage(px, py, sx, sy);
}

bool SdlWindow::fullscreen() const {
    // The desktop flag includes the bit of ordinary fullscreen, so either kind counts.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() {
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::presentAreas(SDL_Texture* stage, const SDL_Rect* areas, int count) {
    // With no changed areas the window keeps what it shows.
    if (!renderer_ || count <= 0) return;
    if (software())
        presentSoftware(stage, areas, count, false);
    else
        present(stage);
}

void SdlWindow::present(SDL_Texture* stage) {
    if (!renderer_) return;
    if (software()) {
        presentSoftware(stage, nullptr, 0, true);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    // Black for the bars around the letterbox, and for the whole window when there is no stage.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Letterbox b = letterbox();
    SDL_Rect dst{b.x, b.y, b.w, b.h};
    if (stage) SDL_RenderCopy(renderer_, stage, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

}  // namespace rt

namespace rt {

void SdlWindow::presentSoftware(SDL_Texture* stage, const SDL_Rect* areas, int count, bool whole) {
    // Fetched for each present, because SDL invalidates the surface when the window is resized.
    SDL_Surface* frame = SDL_GetWindowSurface(window_);
    if (!frame || frame->format->BytesPerPixel != 4) return;
    // Whole bytes for each channel: the stretch mixes the bytes of a pixel as they lie.
    for (Uint32 mask : {frame->format->Rmask, frame->format->Gmask, frame->format->Bmask})
        if (std::popcount(mask) != 8 || std::countr_zero(mask) % 8 != 0) return;
    int tw = 0, th = 0;
    if (stage) SDL_QueryTexture(stage, nullptr, nullptr, &tw, &th);
    const Letterbox b = Letterbox::fit(frame->w, frame->h, stageW_, stageH_);
    stretch_.setGeometry(tw, th, b.x, b.y, b.w, b.h);
    const StageStretch::Frame into{static_cast<std::uint8_t*>(frame->pixels),
                                   frame->pitch,
                                   frame->w,
                                   frame->h,
                                   frame->format->Rmask,
                                   frame->format->Gmask,
                                   frame->format->Bmask,
                                   frame->format->Amask};
    // Laid out like the whole texture, so a part that is read lands at its own place and the
    // stretch can use texture coordinates directly.
    mirror_.resize(std::size_t(tw) * th * 4);
    // Reads the texture's pixels that window pixels [x0, x1) x [y0, y1) are made from, then
    // draws those window pixels.
    auto show = [&](int x0, int y0, int x1, int y1) {
        int sx0, sy0, sx1, sy1;
        stretch_.sourceOf(x0, y0, x1, y1, sx0, sy0, sx1, sy1);
        if (sx1 <= sx0 || sy1 <= sy0) return;
        const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
        // Read in the window's pixel format, so the stretch needs no conversion. In a texture 800
        // wide, a part starting at (10, 2) is written from byte (2 * 800 + 10) * 4 = 6440.
        SDL_RenderReadPixels(renderer_, &src, frame->format->format,
                             mirror_.data() + (std::size_t(sy0) * tw + sx0) * 4, tw * 4);
        stretch_.draw(mirror_.data(), tw * 4, into, x0, y0, x1, y1);
    };
    if (SDL_MUSTLOCK(frame)) SDL_LockSurface(frame);
    // SDL_RenderReadPixels reads from the current target, so the stage has to be set before any
    // call to show.
    SDL_SetRenderTarget(renderer_, stage);
    if (whole) {
        // Clears the bars too; this has to come before the stage is drawn over it.
        SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 0, 0, 0));
        if (stage) show(b.x, b.y, b.x + b.w, b.y + b.h);
    }
    std::vector<SDL_Rect> changed;
    for (int i = 0; !whole && stage && i < count; ++i) {
        const SDL_Rect& a = areas[i];
        // The window pixels whose filter reaches into the area: half a texture pixel more on
        // each side, and one for rounding.
        const double kx = double(b.w) / tw, ky = double(b.h) / th;
        // At 1.5 window pixels per texture pixel this is ceil(0.75 + 0.5) + 1 = 3. A smaller
        // margin would leave old pixels along the edge of a change.
        const int m = int(std::ceil(0.5 * std::max(kx, ky) + 0.5)) + 1;
        // Held inside the letterbox, so a partial present never touches the bars.
        const int x0 = std::max(b.x, int(std::floor(b.x + a.x * kx)) - m);
        const int y0 = std::max(b.y, int(std::floor(b.y + a.y * ky)) - m);
        const int x1 = std::min(b.x + b.w, int(std::ceil(b.x + (a.x + a.w) * kx)) + m);
        const int y1 = std::min(b.y + b.h, int(std::ceil(b.y + (a.y + a.h) * ky)) + m);
        if (x1 <= x0 || y1 <= y0) continue;
        show(x0, y0, x1, y1);
        changed.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
    // The surface is unlocked by now. A partial present sends only the rectangles redrawn, and
    // nothing at all when there were none.
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else if (!changed.empty())
        SDL_UpdateWindowSurfaceRects(window_, changed.data(), int(changed.size()));
}

}  // namespace rt
