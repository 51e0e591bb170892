// The choice of rendering by the scale a picture is seen at, its tiles, and the memory they
// hold, with a stand-in for the asset library's sharper renderings.
#include "runtime/display/PictureChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"

namespace rt {
namespace {

class Pending : public PendingPixels {
  public:
    Pending(int w, int h) : w_(w), h_(h) {}
    std::vector<std::uint8_t> take() override { return std::vector<std::uint8_t>(w_ * h_ * 4u); }
    bool ready() const override { return done; }
    bool done = false;

  private:
    int w_, h_;
};

// A picture of w × h units with renderings at `scales`, each cut in tiles of `tile` units
// (0: whole).
class Renderings : public SharperPictures {
  public:
    Renderings(double w, double h, std::vector<double> scales, double tile = 0)
        : w_(w), h_(h), scales_(std::move(scales)), tile_(tile) {}
    const std::vector<double>& scales() override { return scales_; }
    void tiles(std::size_t, const Box& area, std::vector<Tile>& out) const override {
        if (tile_ == 0) {
            out.push_back(Tile{0, {0, 0}, {0, 0, w_, h_}});
            return;
        }
        const int cols = int(std::ceil(w_ / tile_));
        for (int r = 0; r * tile_ < h_; ++r)
            for (int c = 0; c < cols; ++c) {
                const Box b{c * tile_, r * tile_, std::min(tile_, w_ - c * tile_),
                            std::min(tile_, h_ - r * tile_)};
                if (b.x < area.right() && area.x < b.right() && b.y < area.bottom() &&
                    area.y < b.bottom())
                    out.push_back(Tile{r * cols + c, {b.x, b.y}, b});
            }
    }
    std::shared_ptr<const Image> load(std::size_t level, int index) override {
        ++loads;
        const double s = scales_[level];
        const int pw = int(std::lround((tile_ ? tile_ : w_) * s));
        const int ph = int(std::lround((tile_ ? tile_ : h_) * s));
        auto pending = std::make_shared<Pending>(pw, ph);
        pending->done = decodedAtOnce;
        last = pending;
        (void)index;
        return std::make_shared<Image>(pw, ph, pending, s);
    }

    int loads = 0;
    bool decodedAtOnce = true;
    std::shared_ptr<Pending> last;

