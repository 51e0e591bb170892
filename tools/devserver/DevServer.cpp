/*
 * Runs a small HTTP server on the local machine that serves sample ad pages and registration
 * answers, and can be told to misbehave on chosen paths. Apart from the fault switch itself, each
 * route first calls applyFault(), which notes the request and may answer in place of the page;
 * otherwise the handler builds its HTML from the table of apps. start() binds the port and listens
 * on a thread of its own, and stop() ends both. The rules, the noted requests and the log callback
 * are shared between threads under mutex_, while stopping_ cuts short the faults that wait.
 */
#include "tools/devserver/DevServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>

namespace ravu {

namespace {

// The texts go into the HTML as they stand, so they must hold no markup characters. The slug
// becomes part of an address and must keep to lower-case letters and hyphens, the only characters
// the /apps/ route matches.
struct App {
    const char* slug;
    const char* name;
    const char* blurb;
    const char* colour;
};

// Made-up apps of ours that the sample pages advertise.
const App kApps[] = {
    {"bonfire-chef", "たき火シェフ", "石の鍋でごちそう作り。火加減がすべて！", "#ff7f2a"},
    {"mammoth-mail", "マンモス郵便", "のしのし運ぶ、村から村への手紙。", "#a0522d"},
    {"moss-garden", "こけ庭日記", "雨の日ほど育つ、小さな庭の毎日。", "#6b8e23"},
    {"cloud-herder", "くも飼い", "空の牧場で、ふわふわの雲を育てよう。", "#4a90c2"},
    {"pebble-picnic", "小石ピクニック", "川原で拾った石で、遊びが広がる。", "#c9a227"},
};

// A disc with two eyes and a mouth, all placed in proportion to the size. The arithmetic is
// whole-numbered and multiplies before dividing, since 35 / 100 alone would be 0. At size 72 the
// centre is 36, the eyes sit at x 25 and 46 with radius 6, and the mouth line is 3 wide; the floor
// of 2 keeps it visible on small icons.
std::string icon(const App& app, int size) {
    const std::string s = std::to_string(size), r = std::to_string(size / 2);
    return "<svg width='" + s + "' height='" + s + "' viewBox='0 0 " + s + " " + s +
           "'><circle cx='" + r + "' cy='" + r + "' r='" + r + "' fill='" + app.colour +
           "'/><circle cx='" + std::to_string(size * 35 / 100) + "' cy='" +
           std::to_string(size * 40 / 100) + "' r='" + std::to_string(size / 12) +
           "' fill='#fff8e7'/><circle cx='" + std::to_string(size * 65 / 100) + "' cy='" +
           std::to_string(size * 40 / 100) + "' r='" + std::to_string(size / 12) +
           "' fill='#fff8e7'/><path d='M" + std::to_string(size * 30 / 100) + " " +
           std::to_string(size * 65 / 100) + " Q" + r + " " + std::to_string(size * 82 / 100) +
           " " + std::to_string(size * 70 / 100) + " " + std::to_string(size * 65 / 100) +
           "' stroke='#fff8e7' stroke-width='" + std::to_string(std::max(2, size / 20)) +
           "' fill='none' stroke-linecap='round'/></svg>";
}

// What an ad page shown in a frame of the browser build tells the game, which cannot look
// into a page of another origin: its title once it has loaded, and the address of a tapped
// link (the game decides where it opens). Outside a frame it does nothing.
const char* const kFrameReport =
    "<script>(function(){if(parent===window)return;function s(m){m.ravunAd=1;"
    "parent.postMessage(m,'*')}addEventListener('load',function(){s({title:document.title})});"
    "document.addEventListener('click',function(e){var a=e.target.closest&&"
    "e.target.closest('a[href]');if(!a)return;e.preventDefault();s({open:a.href})},true)})()"
    "</script>";

// reports: whether the page carries the frame report; the web server's own error pages do not.
std::string page(const std::string& title, const std::string& style, const std::string& body,
                 bool reports = true) {
    // The page's own style follows the common one, so at equal weight it wins: the list of apps
    // makes its body scroll again this way. Title, style and body are not escaped, so callers pass
    // only fixed texts and numbers.
    return "<!doctype html><html lang='ja'><head><meta charset='utf-8'><title>" + title +
           "</title><style>html,body{margin:0;height:100%;overflow:hidden;font-family:"
           "'Noto Sans CJK JP',sans-serif}a{color:inherit;text-decoration:none}" +
           style + "</style>" + (reports ? kFrameReport : "") + "</head><body>" + body +
           "</body></html>";
}

// Which app a page shows: the request's random number picks one, so a reload may change it.
const App& pick(const httplib::Request& req) {
    // A missing or non-numeric value gives 0 and so the first app. The cast to unsigned keeps the
    // index in range for negative numbers as well: 7 picks index 2, and -1 wraps to 4294967295,
    // which picks index 0.
    const int n = std::atoi(req.get_param_value("xram").c_str());
    return kApps[static_cast<unsigned>(n) % std::size(kApps)];
}

// A link over the whole ad to the app's page: the tap the game hands to the browser.
std::string link(const char* cls, const App& a, const std::string& inner) {
    // The class name is written without quotes, so it has to be a single word. The address is one
    // that landing() answers.
    return std::string("<a class=") + cls + " href='/apps/" + a.slug + "'>" + inner + "</a>";
}

// A bar the full height of its frame; the automatic left margin pushes the button to the far right
// whatever the length of the texts.
std::string footer(const httplib::Request& req) {
    const App& a = pick(req);
    return page("Ravun banner",
                ".b{display:flex;align-items:center;height:100vh;background:linear-gradient("
                "#fff3d6,#f2d39a);border-top:4px solid #d9a441;box-sizing:border-box;padding:0 "
                "16px;gap:16px}.t{font-size:28px;font-weight:bold;color:#5b3a1a}.s{font-size:"
                "18px;color:#7a5a30}.go{margin-left:auto;background:#ff7f2a;color:#fff;"
                "border-radius:24px;padding:10px 22px;font-size:22px;font-weight:bold}",
                link("b", a,
                     icon(a, 72) + "<div><div class=t>" + a.name + "</div><div class=s>" + a.blurb +
                         "</div></div><div class=go>無料</div>"));
}

// The same link, icon and texts as the bar, but stacked in a centred column with a larger icon.
std::string rectangle(const httplib::Request& req) {
    const App& a = pick(req);
    return page("Ravun ad",
                ".r{display:flex;flex-direction:column;align-items:center;justify-content:center;"
                "height:100vh;gap:18px;background:radial-gradient(circle at 50% 30%,#fff8e7,"
                "#f2d39a);border:6px solid #d9a441;box-sizing:border-box;color:#5b3a1a}.t{"
                "font-size:40px;font-weight:bold}.s{font-size:22px;padding:0 24px;text-align:"
                "center}.go{background:#ff7f2a;color:#fff;border-radius:30px;padding:12px "
                "40px;font-size:28px;font-weight:bold}",
                link("r", a,
                     icon(a, 180) + "<div class=t>" + a.name + "</div><div class=s>" + a.blurb +
                         "</div><div class=go>いますぐ遊ぶ</div>"));
}

std::string wall(const httplib::Request& req) {
    const App& a = pick(req);
    return page("Ravun wall",
                ".w{display:flex;flex-direction:column;align-items:center;justify-content:center;"
                "height:100vh;gap:14px;background:linear-gradient(#87ceeb,#d8f0fa);color:#23415a}"
                ".t{font-size:36px;font-weight:bold}.s{font-size:20px}.go{background:#6b8e23;"
                "color:#fff;border-radius:26px;padding:10px 34px;font-size:24px;font-weight:bold}",
                link("w", a,
                     "<div class=s>きょうのおすすめ</div>" + icon(a, 150) + "<div class=t>" +
                         a.name + "</div><div class=go>見てみる</div>"));
}

std::string recommendations(const httplib::Request& req) {
    // Numbers only: the page never echoes what it was sent.
    const auto size = [&](const char* name, int fallback) {
        // Zero, negative, non-numeric and too large values all fall back: width=700 is taken,
        // while width=abc or width=10000 gives 620.
        const int v = req.has_param(name) ? std::atoi(req.get_param_value(name).c_str()) : 0;
        return std::to_string(v > 0 && v < 10'000 ? v : fallback);
    };
    const std::string w = size("width", 620), h = size("height", 840);
    std::string items;
    for (const App& a : kApps)
        items += link("i", a,
                      icon(a, 96) + "<div class=d><div class=t>" + a.name + "</div><div class=s>" +
                          a.blurb + "</div></div><div class=go>入手</div>");
    // Unlike the single ads this page may be taller than its frame, so it turns vertical scrolling
    // back on; the asked height is only a minimum.
    return page("Ravun apps",
                "body{background:#fff8e7;overflow-y:auto}.l{width:" + w + "px;min-height:" + h +
                    "px;margin:0 auto;padding:8px 0}.i{display:flex;align-items:center;gap:16px;"
                    "margin:10px 12px;padding:12px;border-radius:18px;background:#fff;"
                    "box-shadow:0 3px 0 #e6cf9f}.d{flex:1}.t{font-size:28px;font-weight:bold;"
                    "color:#5b3a1a}.s{font-size:19px;color:#7a5a30}.go{background:#ff7f2a;"
                    "color:#fff;border-radius:22px;padding:8px 20px;font-size:22px;"
                    "font-weight:bold}",
                "<div class=l>" + items + "</div>");
}

// An unknown slug gives an empty string, which the route turns into a 404.
std::string landing(const std::string& slug) {
    for (const App& a : kApps)
        if (slug == a.slug)
            return page(a.name,
                        "body{display:flex;flex-direction:column;align-items:center;"
                        "justify-content:center;background:#fff8e7;color:#5b3a1a;gap:20px}"
                        "h1{font-size:48px;margin:0}p{font-size:24px}",
                        icon(a, 200) + "<h1>" + a.name + "</h1><p>" + a.blurb +
                            "</p><p>(Ravun の開発用サーバーの見本ページです)</p>");
    return {};
}

}  // namespace

// The routes are in place before start() can let a first request in.
DevServer::DevServer() : http_(std::make_unique<httplib::Server>()) {
    route();
}

// The listening thread uses this object, so it has to be joined before the members go.
DevServer::~DevServer() {
    stop();
}

// Port 0 lets the system choose a free one. Returns the port in use, or -1 when it cannot be
// bound, in which case no thread is started.
int DevServer::start(int port) {
    if (port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ < 0) return -1;
    // Binding came first, so the port is already known to the caller; listening blocks until
    // stop(), hence the thread.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    return port_;
}

void DevServer::stop() {
    // Set before the server is stopped, so that handlers sleeping in a slow or hanging fault wake
    // within about 10 ms and do not hold up the join.
    stopping_ = true;
    http_->stop();
    // The thread is not joinable if start() never succeeded or stop() has already run, so calling
    // this twice does no harm.
    if (thread_.joinable()) thread_.join();
}

std::string DevServer::host() const {
    return "127.0.0.1:" + std::to_string(port_);
}

// There is at most one rule for a prefix: a new one replaces the old, and a rule of kind None only
// removes it. Prefixes are compared whole, so none@/ad/ leaves a rule on /ad/ravu/ in place.
void DevServer::setFault(FaultRule rule) {
    std::lock_guard lock(mutex_);
    std::erase_if(faults_, [&](const FaultRule& r) { return r.prefix == rule.prefix; });
    if (rule.fault != Fault::None) faults_.push_back(std::move(rule));
}

void DevServer::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Reads mode or mode@prefix, split at the first @. 404@/ad/ covers the paths that start with /ad/,
// while a bare 404 leaves the prefix empty and covers every path. An unknown mode, or a prefix
// that does not start with a slash, gives no rule.
std::optional<DevServer::FaultRule> DevServer::parseFault(const std::string& text) {
    FaultRule rule;
    std::string mode = text;
    if (const auto at = text.find('@'); at != std::string::npos) {
        mode = text.substr(0, at);
        rule.prefix = text.substr(at + 1);
        if (rule.prefix.empty() || rule.prefix[0] != '/') return std::nullopt;
    }
    static const std::map<std::string, Fault> kNames{
        {"none", Fault::None},          {"404", Fault::NotFound},     {"ja-ng", Fault::JapaneseNg},
        {"not-title", Fault::NotTitle}, {"no-title", Fault::NoTitle}, {"garbage", Fault::Garbage},
        {"huge", Fault::Huge},          {"hang", Fault::Hang},        {"500", Fault::ServerError}};
    if (mode.rfind("slow:", 0) == 0) {
        char* end = nullptr;
        const long ms = std::strtol(mode.c_str() + 5, &end, 10);
        // Refuses slow: without a number, trailing characters such as slow:5s, and waits over ten
        // minutes. A number too big for long comes back from strtol as the largest long and fails
        // the same limit.
        if (*end || ms < 0 || ms > 600'000 || end == mode.c_str() + 5) return std::nullopt;
        rule.fault = Fault::Slow;
        rule.ms = int(ms);
        return rule;
    }
    const auto it = kNames.find(mode);
    if (it == kNames.end()) return std::nullopt;
    rule.fault = it->second;
    return rule;
}

// Returns a copy made under the lock, since handlers may be adding to the list at the same time.
std::vector<std::string> DevServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// applyFault() calls the callback under this same lock, so once this returns the old one is
// neither running nor called again. A slow callback holds up the other requests.
void DevServer::setLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

std::optional<DevServer::FaultRule> DevServer::faultFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // The longest prefix that matches wins; an empty one matches every path.
    const FaultRule* best = nullptr;
    // For /ad/ravu/ravu_fotter.php a rule on /ad/ravu/ beats one on /ad/, whatever order they were
    // set in. No tie can arise, because setFault() keeps one rule for each prefix.
    for (const FaultRule& r : faults_)
        if (path.rfind(r.prefix, 0) == 0 && (!best || r.prefix.size() > best->prefix.size()))
            best = &r;
    if (!best) return std::nullopt;
    // Handed out as a copy, so a handler can wait on its rule for minutes without the lock while
    // the list changes.
    return *best;
}

// True means the answer is complete and the handler must not add its page; false means go on as
// usual. The request is noted first, so faulted requests are listed too.
bool DevServer::applyFault(const httplib::Request& req, httplib::Response& res) {
    {
        // Held only for this block, because faultFor() below takes the same lock.
        std::lock_guard lock(mutex_);
        std::string query;
        // Put together from the parsed parameters, so their order and escaping may differ from
        // what the client sent.
        for (const auto& [k, v] : req.params) query += (query.empty() ? "?" : "&") + k + "=" + v;
        requests_.push_back(req.path + query);
        if (log_) log_(requests_.back());
    }
    const auto rule = faultFor(req.path);
    if (!rule) return false;
    const auto html = [&](const std::string& title, bool reports = true) {
        res.set_content(page(title, "", "<p>" + title + "</p>", reports),
                        "text/html; charset=utf-8");
    };
    switch (rule->fault) {
        case Fault::None:
            return false;
        case Fault::Slow:
            // Sleeps in slices of 10 ms to notice a stop soon, so the wait is rounded up: 25 ms
            // takes three slices. The normal page follows afterwards.
            for (int waited = 0; waited < rule->ms && !stopping_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return false;
        case Fault::NotFound:
            res.status = 404;
            html("404 Not Found", false);
            return true;
        case Fault::JapaneseNg:
            // The status is left alone here and in the next two cases: the answer counts as a
            // success, and only its content is off.
            html("ページが見つかりません");
            return true;
        case Fault::NotTitle:
            html("Not available today");
            return true;
        case Fault::NoTitle:
            // Written by hand because page() would add both a title and the frame report.
            res.set_content("<!doctype html><p>no title</p>", "text/html");
            return true;
        case Fault::Garbage: {
            std::string junk(4096, '\0');
            // The fixed starting value gives the same bytes on each request; the product is meant
            // to wrap around, which unsigned arithmetic allows.
            unsigned x = 12345;
            for (char& c : junk) c = char((x = x * 1103515245 + 12345) >> 16);
            res.set_content(junk, "text/html");
            return true;
        }
        case Fault::Huge:
            // The body alone is 2 << 20, that is 2,097,152 characters.
            res.set_content(page("Ravun huge", "", std::string(2 << 20, 'x')), "text/html");
            return true;
        case Fault::Hang:
            // Holds the connection until the client gives up or the server stops.
            for (int i = 0; i < 60'000 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Reached on a stop, or after 60,000 slices of 10 ms, at least ten minutes.
            res.status = 503;
            return true;
        case Fault::ServerError:
            res.status = 500;
            html("Internal Server Error", false);
            return true;
    }
    return false;
}

void DevServer::route() {
    using Handler = std::string (*)(const httplib::Request&);
    const auto serve = [this](const char* path, Handler make) {
        // The handler outlives route(), so it keeps its own copies of this and the page function
        // and refers to no local variable.
        http_->Get(path, [this, make](const httplib::Request& req, httplib::Response& res) {
            if (applyFault(req, res)) return;
            res.set_content(make(req), "text/html; charset=utf-8");
        });
    };
    serve("/ad/ravu/ravu_fotter.php", footer);
    serve("/ad/ravu/ravu_600_500.php", rectangle);
    serve("/app_cm/300x250_disp_ver2.php", wall);
    serve("/prof/index_ver3.php", recommendations);
    // The registrations: any answer counts; the body says what was heard.
    for (const char* path : {"/install/ravu_install.php", "/APN/regist.php"}) {
        http_->Get(path, [this](const httplib::Request& req, httplib::Response& res) {
            // The browser build asks from the game's page, of another origin: the answer
            // must say that page may read it.
            res.set_header("Access-Control-Allow-Origin", "*");
            // The header is set before this call, so a faulted answer carries it too and the page
            // can still read it.
            if (applyFault(req, res)) return;
            res.set_content("OK", "text/plain");
        });
    }
    // The pattern's only group is the slug handed to landing().
    http_->Get(R"(/apps/([a-z-]+))", [this](const httplib::Request& req, httplib::Response& res) {
        if (applyFault(req, res)) return;
        const std::string body = landing(req.matches[1]);
        if (body.empty()) {
            res.status = 404;
            return;
        }
        res.set_content(body, "text/html; charset=utf-8");
    });
    // Switches faults while the game runs: /_fault?set=404@/ad/ or /_fault?clear=1.
    http_->Get("/_fault", [this](const httplib::Request& req, httplib::Response& res) {
        // Clearing comes before setting, so clear=1 together with set= leaves just the new rule.
        // This route does not call applyFault(), so a rule on every path cannot lock the switch
        // out, and its own requests are not noted.
        if (req.has_param("clear")) clearFaults();
        if (req.has_param("set")) {
            const auto rule = parseFault(req.get_param_value("set"));
            if (!rule) {
                res.status = 400;
                res.set_content("unknown fault\n", "text/plain");
                return;
            }
            setFault(*rule);
        }
        // Taken only now, since clearFaults() and setFault() lock mutex_ themselves. The answer
        // lists the rules in force after the change, and a request with no parameters just shows
        // them.
        std::lock_guard lock(mutex_);
        std::string out;
        for (const FaultRule& r : faults_)
            out += "fault " + std::to_string(int(r.fault)) + " ms " + std::to_string(r.ms) +
                   " on " + (r.prefix.empty() ? "every path" : r.prefix) + "\n";
        res.set_content(out.empty() ? "no faults\n" : out, "text/plain");
    });
}

}  // namespace ravu
