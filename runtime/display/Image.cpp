/*
 * An image knows its size from construction, while its bytes come with it or from a PendingPixels
 * that settle takes on the first read. Both ways end in check, so a size mismatch throws.
 */
#include "runtime/display/Image.h"

#include <stdexcept>

namespace rt {

Image::Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba, double scale,
             std::string name)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      scale_(scale),
      name_(std::move(name)),
      pixels_(std::move(rgba)) {
    // Written as a negation so that a NaN scale is rejected too.
    if (pixelWidth < 0 || pixelHeight < 0 || !(scale > 0))
        throw std::invalid_argument("Image '" + name_ + "': bad size or scale");
    check();
}

Image::Image(int pixelWidth, int pixelHeight, std::shared_ptr<PendingPixels> pending, double scale,
             std::string name)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      scale_(scale),
      name_(std::move(name)),
      pending_(std::move(pending)) {
    if (pixelWidth < 0 || pixelHeight < 0 || !(scale > 0) || !pending_)
        throw std::invalid_argument("Image '" + name_ + "': bad size, scale or pixels");
}

void Image::check() const {
    // The cast comes first so that the product is computed in size_t; a 2x3 image needs 24 bytes.
    if (pixels_.size() != static_cast<std::size_t>(pixelWidth_) * pixelHeight_ * 4)
        throw std::invalid_argument("Image '" + name_ + "': pixel data does not match " +
                                    std::to_string(pixelWidth_) + "x" +
                                    std::to_string(pixelHeight_));
}

void Image::settle() const {
    // Taken out first: a reader that fails here does not try the same pixels again.
    auto pending = std::move(pending_);
    pending_.reset();
    pixels_ = pending->take();
    check();
}

void Image::releasePixels() const {
    // Without this, the next pixels() call would fetch the pixels again.
    pending_.reset();
    std::vector<std::uint8_t>().swap(pixels_);
}

}  // namespace rt
