/*
 * Answers HTTP requests from a table of scripted replies instead of a network. get() records the
 * request, picks its reply and sets one timer; that timer, or an earlier answer() or fail() from
 * the test, takes the request out of the live table and then runs its handlers. Because it is
 * taken out first, a request ends once: a later answer, failure or cancel finds nothing and
 * returns false.
 */
#include "hosts/headless/ScriptedHttpPort.h"

#include <algorithm>

#include "runtime/app/Application.h"
#include "runtime/net/Url.h"

namespace rt {

// Shared so that a timer can hold a weak pointer and notice that the port is gone. An id in live
// has not ended yet; its entry in record stays after that, until clearRecord().
struct ScriptedHttpPort::State {
    struct Live {
        HttpHandlers handlers;
        TimerId timer = 0;
    };
    std::vector<Request> record;
    std::map<HttpRequestId, Live> live;
    std::map<std::string, Reply, std::less<>> scripts;
    HttpRequestId nextId = 1;

    // The pointer holds only until record grows or is cleared, so use it at once.
    Request* find(HttpRequestId id) {
        for (auto& r : record)
            if (r.id == id) return &r;
        return nullptr;
    }
    // Takes the request's handlers out, so that they may start or cancel others.
    std::optional<HttpHandlers> finish(HttpRequestId id, Application& app) {
        auto it = live.find(id);
        if (it == live.end()) return std::nullopt;
        HttpHandlers h = std::move(it->second.handlers);
        // A timer that has already fired left 0 here and is not cleared again.
        if (it->second.timer) app.clearTimer(it->second.timer);
        live.erase(it);
        if (Request* r = find(id)) r->reported = true;
        return h;
    }
};

namespace {

// For scheme http, host "host" and the rest /a/b?x=1, "://" is at 4, the slash search starts at 7
// and finds 11, the question mark is at 15, and the result is /a/b. With no query or fragment,
// substr stops at the end of the address.
std::string pathOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    std::size_t start = scheme == std::string_view::npos ? 0 : url.find('/', scheme + 3);
    if (start == std::string_view::npos) return "/";
    const std::size_t end = url.find_first_of("?#", start);
    return std::string(url.substr(start, end - start));
}

HttpAnswer answerOf(int status, std::string body) {
    HttpAnswer a;
    a.status = status;
    // A body of exactly kMaxBody is kept; a longer one is dropped whole, not cut short.
    if (body.size() > HttpAnswer::kMaxBody) {
        a.bodyDropped = true;
    } else {
        a.body = std::move(body);
    }
    return a;
}

}  // namespace

ScriptedHttpPort::Reply ScriptedHttpPort::Reply::ok(std::string body, std::int64_t delayMs) {
    Reply r;
    r.body = std::move(body);
    r.delayMs = delayMs;
    return r;
}

