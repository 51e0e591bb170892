#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "runtime/net/HttpPort.h"

namespace rt {

// HTTP GET through the browser's fetch, with the desktop port's rules: http and https
// addresses only, 60 seconds for the whole answer, bodies above 1 MiB not kept (the transfer
// ends there). The browser answers in its own time; poll(), once per frame, reports what has
// ended on the game's thread. A server of another origin must allow the page's origin
// (CORS): without that the browser shows the game no answer, which is a Network error here.
class FetchHttpPort : public HttpPort {
  public:
    static constexpr int kTimeLimitMs = 60'000;

    explicit FetchHttpPort(int timeLimitMs = kTimeLimitMs) : timeLimitMs_(timeLimitMs) {}
    ~FetchHttpPort() override;
    FetchHttpPort(const FetchHttpPort&) = delete;
    FetchHttpPort& operator=(const FetchHttpPort&) = delete;

    HttpRequestId get(HttpRequest request, HttpHandlers handlers) override;
    bool cancel(HttpRequestId id) override;
    std::size_t pending() const override { return handlers_.size(); }

    void poll();

    // The browser's answer (called by the page's side of the port).
    void finished(HttpRequestId id, int status, std::string body, bool dropped, int errorKind,
                  std::string message);

  private:
    struct Ended {
        bool answered = false;
        HttpAnswer answer;
        HttpError error;
    };
    int timeLimitMs_;
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, HttpHandlers> handlers_;
    std::map<HttpRequestId, Ended> ended_;
};

}  // namespace rt
