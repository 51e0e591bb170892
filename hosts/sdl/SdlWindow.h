#pragma once

#include <string>

#include "hosts/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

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
    SDL_Renderer* renderer() const { return renderer_; }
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

    void toggleFullscreen();
    bool fullscreen() const;

    // Clears to the bar colour and copies the stage texture into its letterbox.
    void present(SDL_Texture* stage);

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int stageW_, stageH_;
};

}  // namespace rt
