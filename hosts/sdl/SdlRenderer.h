#pragma once

#include <memory>

#include "runtime/display/Geometry.h"
#include "runtime/display/Node.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

class Image;

// Draws a display tree with an SDL renderer. Each shared image becomes one texture, made on
// its first draw and kept with the image (every copy of a picture draws the same texture).
// Axis-aligned pictures, mirrored ones included, go through plain texture copies; rotated
// ones through textured triangles.
class SdlRenderer {
  public:
    // The renderer must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }

    // Frees each image's pixel copy once its texture exists (the desktop host: pictures
    // then live once in memory). Another renderer can no longer draw such an image.
    void setReleasePixels(bool release) { releasePixels_ = release; }

    // Draws `node` and its visible descendants into the current target. `toTarget` maps
    // the node's parent space (the stage for the stage itself) to target pixels.
    void draw(const Node& node, const Matrix& toTarget);

    // Draws the stage into a stage-sized target texture at `scale` pixels per stage unit,
    // cleared to white first; the texture stays owned by this object.
    SDL_Texture* drawStage(const Node& stage, int scale);

    // The image's texture (made now if need be); null when it has no pixels left.
    SDL_Texture* texture(const Image& image);

    // Draw calls issued since construction (for benchmarks and tests).
    long drawCalls() const { return drawCalls_; }

  private:
    struct Token;
    void drawTree(const Node& node, const Matrix& parent, double alpha, const Tint& tint);
    void drawImage(const Image& image, Box source, Box local, const Matrix& m, double alpha,
                   const Tint& tint);
    void fillBox(Box local, const Matrix& m, std::uint32_t rgb, double alpha, const Tint& tint);

    SDL_Renderer* renderer_;
    std::shared_ptr<Token> token_;
    bool releasePixels_ = false;
    long drawCalls_ = 0;
    SDL_Texture* stageTarget_ = nullptr;
    int stageScale_ = 0;
};

}  // namespace rt
