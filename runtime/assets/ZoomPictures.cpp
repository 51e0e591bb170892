#include "runtime/assets/ZoomPictures.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "runtime/assets/AssetError.h"
#include "runtime/assets/PictureDecoder.h"
#include "runtime/display/Image.h"
#include "runtime/display/SharperPictures.h"

namespace rt {

namespace {
const char* const kIndex = "art/zoom/index.txt";
}  // namespace

class ZoomPictures::Sharper : public SharperPictures {
  public:
    Sharper(std::shared_ptr<ZoomPictures> owner, std::string name)
        : owner_(std::move(owner)), name_(std::move(name)) {}

    const std::vector<double>& scales() override {
        if (!known_) {
            for (const Rendering& r : owner_->renderings(name_)) scales_.push_back(r.scale);
            known_ = true;
        }
        return scales_;
    }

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
        auto last = [&](double v, int n) {
            return std::clamp(int(std::ceil(v * s / t)) - 1, 0, n - 1);
        };
        const int c0 = first(area.x, cols), c1 = last(area.right(), cols);
        const int r0 = first(area.y, rows), r1 = last(area.bottom(), rows);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) {
                const int x = col * t, y = row * t;
                const int w = std::min(t, r.width - x), h = std::min(t, r.height - y);
                out.push_back(Tile{row * cols + col,
                                   {std::max(0, x - 1) / s, std::max(0, y - 1) / s},
                                   {x / s, y / s, w / s, h / s}});
            }
    }

    std::shared_ptr<const Image> load(std::size_t level, int index) override {
        const Rendering& r = owner_->renderings(name_).at(level);
        std::string file = r.file;
        if (r.tile != 0) {
            const int cols = (r.width + r.tile - 1) / r.tile;
            file = "art/zoom/" + name_ + "@" + r.scaleText + "x-" + std::to_string(index % cols) +
                   "-" + std::to_string(index / cols) + ".png";
        }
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
    return std::make_shared<Sharper>(shared_from_this(), name);
}

const std::vector<ZoomPictures::Rendering>& ZoomPictures::renderings(const std::string& name) {
    static const std::vector<Rendering> none;
    std::lock_guard lock(mutex_);
    if (!indexRead_) readIndex();
    auto it = index_.find(name);
    return it == index_.end() ? none : it->second;
}

void ZoomPictures::readIndex() {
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
        if (!(r.scale > scale_) || r.width <= 0 || r.height <= 0 || r.tile < 0) continue;
        if (r.tile == 0) r.file = "art/zoom/" + name + "@" + r.scaleText + "x.png";
        index_[name].push_back(std::move(r));
    }
    for (auto& [name, list] : index_) {
        // The ordinary 2x picture is the first step up from 1x.
        const std::string twice = "art/" + name + "@2x.png";
        if (scale_ < 2 && source_->exists(twice) && !list.empty()) {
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
