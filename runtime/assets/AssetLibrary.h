#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/AssetError.h"
#include "runtime/assets/AssetSource.h"

namespace rt {

class Image;
class Node;
class Picture;
class Clip;
class Timeline;
struct ElementSpec;
struct ClipSpec;
class PictureDecoder;
class ZoomPictures;

// Pictures, layouts, clips and sounds by name, from the assets the host's source reads (see
// assets/FORMAT.md). Pictures are loaded once and shared: every Picture made from a name
// draws the same Image; their pixels are decoded in the background and are there by the time
// a frame first shows them (or, where the source knows a picture's size beforehand, its file
// is read and decoded only then); the world's pictures offer sharper renderings for where the
// map's zoom magnifies them (ZoomPictures). Layouts and clips are parsed once and built afresh
// on each make. Every failure is an AssetError that names the file and the element.
class AssetLibrary {
  public:
    enum class Kind { Picture, Layout, Clip, Sound };

    // pictureScale 1 or 2: the PNG the host wants (2 on high-density windows).
    explicit AssetLibrary(std::shared_ptr<const AssetSource> source, int pictureScale = 1);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    const AssetSource& source() const { return *source_; }
    // Where the assets come from, for messages.
    std::string location() const { return source_->location(); }
    int pictureScale() const { return scale_; }

    // Whether an asset of that name exists (any kind, or one kind): for optional lookups.
    bool has(std::string_view name) const;
    bool has(Kind kind, std::string_view name) const;

    // The shared picture; loaded at the chosen scale, else the other one.
    std::shared_ptr<const Image> picture(const std::string& name);
    std::shared_ptr<Picture> makePicture(const std::string& name);
    std::shared_ptr<Clip> makeClip(const std::string& name);
    // A fresh tree whose root is a container named after the layout.
    std::shared_ptr<Node> makeLayout(const std::string& name);
    // The file of a sound ("sound/<name>.ogg", else ".wav"), for the sound port.
    std::string soundFile(const std::string& name) const;

    // Waits until every picture asked for so far is decoded: a broken one throws here.
    void finishPictures();

    // Loads pictures, and parses and checks layouts and clips with everything they refer
    // to, so that a missing or malformed asset stops start-up instead of a later screen.
    void preload(Kind kind, const std::vector<std::string>& names);
    // Checks every layout and clip of the folder.
    void checkAll();

    // Every asset name of a kind, sorted (the gallery lists them).
    std::vector<std::string> names(Kind kind) const;

    // Parsed data, for tools that show a clip frame by frame.
    std::shared_ptr<const ElementSpec> layoutSpec(const std::string& name);
    std::shared_ptr<const ClipSpec> clipSpec(const std::string& name);

  private:
    std::string pictureFile(std::string_view name, int scale) const;
    std::vector<std::uint8_t> read(const std::string& file) const;
    std::string readText(const std::string& file) const;
    std::shared_ptr<Node> build(const ElementSpec& spec, const std::string& file);
    void checkRefs(const ElementSpec& spec, const std::string& file,
                   std::vector<std::string>& stack);

    std::shared_ptr<const AssetSource> source_;
    int scale_;
    std::shared_ptr<PictureDecoder> decoder_;
    std::shared_ptr<ZoomPictures> zoom_;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> pictures_;
    std::map<std::string, std::shared_ptr<const ElementSpec>, std::less<>> layouts_;
    std::map<std::string, std::shared_ptr<const ClipSpec>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const Timeline>, std::less<>> timelines_;
    std::set<std::string> checked_;  // files whose references are known to resolve
};

}  // namespace rt
