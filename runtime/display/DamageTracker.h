#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "runtime/display/DisplayList.h"

namespace rt {

// Finds what a frame must repaint: compares the items drawn now with those drawn last time.
// An item that appeared, went, changed or moved in the drawing order damages the pixels it
// covered and covers; every other pixel comes out as it did, so a renderer that keeps its
// target between frames repaints only the damaged areas (each from the back, with every item
// that touches it) and presents nothing when there are none. A change wholly hidden under an
// opaque item that stayed as it was, with nothing above it there changed, damages nothing.
class DamageTracker {
  public:
    // More areas than this are merged, the pair that grows least first.
    static constexpr int kMaxRects = 8;
    // Areas covering more than this share of the target become the whole target.
    static constexpr double kWholeShare = 0.6;

    // Whether drawing the item sets every pixel of the area, whatever lies under it (the
    // renderer knows which pictures are opaque where).
    using Hides = std::function<bool(const DrawItem& item, const PixelRect& area)>;

    // This frame's items (kept until the next call); returns the areas to repaint, disjoint,
    // inside the target. The first frame, a new target size and invalidate() repaint it all.
    const std::vector<PixelRect>& update(std::vector<DrawItem> items, int targetWidth,
                                         int targetHeight, const Hides& hides = {});
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<PixelRect>& damage() const { return damage_; }

    void invalidate() { whole_ = true; }
    // Pixels changed from outside the tree: the next frame repaints them.
    void add(const PixelRect& area) { pending_.push_back(area); }

    // Adds an area to a set of disjoint areas, merging as the limits above say.
    static void addArea(std::vector<PixelRect>& areas, PixelRect area);

  private:
    // Whether the area's pixels come out as they were: the top-most item that hides it is
    // unchanged, and so is everything above it that touches the area. `was[j]`: the old
    // position of the new item j when it is unchanged, else -1.
    bool unchangedUnder(const std::vector<DrawItem>& items, const std::vector<int>& was,
                        const PixelRect& area, const Hides& hides) const;

    std::vector<DrawItem> items_;
    std::vector<PixelRect> damage_;
    std::vector<PixelRect> pending_;
    // Kept from frame to frame so that their room is reused.
    std::vector<std::pair<const Node*, int>> index_;
    std::vector<bool> kept_;
    std::vector<int> order_, orderItem_, was_;
    int width_ = 0, height_ = 0;
    bool whole_ = true;
};

}  // namespace rt
