#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

using HttpRequestId = std::uint64_t;

// One GET request: an http or https address and the query variables added to it. The port
// URL-encodes every name and value and appends them after a '?' (or an '&' when the address
// already has a query), in the order given.
struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> query;
};

// Why a request ended without an answer the game can use.
enum class HttpErrorKind {
    Network,   // no connection, refused, name not found, connection lost
    Timeout,   // no complete answer within the port's time limit (60 seconds)
    Status,    // the server answered with a status of 400 or above
    Security,  // an address the port refuses: not http or https, or malformed
};

struct HttpError {
    HttpErrorKind kind = HttpErrorKind::Network;
    int code = 0;         // the status for Status, else the platform's error number (0 if none)
    std::string message;  // for logs only
};

// An answer with a status below 400. Bodies above kMaxBody are not kept: body stays empty
// and bodyDropped is set (it still counts as an answer).
struct HttpAnswer {
    static constexpr std::size_t kMaxBody = 1 << 20;  // 1 MiB
    int status = 0;
    std::string body;
    bool bodyDropped = false;
};

// What a request reports, in this order: onStatus once the answer's status is known (never
// without an answer), then exactly one of onComplete or onError. Any may be empty. They run
// on the game's thread between frames, never inside get(), and never after cancel().
struct HttpHandlers {
    std::function<void(int status)> onStatus;
    std::function<void(const HttpAnswer&)> onComplete;
    std::function<void(const HttpError&)> onError;
};

// HTTP GET (a port set by the host in Application::ports().http). The port keeps the
// handlers (and what they hold) until the request has reported or was cancelled.
class HttpPort {
  public:
    virtual ~HttpPort() = default;
    // Starts the request and returns at once. A refused address reports onError(Security)
    // later, like any other failure.
    virtual HttpRequestId get(HttpRequest request, HttpHandlers handlers) = 0;
    // Ends the request without any further callback; false when it has already reported.
    virtual bool cancel(HttpRequestId id) = 0;
    // Requests started and not yet reported or cancelled.
    virtual std::size_t pending() const = 0;
};

}  // namespace rt

namespace rt {

// What every port does with an answer: onStatus, then onComplete, or onError(Status) for a
// status of 400 and above.
void reportHttpAnswer(const HttpHandlers& handlers, const HttpAnswer& answer);
// onStatus first when there was an answer's status (Status errors), then onError.
void reportHttpError(const HttpHandlers& handlers, const HttpError& error);

}  // namespace rt
