#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Where the asset library gets its bytes: the asset folder on the desktop, the application's
// bundle or package on a phone. The host supplies it. Paths are relative to the assets' root
// and use "/" ("art/secret@1x.png"). Reads may come from several threads at once.
class AssetSource {
  public:
    virtual ~AssetSource() = default;

    virtual bool exists(std::string_view path) const = 0;
    // The whole file; nullopt when it is missing or cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> read(std::string_view path) const = 0;
    // The names of the files directly inside a folder ("layouts"), in any order; empty when
    // there is no such folder.
    virtual std::vector<std::string> list(std::string_view folder) const = 0;
    // Where the assets come from, for messages ("/usr/share/ravun/assets").
    virtual std::string location() const = 0;

    // A PNG's size in pixels when the source knows it without reading the file (a web page
    // has a list of them): the library then reads the file only when a frame first shows
    // the picture, so that pictures never shown are never fetched. nullopt: read it at once.
    struct PictureSize {
        int width, height;
    };
    virtual std::optional<PictureSize> pictureSize(std::string_view /*path*/) const {
        return std::nullopt;
    }

    // Starts reading a file without waiting for it, where reading means waiting on a server
    // (a web page): `done` gets the bytes, or nullopt, later on the game's thread, between
    // frames. False when the source reads at once: read() it then.
    using Arrival = std::function<void(std::optional<std::vector<std::uint8_t>>)>;
    virtual bool readLater(std::string_view path, Arrival done) const {
        (void)path;
        (void)done;
        return false;
    }
};

}  // namespace rt
