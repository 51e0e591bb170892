#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace ravu {

// A stand-in of the maker's servers for playing and testing on one machine: the installation
// and push registrations, the footer banner, the rectangle, the full-screen wall and the
// recommendation page, with our own sample pages, on 127.0.0.1 only. Faults can be switched
// on for all pages or for the paths under a prefix, at start or while it runs.
class DevServer {
  public:
    enum class Fault {
        None,
        Slow,        // answers after `ms` milliseconds
        NotFound,    // status 404, title "404 Not Found"
        JapaneseNg,  // status 200, title "ページが見つかりません"
        NotTitle,    // status 200, a title that starts with "Not"
        NoTitle,     // status 200, a page without a title
        Garbage,     // status 200, bytes that are no page at all
        Huge,        // status 200, a page of 2 MiB
        Hang,        // accepts and never answers
        ServerError  // status 500
    };
    struct FaultRule {
        Fault fault = Fault::None;
        int ms = 0;          // for Slow
        std::string prefix;  // the paths it applies to; empty for every path
    };

    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Starts answering on 127.0.0.1 at the port (0 picks a free one) on a thread of its own;
    // returns the port, or -1 when it cannot listen there.
    int start(int port = 0);
    void stop();
    std::string host() const;  // "127.0.0.1:PORT", what the game is built with

    void setFault(FaultRule rule);  // replaces the rule for the same prefix
    void clearFaults();
    // "slow:3100", "404", "hang", ... optionally followed by "@/path/prefix"; nullopt if not one.
    static std::optional<FaultRule> parseFault(const std::string& text);

    // Every request seen, as "path?query", oldest first.
    std::vector<std::string> requests() const;
    // Called with each request as it comes in (on the server's threads).
    void setLog(std::function<void(const std::string&)> log);

  private:
    void route();
    std::optional<FaultRule> faultFor(const std::string& path) const;
    // Answers with the fault, or false when the page is to be served as it is.
    bool applyFault(const httplib::Request& req, httplib::Response& res);

    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<FaultRule> faults_;
    std::vector<std::string> requests_;
    std::function<void(const std::string&)> log_;
};

}  // namespace ravu
