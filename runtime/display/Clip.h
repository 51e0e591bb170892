#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/display/Node.h"
#include "runtime/display/Timeline.h"

namespace rt {

// A timeline clip: frames 1..N, playing one frame per stage frame and wrapping from N to 1.
// Entering a frame (by advance or goto) runs its script once. A goto from inside a script
// takes effect when the script returns; a goto to the frame already shown runs nothing.
// A goto made during a stage frame before the clip's own turn shows its frame for that
// stage frame: the clip does not advance past it.
// Children are added by name (by the asset library); the timeline's tracks move them.
class Clip : public Node {
  public:
    explicit Clip(std::shared_ptr<const Timeline> timeline, std::string name = {});
    explicit Clip(int totalFrames = 1, std::string name = {});  // a plain frame counter

    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }
    int currentFrame() const { return current_; }
    int totalFrames() const { return total_; }
    bool isPlaying() const { return playing_; }
    std::string_view currentLabel() const;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Frames outside 1..N are clamped; an unknown label is logged and ignored.
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void nextFrame();  // gotoAndStop(current + 1), staying on the last
    void prevFrame();

    // Replaces the frame's script (an empty function clears it). std::out_of_range outside 1..N.
    void addFrameScript(int frame, std::function<void()> script);
    void clearFrameScript(int frame) { addFrameScript(frame, nullptr); }
    void clearFrameScripts();

    // Puts the named children where the timeline has them on the current frame; the asset
    // library calls it once the children are in, so the first frame shows before any step.
    void applyTimeline() { applyTracks(); }

    // One stage frame: advance if playing. Called by the stage in tree order; at most once per
    // stage frame. A new clip runs its first frame's script on its first stage frame.
    void advanceFrame();

    // Stage-frame bookkeeping: the stage brackets each frame's handlers and clip advances.
    static void beginStageFrame();
    static void endStageFrame();

  private:
    void jump(int frame, bool play);
    void enter(int frame);
    void runEntry();
    void applyTracks();
    int clamp(int frame) const;
    std::optional<int> labelFrame(std::string_view label) const;

    std::shared_ptr<const Timeline> timeline_;
    int total_;
    int current_ = 1;
    bool playing_ = true;
    bool firstEntryPending_ = true;
    bool inScript_ = false;
    int deferred_ = 0;  // a goto made by this clip's running script
    std::uint64_t advancedFrame_ = 0;
    std::uint64_t holdFrame_ =
        0;  // stage frame on which the clip shows a goto's frame instead of advancing
    std::vector<std::shared_ptr<std::function<void()>>> scripts_;  // index = frame
    std::vector<std::optional<TrackState>> applied_;               // per track: last state applied

    static std::uint64_t stageFrame_;
    static bool inStageFrame_;
};

}  // namespace rt
