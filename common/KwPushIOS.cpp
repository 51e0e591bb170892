/*
 * Works out the push environment from the application descriptor, asks the push port for a
 * subscription and passes the device token on to a registration server over HTTP. Without an
 * environment no listener is attached and _regist() does nothing. Otherwise _regist() only
 * subscribes; the token comes back through the listener into tokenHandler(), which sends the
 * request and notes the progress in the save object. Callbacks hold only weak references to self_,
 * so they do not keep the registrar alive.
 */
#include "common/KwPushIOS.h"

#include "runtime/app/Application.h"
#include "runtime/net/HttpPort.h"
#include "runtime/net/Url.h"
#include "runtime/push/PushService.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"

namespace ravu {

namespace {

// Removes one occurrence at most and leaves the text alone when the part is absent.
void eraseFirst(std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    if (at != std::string::npos) text.erase(at, part.size());
}

}  // namespace

// The text is flattened first, so the plain searches below match however the descriptor is
// indented or broken into lines. The commented-out choices have to go before those searches, which
// would otherwise find the value inside the comment.
std::string KwPushIOS::readEnvironment(std::string text) {
    std::string flat;
    flat.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
        // U+3000, the ideographic space, is E3 80 80 in UTF-8.
        if (text.compare(i, 3, "\xE3\x80\x80") == 0) {
            // Together with the loop's own increment this passes all three bytes of the character.
            i += 2;
            continue;
        }
        flat += c;
    }
    eraseFirst(flat, "<!--<string>development</string>-->");
    eraseFirst(flat, "<!--<string>production</string>-->");
    if (flat.find("<string>production</string>") != std::string::npos) return "production";
    if (flat.find("<string>development</string>") != std::string::npos) return "development";
    return "";
}

KwPushIOS::KwPushIOS(rt::Application& app, std::string app_id_, std::string client_id_,
                     std::string domain_, std::shared_ptr<MyFileObject> so_, std::string* log_)
    : app_id(std::move(app_id_)),
      client_id(std::move(client_id_)),
      domain(std::move(domain_)),
      so(std::move(so_)),
      log(log_),
      app_(app),
      self_(std::make_shared<KwPushIOS*>(this)) {
    apn_div = readEnvironment(app.deviceFacts().applicationDescriptor);
    // Returning here leaves listener_ at 0, and the empty apn_div is what later turns _regist()
    // away.
    if (apn_div.empty()) {
        write("ERROR:app.xml");
        return;
    }
    auto push = app.ports().push;
    if (!push) return;
    rt::PushListener listener;
    std::weak_ptr<KwPushIOS*> weak = self_;
    listener.onToken = [weak](const std::string& token) {
        if (auto self = weak.lock()) (*self)->tokenHandler(token);
    };
    listener.onNotification = [weak](const rt::PushNotification& n) {
        if (auto self = weak.lock()) (*self)->notificationHandler(n);
    };
    listener.onStatus = [weak](const rt::PushStatus& s) {
        if (auto self = weak.lock()) (*self)->statusHandler(s);
    };
    listener_ = push->addListener(std::move(listener));
}

KwPushIOS::~KwPushIOS() {
    *self_ = nullptr;
    // listener_ is still 0 when the constructor returned before attaching, and then there is
    // nothing to remove.
    if (listener_ != 0 && app_.ports().push) app_.ports().push->removeListener(listener_);
}

// Each line is framed by newlines, so consecutive entries are separated by an empty line; without
// a log the line is dropped.
void KwPushIOS::write(const std::string& line) {
    if (log) *log += "\n" + line + "\n";
}

void KwPushIOS::_regist() {
    if (apn_div.empty()) return;
    const std::int64_t now = app_.nowMs() / 1000;
    // After a call accepted at second 1000, one at 1059 is refused and one at 1060 goes through. A
    // refused call leaves regDate alone, so repeated calls do not lengthen the wait.
    if (registered_ && now - regDate < GUARD_SECONDS) {
        write("_reggistZUMI" + std::to_string(now - regDate));
        return;
    }
    write("_regist");
    // The minute starts here even if the platform then turns out to support no notification style.
    regDate = now;
    registered_ = true;
    auto push = app_.ports().push;
    if (push && !push->supportedStyles().empty()) {
        write("Remote Notifications OK !");
        push->subscribe(rt::PushSubscribeOptions{});
    } else {
        write("Remote Notifications not supported on this Platform !");
    }
}

void KwPushIOS::tokenHandler(const std::string& token) {
    // pushYes records that a token arrived, whatever becomes of the request; pushComp is set
    // further down only when the server answers with status 200.
    so->data.set(keys::pushYes, 1);
    so->flush();
    rt::HttpRequest request;
    request.url = "http://" + domain + "/APN/regist.php";
    request.query = {{"registration_id", token},
                     {"app_id", app_id},
                     {"client_id", client_id},
                     {"apn_div", apn_div}};
    write("tokenHandler " + token + " " + rt::withQuery(request.url, request.query));
    auto http = app_.ports().http;
    if (!http) return;
    // The answer may come after the registrar has gone; the record is kept alive for it.
    std::weak_ptr<KwPushIOS*> weak = self_;
    std::shared_ptr<MyFileObject> record = so;
    rt::HttpHandlers handlers;
    // Logging needs the registrar but saving does not: a status of 200 is still stored through the
    // captured record after the registrar has gone.
    handlers.onStatus = [weak, record](int status) {
        if (auto self = weak.lock(); self && *self)
            (*self)->write("status " + std::to_string(status));
        if (status == 200) {
            record->data.set(keys::pushComp, 1);
            record->flush();
        }
    };
    handlers.onComplete = [weak](const rt::HttpAnswer&) {
        if (auto self = weak.lock(); self && *self) (*self)->write("complete");
    };
    handlers.onError = [weak](const rt::HttpError& e) {
        if (auto self = weak.lock(); self && *self)
            (*self)->write("ioError " + std::to_string(e.code));
    };
    http->get(std::move(request), std::move(handlers));
}

void KwPushIOS::notificationHandler(const rt::PushNotification& n) {
    write("notification " + n.type + " bubbles=" + (n.bubbles ? "true" : "false") +
          " cancelable=" + (n.cancelable ? "true" : "false"));
    for (const auto& [name, value] : n.data) write(name + ":  " + value);
}

void KwPushIOS::statusHandler(const rt::PushStatus& s) {
    write("status level=" + s.level + " code=" + s.code + " source=" + s.source);
}

}  // namespace ravu