  private:
    double w_, h_;
    std::vector<double> scales_;
    double tile_;
};

struct Seen {
    std::shared_ptr<Picture> node;
    std::vector<DrawItem> items;
};

// A picture of that base scale drawn at (x, y) magnified by sx × sy into a target.
Seen draw(const std::shared_ptr<SharperPictures>& sharper, double baseScale, double sx, double sy,
          double x = 0, double y = 0, int target = 4000, double w = 100, double h = 50) {
    auto image = std::make_shared<Image>(int(w * baseScale), int(h * baseScale),
                                         std::make_shared<Pending>(1, 1), baseScale);
    image->sharper = sharper;
    Seen s{std::make_shared<Picture>(image), {}};
    s.items = collectDrawItems(*s.node, Matrix{sx, 0, 0, sy, x, y}, target, target);
    return s;
}

// The chosen rendering's scale once what it asked for is there (0: the picture's own).
double chosenScale(PictureChoice& choice, const Seen& seen, int target = 4000) {
    (void)choice.choose(seen.items, target, target);
    choice.newFrame();
    const auto c = choice.choose(seen.items, target, target);
    return c[0].level == 0 ? 0 : c[0].pieces.front().image->scale();
}

TEST(PictureChoice, TakesTheRenderingNearestAboveTheScaleSeenAt) {
    struct Case {
        double base;
        std::vector<double> scales;
        double sx, sy;
        double expect;  // 0: its own image
    } cases[] = {
        {1, {2, 3, 4, 6}, 1.0, 1.0, 0},
        {1, {2, 3, 4, 6}, 1.02, 1.02, 0},
        {1, {2, 3, 4, 6}, 1.5, 1.5, 2},
        {1, {2, 3, 4, 6}, 2.0, 2.0, 2},
        {1, {2, 3, 4, 6}, 2.04, 2.04, 2},
        {1, {2, 3, 4, 6}, 2.5, 2.5, 3},
        {1, {2, 3, 4, 6}, 4.8, 4.8, 6},
        {1, {2, 3, 4, 6}, 9, 9, 6},
        {1, {2, 3, 4, 6}, -3, 3, 3},  // mirrored
        {2, {3, 4, 6}, 2.0, 2.0, 0},
        {2, {3, 4, 6}, 3.6, 3.6, 4},
        {1, {2, 3}, 10, 1, 0},  // stretched one way only: a flat backdrop, not a zoom
        {1, {}, 3, 3, 0},       // nothing sharper
    };
    for (const Case& c : cases) {
        PictureChoice choice;
        auto r = std::make_shared<Renderings>(100, 50, c.scales);
        EXPECT_EQ(chosenScale(choice, draw(r, c.base, c.sx, c.sy, c.sx < 0 ? 400 : 0)), c.expect)
            << "base " << c.base << " seen at " << c.sx << " x " << c.sy;
    }
}

TEST(PictureChoice, KeepsItsOwnImageUntilTheSharperOneIsDecoded) {
    PictureChoice choice;
    auto r = std::make_shared<Renderings>(100, 50, std::vector<double>{3});
    r->decodedAtOnce = false;
    const Seen seen = draw(r, 1, 3, 3);
    EXPECT_EQ(choice.choose(seen.items, 4000, 4000)[0].level, 0);
    choice.newFrame();
    EXPECT_EQ(choice.choose(seen.items, 4000, 4000)[0].level, 0);
    // Decoded now, yet the frame keeps what it chose: a second drawing of it matches the first.
    r->last->done = true;
    EXPECT_EQ(choice.choose(seen.items, 4000, 4000)[0].level, 0);
    choice.newFrame();
    EXPECT_EQ(choice.choose(seen.items, 4000, 4000)[0].level, 1);
    EXPECT_EQ(r->loads, 1);
}

TEST(PictureChoice, TilesCoverWhatShowsWithoutSeams) {
    // 100 × 50 units in tiles of 16, seen at 2.7 from a fractional place, the target cutting
    // off its right part.
    PictureChoice choice;
    auto r = std::make_shared<Renderings>(100, 50, std::vector<double>{3}, 16);
    const int target = 200;
    const Seen seen = draw(r, 1, 2.7, 2.7, 10.3, 5.6, target);
    (void)choice.choose(seen.items, target, target);
    choice.newFrame();
    const auto c = choice.choose(seen.items, target, target);
    ASSERT_EQ(c[0].level, 1);
    const Matrix& m = seen.items[0].toTarget;
    // The pixel columns and rows each piece fills where positions and sizes are cut down to
    // whole pixels, as SDL's software renderer does.
    std::map<int, int> columns, rows;
    for (const DrawItem& p : c[0].pieces) {
        EXPECT_LE(p.source.right(), p.image->width() + 1e-9);
        EXPECT_LE(p.source.bottom(), p.image->height() + 1e-9);
        const double x = m.a * p.local.x + m.tx, y = m.d * p.local.y + m.ty;
        columns[int(x)] = int(x) + int(m.a * p.local.w);
        rows[int(y)] = int(y) + int(m.d * p.local.h);
    }
    // Only the columns on the target: 200 pixels of 270 show.
    EXPECT_LT(columns.size(), 7u);
    EXPECT_EQ(columns.begin()->first, 10);  // its outer edges on the nearest pixel
    EXPECT_GE(columns.rbegin()->second, target);
    EXPECT_EQ(rows.begin()->first, 6);
    EXPECT_EQ(rows.rbegin()->second, int(std::round(5.6 + 50 * 2.7)));
    // Each column and row of tiles begins where the one before ends.
    for (const auto* spans : {&columns, &rows})
        for (auto it = std::next(spans->begin()); it != spans->end(); ++it)
            EXPECT_EQ(it->first, std::prev(it)->second);
}

TEST(PictureChoice, LetsGoOfWhatIsNoLongerDrawnAndKeepsToItsBudget) {
    PictureChoice choice;
    auto r = std::make_shared<Renderings>(100, 50, std::vector<double>{3});
    (void)chosenScale(choice, draw(r, 1, 3, 3));
    EXPECT_EQ(choice.bytes(), 300 * 150 * 4);
    const Seen plain = draw(r, 1, 1, 1);
    for (long k = 0; k <= PictureChoice::kIdleFrames; ++k) {
        (void)choice.choose(plain.items, 4000, 4000);
        choice.newFrame();
    }
    EXPECT_EQ(choice.bytes(), 0);
    EXPECT_EQ(choice.tiles(), 0u);

    // Pictures of 16 MiB at their sharper scale, one after the other: the oldest go.
    std::vector<std::shared_ptr<Renderings>> big;
    for (int k = 0; k < 8; ++k) {
        big.push_back(std::make_shared<Renderings>(1024, 1024, std::vector<double>{2}));
        (void)chosenScale(choice, draw(big.back(), 1, 2, 2, 0, 0, 4000, 1024, 1024));
        EXPECT_LE(choice.bytes(), PictureChoice::kBudgetBytes + (16 << 20)) << k;
    }
    choice.newFrame();
    EXPECT_LE(choice.bytes(), PictureChoice::kBudgetBytes);
}

}  // namespace
}  // namespace rt
