/*
 * Runs GET requests on one curl multi handle and keeps each in one of two maps: transfers_ while
 * curl works on it, ended_ once its outcome is known. get() starts a transfer or puts a refusal
 * straight into ended_. poll() drives curl, moves completed transfers across through finish() and
 * then runs their handlers. Handlers run only from poll(), so a caller has its id before the
 * outcome is reported. wait() just blocks for activity and needs a poll() after it.
 */
#include "hosts/net/CurlHttpPort.h"

#include <curl/curl.h>

#include <mutex>
#include <vector>

#include "runtime/net/Url.h"

namespace rt {

// curl keeps raw pointers to this object and to errorText, so it lives on the heap and must
// outlast its easy handle.
struct CurlHttpPort::Transfer {
    CURL* easy = nullptr;
    HttpHandlers handlers;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* asMulti(void* m) {
    return static_cast<CURLM*>(m);
}

}  // namespace

std::size_t CurlHttpPort::onBody(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t len = size * n;
    if (t->body.size() + len > HttpAnswer::kMaxBody) {
        // Not kept, and not waited for either: an endless or huge body ends the transfer.
        t->tooLarge = true;
        t->body.clear();
        t->body.shrink_to_fit();
        // A count other than len makes curl end the transfer with a write error; tooLarge lets
        // finish() tell this case from a real failure.
        return 0;
    }
    t->body.append(data, len);
    return len;
}

CurlHttpPort::CurlHttpPort(std::string userAgent, long timeLimitMs)
    : userAgent_(std::move(userAgent)), timeLimitMs_(timeLimitMs) {
    // The flag is static because curl's global setup belongs to the process, not to one port.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttpPort::~CurlHttpPort() {
    // Each easy handle leaves the multi handle before either is cleaned up. Requests still pending
    // end here without their handlers being run.
    for (auto& [id, t] : transfers_) {
        curl_multi_remove_handle(asMulti(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(asMulti(multi_));
}

HttpRequestId CurlHttpPort::get(HttpRequest request, HttpHandlers handlers) {
    const HttpRequestId id = nextId_++;
    const std::string url = withQuery(request.url, request.query);
    CURL* easy = multi_ && isWebAddress(url) ? curl_easy_init() : nullptr;
    if (!easy) {
        // Reported at the next poll, like every other outcome.
        Ended e;
        e.handlers = std::move(handlers);
        e.error = {HttpErrorKind::Security, 0, "refused address"};
        ended_.emplace(id, std::move(e));
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->handlers = std::move(handlers);
    // curl copies string options such as this one, so the local url may go out of scope.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeLimitMs_);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Stops a body whose announced length is already too large; onBody() catches those that
    // announce none or grow past the limit.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(HttpAnswer::kMaxBody));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    // The id travels with the handle so that poll() can find the map entry from curl's completion
    // message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(std::uintptr_t(id)));
    curl_multi_add_handle(asMulti(multi_), easy);
    transfers_.emplace(id, std::move(t));
    return id;
}

bool CurlHttpPort::cancel(HttpRequestId id) {
    // A request that has ended but not reported can still be cancelled; erasing it drops its
    // handlers unrun.
    if (ended_.erase(id)) return true;
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    curl_multi_remove_handle(asMulti(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
    return true;
}

std::size_t CurlHttpPort::pending() const {
    return transfers_.size() + ended_.size();
}

// Moves the handlers and the body out of t, so the caller must discard t afterwards.
CurlHttpPort::Ended CurlHttpPort::finish(Transfer& t, int curlCode) {
    Ended e;
    e.handlers = std::move(t.handlers);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    const auto code = CURLcode(curlCode);
    const bool dropped = t.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    // A status above 0 means a server replied. An oversized body with status 200 is thus an answer
    // with bodyDropped set, while a timeout halfway through a body is an error despite its 200. A
    // 404 that completes is an answer at this point too.
    if ((code == CURLE_OK || dropped) && status > 0) {
        e.answered = true;
        e.answer.status = int(status);
        e.answer.bodyDropped = dropped;
        if (!dropped) e.answer.body = std::move(t.body);
        return e;
    }
    e.error.code = curlCode;
    // curl may leave the buffer empty, so its general text for the code stands in.
    e.error.message = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            e.error.kind = HttpErrorKind::Timeout;
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        // get() allows five redirects; a sixth ends here.
        case CURLE_TOO_MANY_REDIRECTS:
            e.error.kind = HttpErrorKind::Security;
            break;
        default:
            e.error.kind = HttpErrorKind::Network;
            break;
    }
    return e;
}

void CurlHttpPort::poll() {
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(asMulti(multi_), &running);
        int left = 0;
        // Ids and results are copied out first, because a curl message does not survive the
        // removal of its handle.
        std::vector<std::pair<HttpRequestId, int>> done;
        while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            done.emplace_back(HttpRequestId(reinterpret_cast<std::uintptr_t>(priv)),
                              int(msg->data.result));
        }
        for (const auto& [id, code] : done) {
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            // finish() reads the status from the easy handle, so it has to run before the cleanup
            // below.
            ended_.emplace(id, finish(*it->second, code));
            curl_multi_remove_handle(asMulti(multi_), it->second->easy);
            curl_easy_cleanup(it->second->easy);
            transfers_.erase(it);
        }
    }
    // One at a time from the map: a handler may cancel a request that ended in this poll too,
    // or start new ones (reported from the next poll on).
    std::vector<HttpRequestId> ids;
    for (const auto& [id, e] : ended_) ids.push_back(id);
    for (const HttpRequestId id : ids) {
        auto it = ended_.find(id);
        if (it == ended_.end()) continue;
        // The entry leaves the map before its handler runs, so pending() no longer counts it and a
        // cancel() of the same id from inside the handler returns false.
        Ended e = std::move(it->second);
        ended_.erase(it);
        if (e.answered) {
            reportHttpAnswer(e.handlers, e.answer);
        } else {
            reportHttpError(e.handlers, e.error);
        }
    }
}

void CurlHttpPort::wait(int timeoutMs) {
    // An outcome waiting in ended_ needs only a poll(), so blocking would delay its report;
    // without transfers there is nothing to wait for.
    if (!ended_.empty() || transfers_.empty()) return;
    int fds = 0;
    curl_multi_poll(asMulti(multi_), nullptr, 0, timeoutMs, &fds);
}

}  // namespace rt
