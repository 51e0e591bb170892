/*
 * Turns the zoom index into a list of renderings per picture name and serves each rendering as one
 * image or as tiles. ZoomPictures holds that index and parses it under a mutex on first use; the
 * Sharper objects it hands out share ownership of it and look their list up there by name. A level
 * given to tiles() or load() is a position in that list, sorted by scale as scales() reports it,
 * and load() turns a tile index from tiles() back into a column and row. Pixels come from the
 * decoder, or through LatePixels where the source delivers the bytes later.
 */
#include "runtime/assets/ZoomPictures.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

#include "runtime/assets/AssetError.h"
#include "runtime/assets/PictureDecoder.h"
#include "runtime/display/Image.h"
#include "runtime/display/SharperPictures.h"

namespace rt {

namespace {

const char* const kIndex = "art/zoom/index.txt";

// Pixels of a file that the source fetches in the background: decoded when the bytes arrive
// (on the game's thread, between frames), ready from then on.
class LatePixels : public PendingPixels {
  public:
    LatePixels(std::string file, int width, int height)
        : file_(std::move(file)), width_(width), height_(height) {}

    // An AssetError is kept here instead of leaving through the source's callback. ready_ is set
    // on failure too, so the wait ends and take() reports the error.
    void arrive(const std::optional<std::vector<std::uint8_t>>& bytes) {
        try {
            if (!bytes) throw AssetError(file_, "", "cannot be read");
            int w = 0, h = 0;
            pixels_ = PictureDecoder::decodeNow(*bytes, file_, w, h);
            // The Image was already made with the size from the index, so pixels of another size
            // would not fit it.
            if (w != width_ || h != height_)
                throw AssetError(file_, "", "cannot be read as a PNG: not the size listed");
        } catch (const AssetError&) {
            error_ = std::current_exception();
        }
        ready_ = true;
    }
    bool ready() const override { return ready_; }
    // Good for one call: the pixels are moved out, not copied.
    std::vector<std::uint8_t> take() override {
        if (!ready_) throw AssetError(file_, "", "not fetched yet");
        if (error_) std::rethrow_exception(error_);
        return std::move(pixels_);
    }

  private:
    std::string file_;
    int width_, height_;
    bool ready_ = false;
    std::vector<std::uint8_t> pixels_;
    std::exception_ptr error_;
};

// The pixels of a rendering a tile's file holds: the tile and a pixel of each neighbour.
struct TileFile {
    int x0, y0, x1, y1;
};
// The border stops at the picture's edges. With width 1000 and tile 256, column 0 holds x 0 to
// 257, column 1 holds 255 to 513 and column 3 holds 767 to 1000 (ends exclusive).
TileFile tileFile(const ZoomPictures::Rendering& r, int col, int row) {
    const int t = r.tile;
    return {std::max(0, col * t - 1), std::max(0, row * t - 1),
            std::min(r.width, (col + 1) * t + 1), std::min(r.height, (row + 1) * t + 1)};
}

}  // namespace

class ZoomPictures::Sharper : public SharperPictures {
  public:
    Sharper(std::shared_ptr<ZoomPictures> owner, std::string name)
        : owner_(std::move(owner)), name_(std::move(name)) {}

    // Filled on the first call, which may also read the index, and kept from then on.
    const std::vector<double>& scales() override {
        if (!known_) {
            for (const Rendering& r : owner_->renderings(name_)) scales_.push_back(r.scale);
            known_ = true;
        }
        return scales_;
    }

    // The area and the boxes put out are in units of the unscaled picture; multiplying by the
    // scale gives pixels of the rendering.
    void tiles(std::size_t level, const Box& area, std::vector<Tile>& out) const override {
        const Rendering& r = owner_->renderings(name_).at(level);
        const double s = r.scale;
        if (r.tile == 0) {
            out.push_back(Tile{0, {0, 0}, {0, 0, r.width / s, r.height / s}});
            return;
        }
        const int t = r.tile;
        const int cols = (r.width + t - 1) / t, rows = (r.height + t - 1) / t;
        auto first = [&](double v, int n) {
            return std::clamp(int(std::floor(v * s / t)), 0, n - 1);
        };
        // An area that ends exactly on a tile's edge leaves out the next tile: at scale 2 and tile
        // 256, an end of 256 gives ceil(2) - 1 = 1. The clamp keeps areas beyond the picture on
        // its outermost tiles.
        auto last = [&](double v, int n) {
            return std::clamp(int(std::ceil(v * s / t)) - 1, 0, n - 1);
        };
        const int c0 = first(area.x, cols), c1 = last(area.right(), cols);
        const int r0 = first(area.y, rows), r1 = last(area.bottom(), rows);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) {
                const int x = col * t, y = row * t;
                const int w = std::min(t, r.width - x), h = std::min(t, r.height - y);
                const TileFile f = tileFile(r, col, row);
                // The second value is where the file's own corner lies, border included; the third
                // is the part the tile answers for, without border. At scale 2 and tile 256,
                // column 1 has its file at 127.5 and its part at 128.
                out.push_back(
                    Tile{row * cols + col, {f.x0 / s, f.y0 / s}, {x / s, y / s, w / s, h / s}});
            }
    }

