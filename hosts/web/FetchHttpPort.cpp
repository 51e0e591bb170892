/*
 * Runs GET requests through the browser's fetch and hands each outcome to the game during poll().
 * get() files the handlers under a new id and starts the fetch; the page's side ends in
 * ravun_fetch_done, which goes through g_port to finished(), and that only parks the outcome in
 * ended_. An id is live while handlers_ holds it here and Module.ravunFetches holds it in the
 * page, so cancelling removes it from both.
 */
#include "hosts/web/FetchHttpPort.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "runtime/net/Url.h"

namespace rt {

namespace {

// Completions arrive as plain C calls without an object, so get() records its port here. One that
// comes while this is null is dropped.
FetchHttpPort* g_port = nullptr;

// Reads the body as it arrives so that a huge or endless one is cut off at the cap instead
// of filling the page's memory. errorKind: 0 none, 1 network, 2 time-out.
// clang-format off
EM_JS(void, ravun_fetch_start, (double id, const char* url, int timeLimitMs, int cap), {
    var ctl = new AbortController();
    var timedOut = false;
    var timer = setTimeout(
        function() {
            // Set before the abort: the rejection that follows looks like any other, and only this
            // flag lets the final catch report kind 2 instead of 1.
            timedOut = true;
            ctl.abort();
        },
        timeLimitMs);
    Module.ravunFetches = Module.ravunFetches || {};
    Module.ravunFetches[id] = ctl;
    function report(status, bytes, dropped, kind, message) {
        clearTimeout(timer);
        // Removing the id below makes this check hold each request to one report at most.
        if (!Module.ravunFetches[id]) return;  // cancelled
        delete Module.ravunFetches[id];
        var n = bytes ? bytes.length : 0;
        // At least one byte is asked for, so an empty body still has a block to pass and free.
        var p = _malloc(n || 1);
        if (n) HEAPU8.set(bytes, p);
        var m = stringToNewUTF8(message || "");
        // The callee copies body and message into strings before it returns, so both blocks can be
        // freed right after.
        _ravun_fetch_done(id, status, p, n, dropped ? 1 : 0, kind, m);
        _free(p);
        _free(m);
    }
    fetch(UTF8ToString(url),
          {signal : ctl.signal, credentials : "omit", redirect : "follow", cache : "no-store"})
        .then(function(res) {
            // A redirect to another scheme is refused by fetch itself; what arrives is http(s).
            var status = res.status;
            // Without a stream the size is known only once the whole body is in; a body of exactly
            // cap bytes is still kept.
            if (!res.body)
                return res.arrayBuffer().then(function(b) {
                    var u = new Uint8Array(b);
                    if (u.length > cap)
                        report(status, null, true, 0, "");
                    else
                        report(status, u, false, 0, "");
                });
            var reader = res.body.getReader();
            var parts = [];
            var total = 0;
            // Reads one chunk and chains itself for the next. The returned promise carries a
            // failed read to the catch below.
            function pump() {
                return reader.read().then(function(r) {
                    if (r.done) {
                        // Chunks of 3 and 5 bytes land at offsets 0 and 3 of an 8-byte array.
                        var all = new Uint8Array(total), at = 0;
                        parts.forEach(function(p) {
                            all.set(p, at);
                            at += p.length;
                        });
                        report(status, all, false, 0, "");
                        return;
                    }
                    total += r.value.length;
                    if (total > cap) {
                        // Going over the cap counts as an answer, not an error: status kept, no
                        // body, dropped set. The abort's own rejection comes later and finds the
                        // id gone.
                        ctl.abort();
                        report(status, null, true, 0, "");
                        return;
                    }
                    parts.push(r.value);
                    return pump();
                });
            }
            return pump();
        })
        .catch(function(err) { report(0, null, false, timedOut ? 2 : 1, String(err)); });
});

// The id goes before the abort, so the rejection only clears the timer and reports nothing. Ids
// that are finished or were never fetched are ignored.
EM_JS(void, ravun_fetch_cancel, (double id), {
    var ctl = Module.ravunFetches && Module.ravunFetches[id];
    if (!ctl) return;
    delete Module.ravunFetches[id];
    ctl.abort();
});
// clang-format on

}  // namespace

// handlers_ may still hold requests that ended but were not polled; cancelling those does nothing
// in the page.
FetchHttpPort::~FetchHttpPort() {
    for (auto& [id, h] : handlers_) ravun_fetch_cancel(double(id));
    if (g_port == this) g_port = nullptr;
}

HttpRequestId FetchHttpPort::get(HttpRequest request, HttpHandlers handlers) {
    g_port = this;
    const HttpRequestId id = nextId_++;
    const std::string url = withQuery(request.url, request.query);
    // Must come before either path below: finished() and poll() both discard an outcome whose id
    // has no handlers.
    handlers_.emplace(id, std::move(handlers));
    if (!isWebAddress(url)) {
        // Reported at the next poll, like every other outcome.
        Ended e;
        e.error = {HttpErrorKind::Security, 0, "refused address"};
        ended_.emplace(id, std::move(e));
        return id;
    }
    ravun_fetch_start(double(id), url.c_str(), timeLimitMs_, int(HttpAnswer::kMaxBody));
    return id;
}

// False once poll() has taken the handlers, even from inside the request's own handler. An outcome
// already waiting in ended_ is dropped unreported.
bool FetchHttpPort::cancel(HttpRequestId id) {
    if (handlers_.erase(id) == 0) return false;
    ended_.erase(id);
    ravun_fetch_cancel(double(id));
    return true;
}

void FetchHttpPort::finished(HttpRequestId id, int status, std::string body, bool dropped,
                             int errorKind, std::string message) {
    if (!handlers_.count(id)) return;
    Ended e;
    if (errorKind == 0) {
        e.answered = true;
        e.answer.status = status;
        e.answer.body = std::move(body);
        e.answer.bodyDropped = dropped;
    } else {
        e.error = {errorKind == 2 ? HttpErrorKind::Timeout : HttpErrorKind::Network, 0,
                   std::move(message)};
    }
    ended_[id] = std::move(e);
}

// Goes by lowest id, not by order of arrival. A refused address requested inside a handler joins
// ended_ and is reported by this same call.
void FetchHttpPort::poll() {
    // Handlers may start or cancel requests: take each one out before it runs.
    while (!ended_.empty()) {
        auto it = ended_.begin();
        const HttpRequestId id = it->first;
        Ended e = std::move(it->second);
        ended_.erase(it);
        auto h = handlers_.find(id);
        if (h == handlers_.end()) continue;
        HttpHandlers handlers = std::move(h->second);
        handlers_.erase(h);
        if (e.answered)
            reportHttpAnswer(handlers, e.answer);
        else
            reportHttpError(handlers, e.error);
    }
}

}  // namespace rt

extern "C" EMSCRIPTEN_KEEPALIVE void ravun_fetch_done(double id, int status, const char* body,
                                                      int length, int dropped, int errorKind,
                                                      const char* message) {
    if (!rt::g_port) return;
    // The explicit length keeps zero bytes inside the body; the message ends at its first zero.
    rt::g_port->finished(rt::HttpRequestId(id), status, std::string(body, std::size_t(length)),
                         dropped != 0, errorKind, message);
}
