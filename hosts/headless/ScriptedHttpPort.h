#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/app/Timers.h"
#include "runtime/net/HttpPort.h"

namespace rt {

class Application;

// An HTTP port whose answers a test scripts by path: an answer, an error or nothing, each
// after a delay on the application's clock. It follows the real port's rules: a status of
// 400 and above is an error, a body above 1 MiB is dropped, a request that hangs fails with
// Timeout after 60 seconds. A request to a path without a script is held until the test
// answers or fails it.
class ScriptedHttpPort : public HttpPort {
  public:
    static constexpr std::int64_t kTimeLimitMs = 60'000;

    struct Reply {
        int status = 200;
        std::string body;
        std::int64_t delayMs = 0;
        std::optional<HttpError> error;  // fail with this instead of answering
        bool hang = false;               // never answers (Timeout after the time limit)

        static Reply ok(std::string body = "", std::int64_t delayMs = 0);
        static Reply withStatus(int status, std::string body = "");
        static Reply refused(std::int64_t delayMs = 0);
        static Reply hangs();
        Reply after(std::int64_t ms) const;
    };

    struct Request {
        HttpRequestId id = 0;
        HttpRequest request;  // as the game gave it
        std::string url;      // the full, encoded address
        std::string path;     // the address's path, without host and query
        bool reported = false;
        bool cancelled = false;
        // The first value of a query variable, or nullopt.
        std::optional<std::string> var(std::string_view name) const;
    };

    explicit ScriptedHttpPort(Application& app);
    ~ScriptedHttpPort() override;

    HttpRequestId get(HttpRequest request, HttpHandlers handlers) override;
    bool cancel(HttpRequestId id) override;
    std::size_t pending() const override;

    // Every later request to this path gets the reply ("*" for every path without its own).
    void script(std::string path, Reply reply);
    void clearScripts();
    // A held request gets its answer or error now (its handlers run inside this call).
    // False when the request is unknown or has already reported.
    bool answer(HttpRequestId id, int status = 200, std::string body = "");
    bool fail(HttpRequestId id, const HttpError& error = {});

    const std::vector<Request>& requests() const;
    std::vector<Request> requestsTo(std::string_view path) const;
    const Request* last(std::string_view path = {}) const;  // nullptr when none
    void clearRecord();

  private:
    struct State;
    void deliver(HttpRequestId id, const Reply& reply);
    Application& app_;
    std::shared_ptr<State> state_;
};

}  // namespace rt