    std::shared_ptr<const Image> load(std::size_t level, int index) override {
        const Rendering& r = owner_->renderings(name_).at(level);
        std::string file = r.file;
        int width = r.width, height = r.height;
        if (r.tile != 0) {
            // Must round up as tiles() does, or the index would split into the wrong column and
            // row.
            const int cols = (r.width + r.tile - 1) / r.tile;
            const int col = index % cols, row = index / cols;
            file = "art/zoom/" + name_ + "@" + r.scaleText + "x-" + std::to_string(col) + "-" +
                   std::to_string(row) + ".png";
            const TileFile f = tileFile(r, col, row);
            width = f.x1 - f.x0;
            height = f.y1 - f.y0;
        }
        // Where reading waits on a server, the page goes on drawing while the bytes come.
        auto late = std::make_shared<LatePixels>(file, width, height);
        // The callback shares ownership of the pixels, so they outlive an Image dropped before the
        // bytes arrive.
        if (owner_->source_->readLater(file, [late](auto bytes) { late->arrive(bytes); }))
            return std::make_shared<Image>(width, height, late, r.scale, name_);
        auto bytes = owner_->source_->read(file);
        if (!bytes) throw AssetError(file, "", "missing picture \"" + name_ + "\"");
        auto image = owner_->decoder_->decode(std::move(*bytes), file, r.scale, name_, false);
        // Without threads of its own the decoder leaves the pixels to their first reader:
        // decode now, so that the tile is ready when the renderer looks.
        if (!owner_->decoder_->threaded()) (void)image->pixels();
        return image;
    }

  private:
    std::shared_ptr<ZoomPictures> owner_;
    std::string name_;
    bool known_ = false;
    std::vector<double> scales_;
};

ZoomPictures::ZoomPictures(std::shared_ptr<const AssetSource> source,
                           std::shared_ptr<PictureDecoder> decoder, int pictureScale)
    : source_(std::move(source)), decoder_(std::move(decoder)), scale_(pictureScale) {}

std::shared_ptr<SharperPictures> ZoomPictures::of(const std::string& name) {
    // shared_from_this() needs this object to be held by a shared_ptr already.
    return std::make_shared<Sharper>(shared_from_this(), name);
}

// The reference stays good after the lock is released, because the index is filled once and not
// changed afterwards. An unlisted name gets the shared empty list.
const std::vector<ZoomPictures::Rendering>& ZoomPictures::renderings(const std::string& name) {
    static const std::vector<Rendering> none;
    std::lock_guard lock(mutex_);
    if (!indexRead_) readIndex();
    auto it = index_.find(name);
    return it == index_.end() ? none : it->second;
}

void ZoomPictures::readIndex() {
    // Set before reading, so a missing index is not looked for again.
    indexRead_ = true;
    const auto bytes = source_->read(kIndex);
    if (!bytes) return;  // assets built without the zoom's renderings: the plain pictures do
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string name;
        Rendering r;
        if (!(f >> name >> r.scaleText >> r.width >> r.height >> r.tile)) continue;
        r.scale = std::strtod(r.scaleText.c_str(), nullptr);
        // Written as a negated comparison so that a scale that parses as NaN is dropped too, along
        // with renderings no sharper than the library's own pictures.
        if (!(r.scale > scale_) || r.width <= 0 || r.height <= 0 || r.tile < 0) continue;
        if (r.tile == 0) r.file = "art/zoom/" + name + "@" + r.scaleText + "x.png";
        index_[name].push_back(std::move(r));
    }
    for (auto& [name, list] : index_) {
        // The ordinary 2x picture is the first step up from 1x.
        const std::string twice = "art/" + name + "@2x.png";
        if (scale_ < 2 && source_->exists(twice) && !list.empty()) {
            // The 2x size is derived from the first rendering listed: one 1000 pixels wide at
            // scale 4 gives 1000 * 2 / 4 = 500. Its tile stays 0, so it loads as one file.
            const Rendering& top = list.front();
            Rendering r;
            r.scale = 2;
            r.scaleText = "2";
            r.width = int(std::lround(top.width * 2 / top.scale));
            r.height = int(std::lround(top.height * 2 / top.scale));
            r.file = twice;
            list.push_back(std::move(r));
        }
        std::sort(list.begin(), list.end(),
                  [](const Rendering& a, const Rendering& b) { return a.scale < b.scale; });
    }
}

}  // namespace rt
