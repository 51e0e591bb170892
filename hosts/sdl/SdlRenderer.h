#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "runtime/display/DamageTracker.h"
#include "runtime/display/DisplayList.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Node.h"
#include "runtime/display/PictureChoice.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

class Image;

// Draws a display tree with an SDL renderer. Each shared image becomes one texture, made on
// its first draw and kept with the image (every copy of a picture draws the same texture).
// Axis-aligned pictures, mirrored ones included, go through plain texture copies; rotated
// ones through textured triangles.
//
// The stage target is kept between frames and only what changed is repainted, clipped to the
// damaged areas. SDL's software renderer samples a scaled copy differently when a clip cuts
// it, so there a scaled picture is first stretched whole into a texture of its own (kept while
// it is drawn at that size) and copied unscaled: pixels come out as from an unclipped copy.
//
// Where an opaque item covers a whole damaged area, nothing under it is drawn there.
//
// A picture seen magnified is drawn from the sharper rendering nearest above the scale it is
// seen at, once its tiles are loaded (PictureChoice); drawStage starts each frame's choice.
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

    // Brings the stage-sized target texture (at `scale` pixels per stage unit, white behind
    // the tree) up to date with the tree, repainting only what changed since the last call;
    // the texture stays owned by this object. damage() says what was repainted.
    SDL_Texture* drawStage(const Node& stage, int scale);
    // The target pixels the last drawStage repainted: empty when nothing changed.
    const std::vector<PixelRect>& damage() const { return tracker_.damage(); }
    // The next drawStage repaints everything (the target's pixels were lost, or a test).
    void invalidate() { tracker_.invalidate(); }
    // False: every drawStage repaints everything (the reference the damage is checked against).
    void setTrackDamage(bool track) { trackDamage_ = track; }

    // The image's texture (made now if need be); null when it has no pixels left.
    SDL_Texture* texture(const Image& image);

    // Draw calls issued since construction (for benchmarks and tests).
    long drawCalls() const { return drawCalls_; }

    // The sharper renderings in use (their memory, for tests and measurements).
    const PictureChoice& pictures() const { return choice_; }
    // New tiles loaded per frame at most (where the drawing thread decodes them).
    void setLoadsPerFrame(int n) { choice_.setLoadsPerFrame(n); }
    // True: draw() first waits for the sharper renderings it wants (screenshots).
    void setWaitForSharper(bool wait) { waitForSharper_ = wait; }

  private:
    struct Token;
    struct Stretched {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
        long lastUse = 0;
    };
    using StretchKey = std::tuple<const Image*, int, int, int, int, int, int>;

    void drawItems(const std::vector<DrawItem>& items, const PixelRect* area, std::size_t from = 0);
    // The items with each magnified picture replaced by its chosen tiles.
    std::vector<DrawItem> withChoices(const std::vector<DrawItem>& items,
                                      std::vector<PictureChoice::Choice> choices) const;
    // copy: the item hides what lies under it in the area drawn, and is copied, not blended.
    void drawItem(const DrawItem& item, bool copy = false);
    void drawImage(const DrawItem& item, bool copy = false);
    // Whether the item sets every pixel of the area whatever lies under it.
    bool hides(const DrawItem& item, const PixelRect& area);
    void fillBox(const DrawItem& item);
    // Software renderer: the texture of `item` scaled to its whole size, made first when needed.
    SDL_Texture* stretched(const DrawItem& item, SDL_Texture* tex);
    void prepareStretches(const std::vector<DrawItem>& items, const PixelRect* area);
    void dropUnusedStretches();

    SDL_Renderer* renderer_;
    std::shared_ptr<Token> token_;
    bool releasePixels_ = false;
    bool software_ = false;
    bool trackDamage_ = true;
    long drawCalls_ = 0;
    long frame_ = 0;
    SDL_Texture* stageTarget_ = nullptr;
    int stageScale_ = 0;
    DamageTracker tracker_;
    std::map<StretchKey, Stretched> stretches_;
    long long stretchedPixels_ = 0;
    PictureChoice choice_;
    bool waitForSharper_ = false;
    std::map<const Node*, int> stageLevels_;  // what each picture of the last stage drew
};

}  // namespace rt
