/*
 * Listeners are kept in the order they were added, and each deliver call runs the matching
 * callback of those that set one before it returns.
 */
#include "hosts/headless/FakePushService.h"

#include <algorithm>

namespace rt {

ListenerId FakePushService::addListener(PushListener listener) {
    const ListenerId id = nextListenerId();
    listeners_.emplace_back(id, std::make_shared<PushListener>(std::move(listener)));
    return id;
}

bool FakePushService::removeListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }) > 0;
}

void FakePushService::subscribe(const PushSubscribeOptions& options) {
    subscriptions_.push_back(options);
}

void FakePushService::deliverToken(const std::string& token) {
    // Loops over a copy, so a callback may add or remove listeners safely: one added meanwhile
    // waits for the next delivery.
    for (const auto& [id, l] : std::vector(listeners_))
        if (l->onToken) l->onToken(token);
}

void FakePushService::deliverNotification(const PushNotification& n) {
    for (const auto& [id, l] : std::vector(listeners_))
        if (l->onNotification) l->onNotification(n);
}

void FakePushService::deliverStatus(const PushStatus& s) {
    for (const auto& [id, l] : std::vector(listeners_))
        if (l->onStatus) l->onStatus(s);
}

}  // namespace rt
