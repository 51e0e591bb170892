#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/assets/AssetSource.h"

namespace rt {

// The game's assets in a web page. What every screen needs at once (layouts, clips, the
// fonts) is in the page's memory file system before the game starts; pictures and sounds
// are fetched from the server by name when the game first asks for them, only at the page's
// own picture scale, and a picture only when a frame first shows it. The list of every file
// comes with the first part ("index@<scale>x.txt", one "path bytes" a line, a PNG's with its
// width and height after them), so the library knows what exists and how large each picture
// is without asking the server; the renderings for the map's zoom ("art/zoom/...") are left
// out of it and read on trust.
class WebAssetSource : public AssetSource {
  public:
    WebAssetSource(std::string root, int scale);
    static std::shared_ptr<WebAssetSource> open(std::string root, int scale) {
        return std::make_shared<WebAssetSource>(std::move(root), scale);
    }

    bool exists(std::string_view path) const override;
    std::optional<std::vector<std::uint8_t>> read(std::string_view path) const override;
    std::vector<std::string> list(std::string_view folder) const override;
    std::optional<PictureSize> pictureSize(std::string_view path) const override;
    // Fetches from the server in the background what the page's own files lack.
    bool readLater(std::string_view path, Arrival done) const override;
    std::string location() const override { return root_; }

    // Files read from the server so far, and their bytes (for the page's measurements).
    std::size_t fetched() const { return fetched_; }
    std::size_t fetchedBytes() const { return fetchedBytes_; }

  private:
    std::string root_;
    struct Entry {
        std::size_t bytes = 0;
        int width = 0, height = 0;  // a PNG's, else 0
    };
    std::map<std::string, Entry, std::less<>> files_;
    mutable std::size_t fetched_ = 0, fetchedBytes_ = 0;
};

}  // namespace rt
