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
    if (pixelWidth < 0 || pixelHeight < 0 || !(scale > 0))
        throw std::invalid_argument("Image '" + name_ + "': bad size or scale");
    if (pixels_.size() != static_cast<std::size_t>(pixelWidth) * pixelHeight * 4)
        throw std::invalid_argument("Image '" + name_ + "': pixel data does not match " +
                                    std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight));
}

void Image::releasePixels() const {
    std::vector<std::uint8_t>().swap(pixels_);
}

}  // namespace rt
