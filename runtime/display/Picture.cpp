/*
 * Derives the node's size from one source box, the cut when set and otherwise the whole image, so
 * swapping the image resizes an uncut picture.
 */
#include "runtime/display/Picture.h"

namespace rt {

Picture::Picture(std::shared_ptr<const Image> image, std::string name)
    : Node(NodeKind::Picture, std::move(name)), image_(std::move(image)) {}

Picture::Picture(std::shared_ptr<const Image> image, Box source, std::string name)
    : Node(NodeKind::Picture, std::move(name)), image_(std::move(image)), source_(source) {}

void Picture::setImage(std::shared_ptr<const Image> image) {
    image_ = std::move(image);
}

Box Picture::source() const {
    if (source_) return *source_;
    if (!image_) return {};
    return {0, 0, image_->width(), image_->height()};
}

// Position, scale, tint, listeners and children stay behind: the new node starts with defaults.
std::shared_ptr<Picture> Picture::copy() const {
    auto p = source_ ? std::make_shared<Picture>(image_, *source_, name())
                     : std::make_shared<Picture>(image_, name());
    return p;
}

std::shared_ptr<Picture> Picture::copy(Box source) const {
    return std::make_shared<Picture>(image_, source, name());
}

// The cut's offset is dropped, so a source of {50, 20, 30, 40} gives bounds {0, 0, 30, 40}.
std::optional<Box> Picture::contentBounds() const {
    const Box s = source();
    return Box{0, 0, s.w, s.h};
}

}  // namespace rt
