/*
 * Records sounds without playing them. play() puts a RecordedPlayback in the port's list and hands
 * the same object to the caller, so later volume changes and stops show in the record. A playback
 * of a known name is playing until stop() or finish() ends it; no time limit does.
 */
#include "hosts/headless/RecordingSoundPort.h"

#include <algorithm>

namespace rt {

// An unknown name gives a playback that never plays: stop() and finish() then do nothing, and
// stopped() stays false.
RecordedPlayback::RecordedPlayback(std::string name, double startMs, int plays, double volume,
                                   bool known)
    : name_(std::move(name)),
      startMs_(startMs),
      plays_(plays),
      initialVolume_(volume),
      volume_(volume),
      playing_(known) {}

void RecordedPlayback::stop() {
    if (!playing_) return;
    playing_ = false;
    stopped_ = true;
    // A stopped sound does not report completion, and dropping the callback also releases what it
    // captured.
    onComplete_ = nullptr;
}

void RecordedPlayback::setOnComplete(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
}

void RecordedPlayback::finish() {
    if (!playing_) return;
    playing_ = false;
    // The callback is moved out and the state settled before it runs, so it may set a new callback
    // on this playback without having it wiped afterwards.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

RecordingSoundPort::RecordingSoundPort(std::vector<std::string> known) : known_(std::move(known)) {}

std::shared_ptr<SoundPlayback> RecordingSoundPort::play(std::string_view name, double startMs,
                                                        int plays, double volume) {
    // Kept exactly as asked, so that a test sees a wrong volume or repeat count.
    auto p =
        std::make_shared<RecordedPlayback>(std::string(name), startMs, plays, volume, has(name));
    played_.push_back(p);
    return p;
}

std::shared_ptr<SoundPlayback> RecordingSoundPort::playTrack(std::string_view name, double startMs,
                                                             int plays, double volume) {
    auto p = play(name, startMs, plays, volume);
    // play() has just appended this playback, so back() is the same object under its concrete
    // type.
    played_.back()->track_ = true;
    return p;
}

bool RecordingSoundPort::has(std::string_view name) const {
    return known_.empty() || std::find(known_.begin(), known_.end(), name) != known_.end();
}

void RecordingSoundPort::stopAll() {
    for (auto& p : played_) p->stop();
}

std::vector<std::shared_ptr<RecordedPlayback>> RecordingSoundPort::playing() const {
    std::vector<std::shared_ptr<RecordedPlayback>> out;
    for (const auto& p : played_)
        if (p->isPlaying()) out.push_back(p);
    return out;
}

int RecordingSoundPort::count(std::string_view name) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&](const auto& p) { return p->name() == name; }));
}

std::shared_ptr<RecordedPlayback> RecordingSoundPort::last(std::string_view name) const {
    for (auto it = played_.rbegin(); it != played_.rend(); ++it)
        if (name.empty() || (*it)->name() == name) return *it;
    return nullptr;
}

}  // namespace rt
