#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/assets/AssetSource.h"

namespace rt {

class PictureDecoder;
class SharperPictures;

// The sharper renderings of the pictures that the map's zoom magnifies. The asset build lists
// them in "art/zoom/index.txt", a line "name scale width height tile" each (tile 0: one file
// "art/zoom/<name>@<scale>x.png", else tiles "<name>@<scale>x-<column>-<row>.png" of that many
// pixels, each with a pixel of its neighbours around it). A picture listed there also offers
// its ordinary 2x file on a 1x window. The list is read the first time a picture is drawn
// magnified, so a game that never zooms never reads it. Where the source reads from a server
// (AssetSource::readLater), a tile's bytes come in the background and are decoded as they come.
class ZoomPictures : public std::enable_shared_from_this<ZoomPictures> {
  public:
    // Made with std::make_shared (the pictures it hands out keep it).
    ZoomPictures(std::shared_ptr<const AssetSource> source, std::shared_ptr<PictureDecoder> decoder,
                 int pictureScale);

    // What a picture of that name offers, for its image (Image::sharper).
    std::shared_ptr<SharperPictures> of(const std::string& name);

    struct Rendering {
        double scale = 1;
        std::string scaleText;  // as in the file names
        int width = 0, height = 0, tile = 0;
        std::string file;  // tile 0: the one file
    };
    // The renderings of a picture above the library's scale, ascending; the index is read once.
    const std::vector<Rendering>& renderings(const std::string& name);

  private:
    class Sharper;
    void readIndex();

    std::shared_ptr<const AssetSource> source_;
    std::shared_ptr<PictureDecoder> decoder_;
    int scale_;
    std::mutex mutex_;
    bool indexRead_ = false;
    std::map<std::string, std::vector<Rendering>, std::less<>> index_;
};

}  // namespace rt
