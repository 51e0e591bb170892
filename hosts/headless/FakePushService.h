#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/HandlerList.h"
#include "runtime/push/PushService.h"

namespace rt {

// A push service the test drives: it records subscriptions and delivers tokens,
// notifications and status reports when told to (inside the call).
class FakePushService : public PushService {
  public:
    std::vector<std::string> supportedStyles() const override { return styles_; }
    ListenerId addListener(PushListener listener) override;
    bool removeListener(ListenerId id) override;
    void subscribe(const PushSubscribeOptions& options) override;

    void setSupportedStyles(std::vector<std::string> styles) { styles_ = std::move(styles); }
    const std::vector<PushSubscribeOptions>& subscriptions() const { return subscriptions_; }
    std::size_t listeners() const { return listeners_.size(); }
    void deliverToken(const std::string& token);
    void deliverNotification(const PushNotification& n);
    void deliverStatus(const PushStatus& s);

  private:
    std::vector<std::string> styles_{"alert", "badge", "sound"};
    std::vector<PushSubscribeOptions> subscriptions_;
    // Shared, so that a listener removed while it is being called lives to the call's end.
    std::vector<std::pair<ListenerId, std::shared_ptr<PushListener>>> listeners_;
};

}  // namespace rt
