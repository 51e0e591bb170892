#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace rt::test {

// An HTTP server on 127.0.0.1 at a free port, answering on its own thread while the test
// runs. Routes are set before start().
class LoopbackServer {
  public:
    httplib::Server http;

    ~LoopbackServer() { stop(); }
    int start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http.listen_after_bind(); });
        return port_;
    }
    void stop() {
        stopping = true;
        http.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    // Handlers that hold a request open watch this to let go when the test ends.
    std::atomic<bool> stopping{false};

  private:
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound once, then closed).
inline int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace rt::test