ScriptedHttpPort::Reply ScriptedHttpPort::Reply::withStatus(int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

ScriptedHttpPort::Reply ScriptedHttpPort::Reply::refused(std::int64_t delayMs) {
    Reply r;
    r.error = HttpError{HttpErrorKind::Network, 7, "Connection refused"};
    r.delayMs = delayMs;
    return r;
}

ScriptedHttpPort::Reply ScriptedHttpPort::Reply::hangs() {
    Reply r;
    r.hang = true;
    return r;
}

ScriptedHttpPort::Reply ScriptedHttpPort::Reply::after(std::int64_t ms) const {
    Reply r = *this;
    r.delayMs = ms;
    return r;
}

std::optional<std::string> ScriptedHttpPort::Request::var(std::string_view name) const {
    // Searches the variables passed beside the address; those written into the address itself are
    // not found.
    for (const auto& [k, v] : request.query)
        if (k == name) return v;
    return std::nullopt;
}

ScriptedHttpPort::ScriptedHttpPort(Application& app)
    : app_(app), state_(std::make_shared<State>()) {}

// Timers still set find the state gone and do nothing; the application may already be gone
// itself, so they are not cleared here.
ScriptedHttpPort::~ScriptedHttpPort() = default;

HttpRequestId ScriptedHttpPort::get(HttpRequest request, HttpHandlers handlers) {
    const HttpRequestId id = state_->nextId++;
    Request r;
    r.id = id;
    // The address and path must be worked out before request is moved into the record.
    r.url = withQuery(request.url, request.query);
    r.path = pathOf(request.url);
    r.request = std::move(request);
    state_->live[id].handlers = std::move(handlers);

    std::optional<Reply> reply;
    if (!isWebAddress(r.url)) {
        Reply refused;
        refused.error = HttpError{HttpErrorKind::Security, 0, "not an http address"};
        reply = refused;
    } else if (auto it = state_->scripts.find(r.path); it != state_->scripts.end()) {
        // A copy, so changing or clearing scripts later does not alter a request already under
        // way.
        reply = it->second;
    } else if (auto all = state_->scripts.find("*"); all != state_->scripts.end()) {
        reply = all->second;
    }
    state_->record.push_back(std::move(r));

    // Held requests and hanging ones still end at the time limit, as on the real port.
    std::int64_t delay = kTimeLimitMs;
    Reply timeout;
    timeout.error = HttpError{HttpErrorKind::Timeout, 28, "Timed out"};
    Reply due = timeout;
    // A delay of 250 answers at 250 ms and a negative one counts as 0, but a delay of 60,000 or
    // more leaves the Timeout due at the limit.
    if (reply && !reply->hang && reply->delayMs < kTimeLimitMs) {
        delay = std::max<std::int64_t>(0, reply->delayMs);
        due = *reply;
    }
    // The port is the state's lasting owner, so a lock that succeeds also shows that this still
    // exists.
    std::weak_ptr<State> weak = state_;
    state_->live[id].timer = app_.setTimeout(delay, [this, weak, id, due] {
        if (auto s = weak.lock()) {
            // Marks the timer as fired for finish(). The entry is expected to be there, since
            // finish() clears the timer of each request it removes.
            s->live[id].timer = 0;
            deliver(id, due);
        }
    });
    return id;
}

void ScriptedHttpPort::deliver(HttpRequestId id, const Reply& reply) {
    if (reply.error) {
        fail(id, *reply.error);
    } else {
        answer(id, reply.status, reply.body);
    }
}

bool ScriptedHttpPort::cancel(HttpRequestId id) {
    if (!state_->finish(id, app_)) return false;
    if (Request* r = state_->find(id)) {
        // finish() has just marked the request as reported, but its handlers are dropped here
        // without being called.
        r->reported = false;
        r->cancelled = true;
    }
    return true;
}

std::size_t ScriptedHttpPort::pending() const {
    return state_->live.size();
}

void ScriptedHttpPort::script(std::string path, Reply reply) {
    state_->scripts.insert_or_assign(std::move(path), std::move(reply));
}

void ScriptedHttpPort::clearScripts() {
    state_->scripts.clear();
}

bool ScriptedHttpPort::answer(HttpRequestId id, int status, std::string body) {
    auto h = state_->finish(id, app_);
    if (!h) return false;
    reportHttpAnswer(*h, answerOf(status, std::move(body)));
    return true;
}

bool ScriptedHttpPort::fail(HttpRequestId id, const HttpError& error) {
    auto h = state_->finish(id, app_);
    if (!h) return false;
    reportHttpError(*h, error);
    return true;
}

const std::vector<ScriptedHttpPort::Request>& ScriptedHttpPort::requests() const {
    return state_->record;
}

std::vector<ScriptedHttpPort::Request> ScriptedHttpPort::requestsTo(std::string_view path) const {
    std::vector<Request> out;
    for (const auto& r : state_->record)
        if (r.path == path) out.push_back(r);
    return out;
}

const ScriptedHttpPort::Request* ScriptedHttpPort::last(std::string_view path) const {
    // Newest first; an empty path matches any request. The pointer returned is good until the next
    // get() or clearRecord().
    for (auto it = state_->record.rbegin(); it != state_->record.rend(); ++it)
        if (path.empty() || it->path == path) return &*it;
    return nullptr;
}

void ScriptedHttpPort::clearRecord() {
    // Live requests keep their entries, because finish() and cancel() still have to mark how they
    // ended.
    std::erase_if(state_->record, [&](const Request& r) { return !state_->live.count(r.id); });
}

}  // namespace rt
