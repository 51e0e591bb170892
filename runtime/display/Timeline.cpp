/*
 * Holds keyframe tracks and labels on frames numbered from 1, and answers what a track looks like
 * on a given frame. The constructor sorts and range-checks everything once, so the lookups can
 * search without checking again. A state depends only on the track and frame asked for, so frames
 * can be read in any order.
 */
#include "runtime/display/Timeline.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

Timeline::Timeline(int totalFrames, std::vector<Track> tracks,
                   std::map<std::string, int, std::less<>> labels)
    : totalFrames_(totalFrames), tracks_(std::move(tracks)), labels_(std::move(labels)) {
    if (totalFrames < 1) throw std::invalid_argument("Timeline: no frames");
    for (const auto& [label, frame] : labels_)
        if (frame < 1 || frame > totalFrames)
            throw std::invalid_argument("Timeline: label '" + label + "' on frame " +
                                        std::to_string(frame) + " outside 1.." +
                                        std::to_string(totalFrames));
    for (auto& t : tracks_) {
        // Stable, so keys on the same frame keep their given order and stateAt() uses the last of
        // them.
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
        for (const auto& k : t.keys)
            if (k.frame < 1 || k.frame > totalFrames)
                throw std::invalid_argument("Timeline: keyframe of '" + t.child + "' on frame " +
                                            std::to_string(k.frame) + " outside 1.." +
                                            std::to_string(totalFrames));
    }
}

std::optional<int> Timeline::frameOfLabel(std::string_view label) const {
    auto it = labels_.find(label);
    if (it == labels_.end()) return std::nullopt;
    return it->second;
}

// Finds the nearest label at or before the frame. The map runs in name order and the comparison is
// strict, so of two labels on one frame the alphabetically first wins. The view points into the
// map's key and is empty when no label has started.
std::string_view Timeline::labelAt(int frame) const {
    std::string_view best;
    int bestFrame = 0;
    for (const auto& [label, f] : labels_)
        if (f <= frame && f > bestFrame) best = label, bestFrame = f;
    return best;
}

TrackState Timeline::stateAt(const Track& track, int frame) {
    const auto& keys = track.keys;
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const Keyframe& k) { return f < k.frame; });
    // The first key lies after this frame, so the child has not appeared yet.
    if (next == keys.begin()) {
        TrackState absent;
        absent.present = false;
        return absent;
    }
    const Keyframe& key = *(next - 1);
    // Holds the key's state when there is nothing to blend towards, including every frame after
    // the last key.
    if (!key.tween || next == keys.end() || !key.state.present || !next->state.present)
        return key.state;
    // The next key is strictly later, so the divisor is at least 1. With x = 0 on frame 1 and x =
    // 100 on frame 11, frame 6 gives t = 0.5 and x = 50.
    const double t = double(frame - key.frame) / double(next->frame - key.frame);
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    const TrackState &a = key.state, &b = next->state;
    TrackState s = a;
    s.x = lerp(a.x, b.x);
    s.y = lerp(a.y, b.y);
    s.scaleX = lerp(a.scaleX, b.scaleX);
    s.scaleY = lerp(a.scaleY, b.scaleY);
    // Rotation is blended as a plain number: 350 to 10 turns back through 180, not across 360.
    s.rotation = lerp(a.rotation, b.rotation);
    s.alpha = lerp(a.alpha, b.alpha);
    return s;
}

}  // namespace rt
