#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class SharperPictures;

// Pixels that are still being made elsewhere (a decoder thread): the image's first reader
// takes them, waiting if need be. take() is called at most once and may throw (a broken file).
class PendingPixels {
  public:
    virtual ~PendingPixels() = default;
    virtual std::vector<std::uint8_t> take() = 0;
    // Whether take() would return at once.
    virtual bool ready() const = 0;
};

// Immutable pixels shared by every picture that shows them.
// RGBA8, straight (not premultiplied) alpha, rows top to bottom, no padding.
class Image {
  public:
    // scale: pixels per logical unit (1 or 2), so the logical size is pixels / scale.
    Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba, double scale = 1,
          std::string name = {});
    // An image whose size is known and whose pixels follow: pictures, layouts and hit tests
    // use it at once, and whoever first reads its pixels (a renderer) waits for them.
    Image(int pixelWidth, int pixelHeight, std::shared_ptr<PendingPixels> pending, double scale = 1,
          std::string name = {});

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    double scale() const { return scale_; }
    double width() const { return pixelWidth_ / scale_; }
    double height() const { return pixelHeight_ / scale_; }
    const std::string& name() const { return name_; }

    bool hasPixels() const { return !pixels().empty(); }
    // Whether the pixels are there, or reading them would not wait.
    bool pixelsReady() const { return !pending_ || pending_->ready(); }
    const std::vector<std::uint8_t>& pixels() const {
        if (pending_) settle();
        return pixels_;
    }
    // Frees the pixel copy once a renderer keeps its own (a texture); hasPixels() turns false.
    void releasePixels() const;

    // A renderer's own data for this image (its texture), created on first draw.
    mutable std::shared_ptr<void> rendererCache;
    // The picture rendered at more pixels, for a renderer to draw where it is magnified; set
    // by the asset library, null when there are none.
    mutable std::shared_ptr<SharperPictures> sharper;

  private:
    void check() const;
    void settle() const;

    int pixelWidth_;
    int pixelHeight_;
    double scale_;
    std::string name_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::shared_ptr<PendingPixels> pending_;
};

}  // namespace rt
