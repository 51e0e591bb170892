#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace rt {

class Node;
class SdlRenderer;

// Draws a display tree into a stage-sized image with SDL's software renderer, without a
// window, for screenshot tests and the gallery's PNG output. Pixel (x, y) of the image is
// stage point (x / scale, y / scale). Magnified pictures come out as sharp as the game draws
// them once their sharper renderings have loaded.
class HeadlessRender {
  public:
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    explicit HeadlessRender(int pictureScale = 1);
    ~HeadlessRender();
    HeadlessRender(const HeadlessRender&) = delete;
    HeadlessRender& operator=(const HeadlessRender&) = delete;

    int scale() const { return scale_; }
    int width() const;  // pixels
    int height() const;

    // Clears to white and draws the tree as the stage would show it: `root` is the stage
    // or a node drawn at its own place on it.
    void render(const Node& root);
    Pixel pixel(int x, int y) const;  // transparent black outside the image
    // Writes the last render; false (with the reason in SDL_GetError) when it cannot.
    bool writePng(const std::string& path) const;

    SdlRenderer& renderer() { return *draw_; }

  private:
    int scale_;
    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
};

}  // namespace rt
