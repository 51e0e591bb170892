#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The state a timeline gives a named child on one frame.
struct TrackState {
    bool present = true;  // a child not present on a frame is hidden
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    bool visible = true;
    bool operator==(const TrackState&) const = default;
};

// A keyframe holds from its frame until the next one; tween: move linearly towards the next.
struct Keyframe {
    int frame = 1;
    TrackState state;
    bool tween = false;
};

// The keyframes of one named child of a clip, sorted by frame.
struct Track {
    std::string child;
    std::vector<Keyframe> keys;
};

// Immutable clip data shared by every clip made from it: frames 1..N, labels, child tracks.
class Timeline {
  public:
    // Throws std::invalid_argument on totalFrames < 1 or a label or keyframe outside 1..N.
    Timeline(int totalFrames, std::vector<Track> tracks = {},
             std::map<std::string, int, std::less<>> labels = {});

    int totalFrames() const { return totalFrames_; }
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::map<std::string, int, std::less<>>& labels() const { return labels_; }
    std::optional<int> frameOfLabel(std::string_view label) const;
    // The label of the frame, or of the nearest labelled frame before it ("" if none).
    std::string_view labelAt(int frame) const;
    // The child's state on a frame: absent before its first keyframe.
    static TrackState stateAt(const Track& track, int frame);

  private:
    int totalFrames_;
    std::vector<Track> tracks_;
    std::map<std::string, int, std::less<>> labels_;
};

}  // namespace rt
