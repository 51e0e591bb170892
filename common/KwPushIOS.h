#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Event.h"

namespace rt {
class Application;
struct PushNotification;
struct PushStatus;
}  // namespace rt

namespace ravu {

class MyFileObject;

// Registers an iPhone for push notifications: subscribes to the system's push service and,
// when the system hands over the device token, sends it with our push application number to
// the push server. Notifications that arrive while the game runs only go to the log.
class KwPushIOS {
  public:
    static constexpr std::int64_t GUARD_SECONDS = 60;

    // Reads the push environment from the application descriptor; without one the registrar
    // stays inert. log: where every step writes a line, or null (the game attaches none).
    KwPushIOS(rt::Application& app, std::string app_id, std::string client_id, std::string domain,
              std::shared_ptr<MyFileObject> so, std::string* log = nullptr);
    ~KwPushIOS();
    KwPushIOS(const KwPushIOS&) = delete;
    KwPushIOS& operator=(const KwPushIOS&) = delete;

    // Subscribes, at most once a minute.
    void _regist();

    // The environment named by a descriptor: "production" wins over "development"; commented-
    // out choices do not count; "" when it names neither.
    static std::string readEnvironment(std::string descriptor);

    std::string app_id;
    std::string client_id;
    std::string domain;
    std::shared_ptr<MyFileObject> so;
    std::string apn_div;
    std::int64_t regDate = 0;
    std::string* log = nullptr;

  private:
    void write(const std::string& line);
    void tokenHandler(const std::string& token);
    void notificationHandler(const rt::PushNotification& n);
    void statusHandler(const rt::PushStatus& s);

    rt::Application& app_;
    // Whether a call was accepted: regDate alone cannot say when the clock still read 0 then.
    bool registered_ = false;
    rt::ListenerId listener_ = 0;
    // Answers to a token request may arrive after the registrar is gone.
    std::shared_ptr<KwPushIOS*> self_;
};

}  // namespace ravu
