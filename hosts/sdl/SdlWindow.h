#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/sdl/Letterbox.h"
#include "hosts/sdl/StageStretch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace rt {

// Whether the machine has a GPU device (on Linux: a DRM card or render node, or an NVIDIA
// device). Without one OpenGL can only be drawn by the CPU.
bool haveGpuDevice();

// The game's window: resizable, high-density aware, with the stage letterboxed in it.
// Sizes in pixels unless said otherwise.
class SdlWindow {
  public:
    // Opens at the largest 2:3 size that fits about 85 % of the usable display area.
    // `hidden` keeps it off screen (the gallery's PNG mode, tests).
    SdlWindow(const std::string& title, int stageW, int stageH, bool hidden = false);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    // What the stage is drawn with. Without a GPU that is SDL's software renderer on a
    // surface of its own, and the window shows its pixels through the window system's
    // shared memory (no GL-backed framebuffer, which llvmpipe makes dear).
    SDL_Renderer* renderer() const { return renderer_; }
    bool software() const { return canvas_ != nullptr; }
    // The window's X11 id, 0 when it is not an X11 window (another video driver).
    unsigned long x11Window() const;

    // Drawable size (pixels) and the stage's place in it.
    void pixelSize(int& w, int& h) const;
    Letterbox letterbox() const;
    // Picture scale that keeps the stage crisp: 2 when a stage unit covers more than 1.25
    // pixels, else 1.
    int pictureScale() const;

    // Window event coordinates (points) to stage units; HiDPI windows report points, not pixels.
    void toStage(double wx, double wy, double& sx, double& sy, bool& inStage) const;

    // The window system's connection is gone: the window is left to it (SDL would wait for
    // its answer to the window's hiding for ever) and the destructor frees only our own.
    void abandon() { abandoned_ = true; }

    void toggleFullscreen();
    bool fullscreen() const;

    // Shows the stage texture (a target texture of renderer()) in its letterbox with bars
    // around it.
    void present(SDL_Texture* stage);
    // The same where only `areas` of the texture (its pixels, `count` of them) changed since
    // the last present: the window pixels made from those are updated where the window
    // allows it. No areas, nothing to do.
    void presentAreas(SDL_Texture* stage, const SDL_Rect* areas, int count);

  private:
    bool openSoftware();
    void presentSoftware(SDL_Texture* stage, const SDL_Rect* areas, int count, bool whole);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int stageW_, stageH_;
    bool abandoned_ = false;
    SDL_Surface* canvas_ = nullptr;     // the software renderer's own (unused) surface
    std::vector<std::uint8_t> mirror_;  // the stage texture's pixels in the window's format
    StageStretch stretch_;
};

}  // namespace rt
