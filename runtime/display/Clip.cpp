/*
 * Every change of frame here ends in the same two steps: the timeline's track states go onto the
 * children, then the frame's script runs. The stage's advanceFrame and the gotos, which meet in
 * jump, both lead there; while a script runs, jump only notes the frame and the loop in runEntry
 * moves on to it afterwards. A counter and a flag shared by all clips, set by beginStageFrame and
 * endStageFrame, are compared with each clip's own stamps to decide whether it may still step in
 * the current stage frame.
 */
#include "runtime/display/Clip.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/app/Debug.h"

namespace rt {

// Raised before the first comparison, so the clips' initial stamps of 0 match no stage frame.
std::uint64_t Clip::stageFrame_ = 0;
bool Clip::inStageFrame_ = false;

namespace {
// Scripts that jump from frame to frame without end would hang the game; past this many
// jumps in one entry the clip stops and says so.
constexpr int kMaxScriptJumps = 10000;
}  // namespace

Clip::Clip(std::shared_ptr<const Timeline> timeline, std::string name)
    : Node(NodeKind::Clip, std::move(name)), timeline_(std::move(timeline)) {
    if (!timeline_) throw std::invalid_argument("Clip '" + this->name() + "': no timeline");
    total_ = timeline_->totalFrames();
    // One slot more than there are frames: numbers from 1 index directly and slot 0 stays empty.
    scripts_.resize(static_cast<std::size_t>(total_) + 1);
    applied_.resize(timeline_->tracks().size());
}

Clip::Clip(int totalFrames, std::string name)
    : Node(NodeKind::Clip, std::move(name)), total_(totalFrames) {
    if (totalFrames < 1) throw std::invalid_argument("Clip '" + this->name() + "': no frames");
    scripts_.resize(static_cast<std::size_t>(total_) + 1);
}

std::string_view Clip::currentLabel() const {
    return timeline_ ? timeline_->labelAt(current_) : std::string_view();
}

int Clip::clamp(int frame) const {
    return std::clamp(frame, 1, total_);
}

std::optional<int> Clip::labelFrame(std::string_view label) const {
    auto frame = timeline_ ? timeline_->frameOfLabel(label) : std::nullopt;
    if (!frame) debugLog("clip '" + path() + "': no frame labelled '" + std::string(label) + "'");
    return frame;
}

void Clip::gotoAndPlay(int frame) {
    jump(clamp(frame), true);
}
void Clip::gotoAndStop(int frame) {
    jump(clamp(frame), false);
}

void Clip::gotoAndPlay(std::string_view label) {
    if (auto f = labelFrame(label)) jump(*f, true);
}

void Clip::gotoAndStop(std::string_view label) {
    if (auto f = labelFrame(label)) jump(*f, false);
}

void Clip::nextFrame() {
    gotoAndStop(current_ + 1);
}
void Clip::prevFrame() {
    gotoAndStop(current_ - 1);
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > total_)
        throw std::out_of_range("Clip '" + path() + "': no frame " + std::to_string(frame));
    scripts_[static_cast<std::size_t>(frame)] =
        script ? std::make_shared<std::function<void()>>(std::move(script)) : nullptr;
}

void Clip::clearFrameScripts() {
    for (auto& s : scripts_) s.reset();
}

void Clip::jump(int frame, bool play) {
    playing_ = play;
    // 0 means no goto, as frames start at 1, so a goto back to the current frame cancels an
    // earlier one from the same script.
    if (inScript_) {
        // The running script finishes first; the last goto it made wins.
        deferred_ = frame == current_ ? 0 : frame;
        return;
    }
    if (frame == current_) return;
    // Say stage frame 7 is under way and this clip, last advanced in 6, jumps to frame 10: its
    // turn in 7 then leaves 10 showing, and 8 moves it to 11 if it plays.
    if (inStageFrame_ && advancedFrame_ != stageFrame_) holdFrame_ = stageFrame_;
    // The goto counts as the first entry; left pending, the next advance would run the new frame's
    // script a second time.
    firstEntryPending_ = false;
    enter(frame);
}

void Clip::advanceFrame() {
    if (inStageFrame_) {
        if (advancedFrame_ == stageFrame_) return;
        advancedFrame_ = stageFrame_;
        if (holdFrame_ == stageFrame_) return;
    }
    // Comes before the playing_ test, so a clip stopped at once still runs its first script.
    if (firstEntryPending_) {
        firstEntryPending_ = false;
        applyTracks();
        runEntry();
        return;
    }
    if (!playing_ || total_ == 1) return;
    enter(current_ == total_ ? 1 : current_ + 1);
}

void Clip::enter(int frame) {
    current_ = frame;
    applyTracks();
    runEntry();
}

void Clip::runEntry() {
    // A script may drop the last owner of its clip (an effect that removes itself).
    auto self = weak_from_this().lock();
    for (int jumps = 0;; ++jumps) {
        // This copy keeps the function alive while it runs, even if it replaces or clears its own
        // frame's script.
        auto script = scripts_[static_cast<std::size_t>(current_)];
        if (!script || !*script) return;
        inScript_ = true;
        deferred_ = 0;
        try {
            (*script)();
        } catch (...) {
            inScript_ = false;
            deferred_ = 0;
            throw;
        }
        inScript_ = false;
        const int next = deferred_;
        deferred_ = 0;
        if (next == 0) return;
        if (jumps >= kMaxScriptJumps) {
            debugLog("clip '" + path() + "': frame scripts keep jumping; stopped on frame " +
                     std::to_string(current_));
            playing_ = false;
            return;
        }
        current_ = next;
        applyTracks();
    }
}

void Clip::applyTracks() {
    if (!timeline_) return;
    const auto& tracks = timeline_->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TrackState s = Timeline::stateAt(tracks[i], current_);
        // Only a change is applied, so code may move a child the timeline holds still.
        if (applied_[i] && *applied_[i] == s) continue;
        auto c = child(tracks[i].child);
        // applied_ stays unset for a missing child, so one added later gets its state at the next
        // frame change.
        if (!c) continue;
        applied_[i] = s;
        c->visible = s.present && s.visible;
        if (!s.present) continue;
        c->x = s.x;
        c->y = s.y;
        c->scaleX = s.scaleX;
        c->scaleY = s.scaleY;
        c->rotation = s.rotation;
        c->alpha = s.alpha;
    }
}

void Clip::beginStageFrame() {
    ++stageFrame_;
    inStageFrame_ = true;
}

void Clip::endStageFrame() {
    inStageFrame_ = false;
}

}  // namespace rt
