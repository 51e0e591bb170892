/*
 * Renders a node tree in software into a memory surface, which can then be read pixel by pixel or
 * saved as PNG. render() clears the whole canvas first, so pixel() and writePng() see the latest
 * call alone.
 */
#include "hosts/headless/HeadlessRender.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "hosts/sdl/SdlRenderer.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"

namespace rt {

HeadlessRender::HeadlessRender(int pictureScale) : scale_(std::clamp(pictureScale, 1, 4)) {
    // RGBA32 puts the bytes in the order r, g, b, a on any machine, which pixel() relies on.
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, Stage::kWidth * scale_, Stage::kHeight * scale_, 32,
                                             SDL_PIXELFORMAT_RGBA32);
    if (canvas_) sdl_ = SDL_CreateSoftwareRenderer(canvas_);
    if (!sdl_) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        if (canvas_) SDL_FreeSurface(canvas_);
        throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    draw_ = std::make_unique<SdlRenderer>(sdl_);
    // A screenshot shows the sharper renderings a magnified picture would have on a screen.
    draw_->setWaitForSharper(true);
}

HeadlessRender::~HeadlessRender() {
    // Torn down in reverse order: draw_ uses the renderer, and the renderer draws into the
    // surface.
    draw_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(canvas_);
}

int HeadlessRender::width() const {
    return canvas_->w;
}
int HeadlessRender::height() const {
    return canvas_->h;
}

void HeadlessRender::render(const Node& root) {
    SDL_SetRenderDrawColor(sdl_, 255, 255, 255, 255);
    SDL_RenderClear(sdl_);
    // The node's parents place it on the stage; the node's own transform is applied by draw.
    Matrix toTarget{double(scale_), 0, 0, double(scale_), 0, 0};
    if (const Node* p = root.parent()) toTarget = toTarget * p->worldMatrix();
    draw_->draw(root, toTarget);
    // SDL may queue draw calls; presenting carries them out, so the surface holds the picture
    // afterwards.
    SDL_RenderPresent(sdl_);
}

HeadlessRender::Pixel HeadlessRender::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= canvas_->w || y >= canvas_->h) return {};
    // Rows are pitch bytes apart, which may exceed width times 4.
    const auto* p = static_cast<const std::uint8_t*>(canvas_->pixels) +
                    static_cast<size_t>(y) * canvas_->pitch + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool HeadlessRender::writePng(const std::string& path) const {
    return IMG_SavePNG(canvas_, path.c_str()) == 0;
}

}  // namespace rt
