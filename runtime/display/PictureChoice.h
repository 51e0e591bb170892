#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "runtime/display/DisplayList.h"
#include "runtime/display/SharperPictures.h"

namespace rt {

// Chooses, for each picture a frame draws, the rendering nearest above the scale it is seen
// at (Image::sharper): a picture magnified by the map's zoom is drawn from its sharper
// renderings, tile by tile where only a part shows, in the same place and size. Tiles are
// loaded when first wanted (their pixels decoded off the drawing thread where there are
// threads) and drawn from the first frame that finds all the tiles it shows ready; until then
// the picture keeps the sharpest rendering it has whole. Tiles not drawn for a while are let
// go, and the longest unused beyond a memory budget.
class PictureChoice {
  public:
    // What an item draws: `level` 0 its own image, k its k-th sharper rendering, then made of
    // `pieces` (one item per tile, each a cut of a tile's image).
    struct Choice {
        int level = 0;
        std::vector<DrawItem> pieces;
    };

    // Decoded pixels kept for sharper renderings beyond the tiles drawn in the last frame.
    static constexpr long long kBudgetBytes = 48ll << 20;
    // Tiles not drawn for this many frames are let go.
    static constexpr long kIdleFrames = 48;
    // A picture seen at up to this much more than its pixels stays as it is.
    static constexpr double kSlack = 1.02;

    // A new frame: tiles decoded since the last one become drawable, all at once, so that
    // every drawing of one frame chooses alike; unused tiles go as said above.
    void newFrame();
    // The choice for each item (same order); asks for the tiles they want and do not have.
    std::vector<Choice> choose(const std::vector<DrawItem>& items, int targetWidth,
                               int targetHeight);
    // Waits until every tile asked for is decoded (a screenshot); the next frame draws them.
    void waitForTiles();
    // New tiles asked for in one choose() at most (where each costs the drawing thread a
    // decode); 0 sets no limit.
    void setLoadsPerFrame(int n) { loadsPerFrame_ = n; }

    long long bytes() const { return bytes_; }    // decoded pixels held
    int lastLoads() const { return lastLoads_; }  // tiles the last choose() asked for
    std::size_t tiles() const { return tiles_.size(); }

  private:
    struct Entry {
        std::shared_ptr<SharperPictures> owner;  // keeps the key's address its own
        std::shared_ptr<const Image> image;
        bool ready = false, failed = false;
        long lastUse = 0;
        long long bytes = 0;
    };
    using Key = std::tuple<const SharperPictures*, std::size_t, int>;

    // The tiles of a rendering over `area`: all drawable (marked as used) or nothing.
    bool drawable(const std::shared_ptr<SharperPictures>& s, std::size_t level, const Box& area,
                  std::vector<std::pair<SharperPictures::Tile, Entry*>>& out);
    void request(const std::shared_ptr<SharperPictures>& s, std::size_t level, const Box& area,
                 int& loads);
    void drop(std::map<Key, Entry>::iterator it);

    std::map<Key, Entry> tiles_;
    std::vector<SharperPictures::Tile> scratch_;
    long frame_ = 0;
    long long bytes_ = 0;
    int loadsPerFrame_ = 32;
    int lastLoads_ = 0;
};

}  // namespace rt
