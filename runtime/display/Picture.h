#pragma once

#include <memory>
#include <optional>

#include "runtime/display/Image.h"
#include "runtime/display/Node.h"

namespace rt {

// Shows a shared image, or a cut of it. A copy is another view of the same pixels.
class Picture : public Node {
  public:
    explicit Picture(std::shared_ptr<const Image> image, std::string name = {});
    // source: the part shown, in the image's logical units; parts outside the image are
    // transparent (a cut larger than the image is a canvas with the image inside it).
    Picture(std::shared_ptr<const Image> image, Box source, std::string name = {});

    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image);  // keeps the source cut, if any
    Box source() const;  // the shown part; the whole image when no cut was given
    bool hasSourceCut() const { return source_.has_value(); }
    void setSource(std::optional<Box> source) { source_ = source; }
    double pictureWidth() const { return source().w; }  // logical size of the view
    double pictureHeight() const { return source().h; }

    std::shared_ptr<Picture> copy() const;            // same image and cut, a new node
    std::shared_ptr<Picture> copy(Box source) const;  // same image, cut in image units

    std::optional<Box> contentBounds() const override;

  private:
    std::shared_ptr<const Image> image_;
    std::optional<Box> source_;
};

}  // namespace rt
