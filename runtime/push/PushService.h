#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/Event.h"

namespace rt {

// A notification delivered while the game runs.
struct PushNotification {
    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    std::vector<std::pair<std::string, std::string>> data;  // name and value, in order
};

// A status report of the push service, for example a refused subscription.
struct PushStatus {
    std::string level;
    std::string code;
    std::string source;
};

// What a listener of the push service receives, on the game's thread between frames.
struct PushListener {
    std::function<void(const std::string& token)> onToken;
    std::function<void(const PushNotification&)> onNotification;
    std::function<void(const PushStatus&)> onStatus;
};

// Options of a subscription; empty styles means the platform's defaults.
struct PushSubscribeOptions {
    std::vector<std::string> styles;  // "alert", "badge", "sound"
};

// The operating system's push notification service (iOS). A port set by the phone host in
// Application::ports().push; desktop builds leave it empty. The service keeps its listeners
// (and what they hold) until they are removed.
class PushService {
  public:
    virtual ~PushService() = default;
    // The notification styles the platform supports; empty where it supports none.
    virtual std::vector<std::string> supportedStyles() const = 0;
    virtual ListenerId addListener(PushListener listener) = 0;
    virtual bool removeListener(ListenerId id) = 0;
    // Asks the system for a device token; it arrives later through onToken, or a refusal
    // through onStatus.
    virtual void subscribe(const PushSubscribeOptions& options) = 0;
};

}  // namespace rt
