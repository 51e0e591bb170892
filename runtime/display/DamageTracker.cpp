#include "runtime/display/DamageTracker.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace rt {

namespace {

// Positions (into `seq`) of one longest strictly increasing run of values.
std::vector<bool> longestIncreasing(const std::vector<int>& seq) {
    std::vector<int> tails;  // index into seq of the smallest tail of each length
    std::vector<int> prev(seq.size(), -1);
    for (int i = 0; i < int(seq.size()); ++i) {
        auto it = std::lower_bound(tails.begin(), tails.end(), seq[i],
                                   [&seq](int at, int v) { return seq[at] < v; });
        if (it != tails.begin()) prev[i] = *(it - 1);
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    std::vector<bool> in(seq.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = prev[i]) in[i] = true;
    return in;
}

}  // namespace

void DamageTracker::addArea(std::vector<PixelRect>& areas, PixelRect area) {
    if (area.empty()) return;
    // Repainted areas must not overlap: what lies in two would be drawn over twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = areas.begin(); it != areas.end(); ++it)
            if (it->overlaps(area)) {
                area = area.united(*it);
                areas.erase(it);
                merged = true;
                break;
            }
    }
    areas.push_back(area);
    if (int(areas.size()) <= kMaxRects) return;
    std::size_t bi = 0, bj = 1;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const long long grow =
                areas[i].united(areas[j]).area() - areas[i].area() - areas[j].area();
            if (grow < best) best = grow, bi = i, bj = j;
        }
    const PixelRect both = areas[bi].united(areas[bj]);
    areas.erase(areas.begin() + long(bj));
    areas.erase(areas.begin() + long(bi));
    addArea(areas, both);
}

bool DamageTracker::unchangedUnder(const std::vector<DrawItem>& items, const std::vector<int>& was,
                                   const PixelRect& area, const Hides& hides) const {
    auto contains = [&area](const PixelRect& b) {
        return b.x <= area.x && b.y <= area.y && b.right() >= area.right() &&
               b.bottom() >= area.bottom();
    };
    for (int j = int(items.size()) - 1; j >= 0; --j) {
        if (!contains(items[j].bounds) || !hides(items[j], area)) continue;
        if (was[j] < 0) return false;
        // What is drawn over it there, now and before, item by item.
        std::vector<int> above, before;
        for (int k = j + 1; k < int(items.size()); ++k)
            if (items[k].bounds.overlaps(area)) above.push_back(k);
        for (int k = was[j] + 1; k < int(items_.size()); ++k)
            if (items_[k].bounds.overlaps(area)) before.push_back(k);
        if (above.size() != before.size()) return false;
        for (std::size_t i = 0; i < above.size(); ++i)
            if (was[above[i]] != before[i]) return false;
        return true;
    }
    return false;
}

const std::vector<PixelRect>& DamageTracker::update(std::vector<DrawItem> items, int targetWidth,
                                                    int targetHeight, const Hides& hides) {
    damage_.clear();
    const PixelRect whole{0, 0, targetWidth, targetHeight};
    if (whole_ || targetWidth != width_ || targetHeight != height_) {
        whole_ = false;
        width_ = targetWidth;
        height_ = targetHeight;
        pending_.clear();
        items_ = std::move(items);
        if (!whole.empty()) damage_.push_back(whole);
        return damage_;
    }
    std::vector<PixelRect> areas;

    // Where each node's item was last time: mostly at the same place in the list, else
    // looked up (each node draws one item at most).
    bool indexed = false;
    auto wasAt = [&](int j, const Node* node) -> int {
        if (j < int(items_.size()) && items_[j].node == node) return j;
        if (!indexed) {
            index_.clear();
            for (int i = 0; i < int(items_.size()); ++i) index_.emplace_back(items_[i].node, i);
            std::sort(index_.begin(), index_.end());
            indexed = true;
        }
        auto it = std::lower_bound(index_.begin(), index_.end(), std::pair{node, -1});
        return it != index_.end() && it->first == node ? it->second : -1;
    };
    kept_.assign(items_.size(), false);
    std::vector<int>& order = order_;  // old positions of the unchanged items, in the new order
    std::vector<int>& orderItem = orderItem_;  // their new positions
    std::vector<int>& was = was_;
    order.clear();
    orderItem.clear();
    was.assign(items.size(), -1);
    std::vector<bool>& kept = kept_;
    for (int j = 0; j < int(items.size()); ++j) {
        const DrawItem& now = items[j];
        const int at = wasAt(j, now.node);
        if (at < 0 || kept[at]) {
            addArea(areas, now.bounds);
            continue;
        }
        const DrawItem& then = items_[at];
        kept[at] = true;
        if (!now.looksLike(then)) {
            addArea(areas, then.bounds);
            addArea(areas, now.bounds);
            continue;
        }
        order.push_back(at);
        orderItem.push_back(j);
        was[j] = at;
    }
    for (int i = 0; i < int(items_.size()); ++i)
        if (!kept[i]) addArea(areas, items_[i].bounds);
    // Unchanged items that moved in the drawing order against the others repaint where they are.
    const std::vector<bool> inOrder = longestIncreasing(order);
    for (std::size_t k = 0; k < order.size(); ++k)
        if (!inOrder[k]) {
            addArea(areas, items[orderItem[k]].bounds);
            was[orderItem[k]] = -1;
        }
    if (hides)
        std::erase_if(areas,
                      [&](const PixelRect& a) { return unchangedUnder(items, was, a, hides); });
    // Pixels changed from outside the tree are repainted whatever covers them.
    for (const PixelRect& p : pending_) addArea(areas, p.clipped(targetWidth, targetHeight));
    pending_.clear();

    items_ = std::move(items);
    long long total = 0;
    for (const PixelRect& a : areas) total += a.area();
    if (total > kWholeShare * double(whole.area()))
        damage_.push_back(whole);
    else
        damage_ = std::move(areas);
    return damage_;
}

}  // namespace rt
