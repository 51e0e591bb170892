#pragma once
// The whole game on the headless host with the real assets and the real save object on a
// private folder of its own, as one device would run it: processes that end and start again
// on the same folder, a wall clock that runs on across them, and time spent away.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hosts/headless/HeadlessHost.h"
#include "shell/Main.h"

namespace rt {
class Node;
}

namespace ravu {

class Record;
class RavunScene;

class GameRig {
  public:
    // A fresh device: an empty private folder under the system's temporary folder.
    GameRig();
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // Runs on every new host before the game starts on it (to plug in real ports).
    void onNewHost(std::function<void(rt::HeadlessHost&)> fn) { onNewHost_ = std::move(fn); }
    // Runs each time a copy of the saved record reaches the folder while the game runs (not
    // during its start-up, nor before the store has been laid out).
    void onCopyWritten(std::function<void()> fn) { onCopyWritten_ = std::move(fn); }
    // Starts the game: a new process on the same folder, its wall clock `laterMs` on from
    // where the last one stopped.
    void startProcess(std::int64_t laterMs = 0);
    // The player closes the game (its exit handler stores what it must), the process ends.
    void endProcess();
    bool running() const { return main_ != nullptr; }

    // The player sends the game to the background for `ms` and comes back.
    void leaveFor(std::int64_t ms);

    rt::HeadlessHost& host() { return *host_; }
    Main& main() { return *main_; }
    Record& record();
    RavunScene* field();
    std::int64_t wallMs() const { return host_ ? host_->clock().wallMs() : wallMs_; }
    const std::filesystem::path& folder() const { return folder_; }

    // A node under the display root or the stage, or null.
    std::shared_ptr<rt::Node> node(std::string_view path);
    // Visible all the way up and on the stage.
    bool shown(std::string_view path);
    // Shown with its centre on the screen (what is put aside at x = -3000 is not).
    bool onScreen(std::string_view path);
    // Taps the node when it is shown; false when it is not (or something covers it).
    bool tapIfShown(std::string_view path);

  private:
    std::filesystem::path folder_;
    std::int64_t wallMs_ = 1'700'000'000'000;
    std::unique_ptr<rt::HeadlessHost> host_;
    std::unique_ptr<Main> main_;
    std::function<void(rt::HeadlessHost&)> onNewHost_;
    std::function<void()> onCopyWritten_;
    void copyWritten();
};

}  // namespace ravu
