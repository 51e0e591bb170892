#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

class Image;

// The same picture rendered at more pixels, for when it is seen magnified (the map's zoom).
// Every rendering covers the picture's whole box in the same logical units, so layouts and
// hit tests never see which one is drawn. A large rendering comes in tiles, loaded only where
// the picture shows.
class SharperPictures {
  public:
    // Where one tile of a rendering lies, in picture units: its image's pixel (0, 0) sits at
    // `origin`, and it stands for `box` of the picture (a tile's image reaches a pixel past its
    // box into each neighbour, so that filtering across a seam reads the same pixels).
    struct Tile {
        int index = 0;
        Point origin;
        Box box;
    };

    virtual ~SharperPictures() = default;
    // The renderings' scales (pixels per unit), ascending, each above the picture's own.
    virtual const std::vector<double>& scales() = 0;
    // The tiles of rendering `level` that `area` (picture units) touches.
    virtual void tiles(std::size_t level, const Box& area, std::vector<Tile>& out) const = 0;
    // Starts loading a tile: its image, whose pixels may follow (Image::pixelsReady()).
    // Throws AssetError when the file is missing or is not a picture.
    virtual std::shared_ptr<const Image> load(std::size_t level, int index) = 0;
};

}  // namespace rt
