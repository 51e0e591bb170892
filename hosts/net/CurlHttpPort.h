#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/net/HttpPort.h"

namespace rt {

// HTTP GET through libcurl's multi interface. Nothing runs on a thread of its own: poll(),
// called once per pass of the host's loop, moves every transfer on and runs the handlers of
// those that ended, on the game's thread. A request that has not ended within 60 seconds
// fails with Timeout; a body above 1 MiB ends the transfer and is reported as an answer
// without its body. Redirects are followed to http and https addresses only.
class CurlHttpPort : public HttpPort {
  public:
    static constexpr long kTimeLimitMs = 60'000;

    explicit CurlHttpPort(std::string userAgent = "Ravun", long timeLimitMs = kTimeLimitMs);
    ~CurlHttpPort() override;
    CurlHttpPort(const CurlHttpPort&) = delete;
    CurlHttpPort& operator=(const CurlHttpPort&) = delete;

    HttpRequestId get(HttpRequest request, HttpHandlers handlers) override;
    bool cancel(HttpRequestId id) override;
    std::size_t pending() const override;

    // Moves the transfers on and reports those that ended. Cheap when nothing is in flight.
    void poll();
    // Waits up to timeoutMs for network activity (or until a transfer can move); tests and
    // tools that have no frame loop use it between polls.
    void wait(int timeoutMs);

  private:
    struct Transfer;
    struct Ended {
        HttpHandlers handlers;
        bool answered = false;
        HttpAnswer answer;
        HttpError error;
    };
    Ended finish(Transfer& t, int curlCode);
    static std::size_t onBody(char* data, std::size_t size, std::size_t n, void* transfer);

    void* multi_ = nullptr;  // CURLM*
    std::string userAgent_;
    long timeLimitMs_;
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    std::map<HttpRequestId, Ended> ended_;  // waiting for their report in this poll or the next
};

}  // namespace rt
