#include "hosts/net/WebKitViews.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <utility>

#include "runtime/net/PlacedWebView.h"
#include "runtime/net/Url.h"

#ifdef RAVU_HAVE_WEBKIT
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#else
// Without the engine the views below still exist; they only never get a widget.
using GtkWidget = void;
using WebKitWebView = void;
using WebKitPolicyDecision = void;
using GCancellable = void;
#endif

#ifdef RAVU_HAVE_WEBKIT
// Under LeakSanitizer: the one-time caches that fontconfig, the script engine on our side and
// D-Bus keep until the process ends are not leaks of ours, nor the window list SDL asks X
// for when the window changes size over child windows (it never frees it; we never ask for
// one). Every program with web views links this file.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libjavascriptcoregtk-4.1.so\nleak:libdbus-1.so\n"
           "leak:XQueryTree\n";
}
#ifdef RAVU_UBSAN_SUPPRESSIONS
// Under UndefinedBehaviorSanitizer: the engine's script side (built without type information)
// frees its shared pointers through our checked copy of libstdc++'s code, a false report of
// a bad virtual pointer each time its context is let go. Every other report halts.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" RAVU_UBSAN_SUPPRESSIONS;
}
#endif
#endif

namespace rt {

namespace {

constexpr std::int64_t kTimeLimitMs = 60'000;
// Steps of the toolkit's loop per pump: enough for a page's messages to move on each frame,
// few enough that a busy page cannot hold the frame.
constexpr int kPumpSteps = 8;

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool sameBox(const Letterbox& a, const Letterbox& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.scale == b.scale;
}

}  // namespace

struct WebKitViews::Shared {
    std::function<Letterbox()> letterbox;
    std::function<void(void*)> toolkitStarted;
    unsigned long x11Window = 0;  // the game's window, 0 when it is not on X11
    bool started = false;         // the toolkit's start was tried
    bool toolkit = false;         // GTK is up on the game's display
    bool down = false;            // after shutdown()
    bool sandbox = false;
    int gdkScale = 1;  // device pixels per GTK pixel
    Letterbox laidOut;
#ifdef RAVU_HAVE_WEBKIT
    GdkWindow* parent = nullptr;  // the game's window, as GDK sees it
    WebKitWebContext* context = nullptr;
#endif
    std::vector<std::weak_ptr<WebKitView>> views;
#ifdef RAVU_HAVE_WEBKIT
    // What the toolkit's loop waits on, as its last pass found it, while that pass ran
    // nothing: the files it polls and when its first timer is due. Until one of those is
    // ready, or the game calls into the toolkit, a pass would find nothing to do.
    std::vector<GPollFD> fds;
    std::int64_t dueMs = 0;
    bool settled = false;
    std::int64_t lastPassMs = 0;
#endif
    bool touched = true;  // the game called into the toolkit since its last pass

    WebKitWebView* anyWebView() const;
#ifdef RAVU_HAVE_WEBKIT
    // One pass of the toolkit's loop, made by hand to keep what it waits on; whether
    // anything ran.
    bool pass();
    // Whether a pass now would find nothing to do.
    bool quiet();
#endif
    // Starts the toolkit on the game's display the first time; whether it is up.
    bool start();
    bool mayLoad() const {
        return x11Window && !down && (toolkit || !started);
    }
};

class WebKitView : public PlacedWebView, public std::enable_shared_from_this<WebKitView> {
  public:
    explicit WebKitView(std::shared_ptr<WebKitViews::Shared> shared) : shared_(std::move(shared)) {}
    ~WebKitView() override;

    void setHandlers(WebViewHandlers handlers) override { handlers_ = std::move(handlers); }
    bool load(const std::string& url) override;
    void stopLoading() override;
    bool loading() const override { return phase_ != Phase::Idle; }
    std::string location() const override { return location_; }

    void place() override;
    // Starts the load that waited for the toolkit, if any.
    void begin();
    bool waiting() const { return !waiting_.empty(); }
    void checkTime(std::int64_t nowMs);
    void deliver();
    void teardown();
    WebKitWebView* webView() const { return web_; }
    unsigned long nativeWindow() const;

  private:
    enum class Phase { Idle, Loading, Titling };
    enum class Kind { Loaded, Error, Navigate };
    struct TitleRequest {
        std::weak_ptr<WebKitView> view;
        std::uint64_t serial;
        int status;
    };
    struct Event {
        Event(Kind k, std::uint64_t s) : kind(k), serial(s) {}
        Kind kind;
        std::uint64_t serial;
        WebPageLoaded page;
        WebLoadError error;
        WebNavigation nav;
        WebKitPolicyDecision* decision = nullptr;  // a reference we hold until decided
    };

    bool ensureWidget();
    void fail(WebLoadErrorKind kind, int code, std::string message);
    void decide(Event& e, WebNavigationDecision d);

#ifdef RAVU_HAVE_WEBKIT
    static void onLoadChanged(WebKitWebView* wv, WebKitLoadEvent ev, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                 gpointer self);
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d,
                                   WebKitPolicyDecisionType type, gpointer self);
    static void onCrashed(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
    static void onDestroyed(GtkWidget*, gpointer self);
    static void onTitle(GObject* source, GAsyncResult* result, gpointer request);
    void finished();
    // An event of the load we replaced: while we wait for the new one to start, a start or
    // failure for another address than ours.
    bool stale(const char* uri) const {
        if (!uri || !*uri || !swallowEnd_ || phase_ != Phase::Loading) return false;
        const std::string_view a(uri), b(location_);
        return a != b && a != std::string(b) + "/";
    }
#endif

    std::shared_ptr<WebKitViews::Shared> shared_;
    WebViewHandlers handlers_;
    std::string location_;
    Phase phase_ = Phase::Idle;
    // The end (failure and FINISHED) of a load we ended ourselves is still on its way:
    // dropped until the next load starts.
    bool swallowEnd_ = false;
    std::uint64_t serial_ = 0;  // counts loads; events of an older one are dropped
    std::string waiting_;       // the address of a load asked for before the toolkit was up
    std::int64_t deadlineMs_ = 0;
    std::deque<Event> events_;
    GtkWidget* top_ = nullptr;
    WebKitWebView* web_ = nullptr;
    GCancellable* cancel_ = nullptr;
    bool mapped_ = false;
    double zoom_ = 0;
};

void WebKitView::checkTime(std::int64_t nowMs) {
    if (phase_ == Phase::Idle || nowMs < deadlineMs_) return;
    stopLoading();
    Event e(Kind::Error, serial_);
    e.error = {WebLoadErrorKind::Timeout, 0, "the page did not load in time", location_};
    events_.push_back(std::move(e));
}

void WebKitView::fail(WebLoadErrorKind kind, int code, std::string message) {
    Event e(Kind::Error, serial_);
    e.error = {kind, code, std::move(message), location_};
    events_.push_back(std::move(e));
    phase_ = Phase::Idle;
}

void WebKitView::deliver() {
    while (!events_.empty()) {
        Event e = std::move(events_.front());
        events_.pop_front();
        switch (e.kind) {
            case Kind::Loaded:
                if (e.serial != serial_) break;
                if (auto fn = handlers_.onLoaded) fn(e.page);
                break;
            case Kind::Error:
                if (e.serial != serial_) break;
                if (auto fn = handlers_.onError) fn(e.error);
                break;
            case Kind::Navigate: {
                auto d = WebNavigationDecision::Follow;
                if (auto fn = handlers_.onLocationChanging) d = fn(e.nav);
                decide(e, d);
                break;
            }
        }
    }
}

#ifdef RAVU_HAVE_WEBKIT

WebKitWebView* WebKitViews::Shared::anyWebView() const {
    for (const auto& w : views)
        if (auto v = w.lock(); v && v->webView()) return v->webView();
    return nullptr;
}

WebKitView::~WebKitView() {
    teardown();
}

void WebKitView::teardown() {
    shared_->touched = true;
    waiting_.clear();
    for (Event& e : events_)
        if (e.decision) decide(e, WebNavigationDecision::Cancel);
    events_.clear();
    if (cancel_) {
        g_cancellable_cancel(cancel_);
        g_object_unref(cancel_);
        cancel_ = nullptr;
    }
    if (web_) {
        g_signal_handlers_disconnect_by_data(web_, this);
        webkit_web_view_stop_loading(web_);
    }
    if (top_) {
        g_signal_handlers_disconnect_by_data(top_, this);
        gtk_widget_destroy(top_);
    }
    top_ = nullptr;
    web_ = nullptr;
    mapped_ = false;
    phase_ = Phase::Idle;
}

unsigned long WebKitView::nativeWindow() const {
    if (!top_ || !gtk_widget_get_realized(top_)) return 0;
    return GDK_WINDOW_XID(gtk_widget_get_window(top_));
}

bool WebKitView::ensureWidget() {
    if (web_) return true;
    if (!shared_->toolkit || shared_->down) return false;
    if (!shared_->context) {
        shared_->context = webkit_web_context_new_ephemeral();
        if (shared_->sandbox) webkit_web_context_set_sandbox_enabled(shared_->context, TRUE);
        webkit_web_context_set_cache_model(shared_->context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    }
    // Related views share the first one's page process: a view costs tens of MB, not 140.
    if (WebKitWebView* related = shared_->anyWebView()) {
        web_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(related));
    } else {
        web_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(shared_->context));
    }
    WebKitSettings* settings = webkit_web_view_get_settings(web_);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

    top_ = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_accept_focus(GTK_WINDOW(top_), FALSE);
    gtk_container_add(GTK_CONTAINER(top_), GTK_WIDGET(web_));
    gtk_widget_realize(top_);
    GdkWindow* own = gtk_widget_get_window(top_);
    gdk_window_reparent(own, shared_->parent, 0, 0);
    // Keys typed with the pointer over the ad go on to the game's window.
    gdk_window_set_events(own, GdkEventMask(gdk_window_get_events(own) &
                                            ~(GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK)));
    g_signal_connect(web_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(web_, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(web_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(web_, "web-process-terminated", G_CALLBACK(onCrashed), this);
    // The toolkit destroys the view itself when the game's window is destroyed from outside.
    g_signal_connect(top_, "destroy", G_CALLBACK(onDestroyed), this);
    cancel_ = g_cancellable_new();
    place();
    return true;
}

bool WebKitView::load(const std::string& url) {
    shared_->touched = true;
    if (!isWebAddress(url) || !shared_->mayLoad()) return false;
    if (!shared_->toolkit) {
        // Begun at the pump that starts the toolkit; until then it is a load on its way.
        ++serial_;
        phase_ = Phase::Loading;
        swallowEnd_ = false;
        deadlineMs_ = steadyMs() + kTimeLimitMs;
        location_ = url;
        waiting_ = url;
        return true;
    }
    if (!ensureWidget()) return false;
    if (phase_ != Phase::Idle) webkit_web_view_stop_loading(web_);
    if (phase_ == Phase::Loading) swallowEnd_ = true;
    ++serial_;
    phase_ = Phase::Loading;
    deadlineMs_ = steadyMs() + kTimeLimitMs;
    location_ = url;
    webkit_web_view_load_uri(web_, url.c_str());
    return true;
}

void WebKitView::begin() {
    if (waiting_.empty()) return;
    const std::string url = std::exchange(waiting_, {});
    if (!ensureWidget()) {
        fail(WebLoadErrorKind::Network, 0, "no web views on this display");
        return;
    }
    webkit_web_view_load_uri(web_, url.c_str());
}

void WebKitView::stopLoading() {
    shared_->touched = true;
    if (phase_ != Phase::Idle && !waiting_.empty()) {
        waiting_.clear();
        ++serial_;
        phase_ = Phase::Idle;
        return;
    }
    if (phase_ == Phase::Idle || !web_) return;
    webkit_web_view_stop_loading(web_);
    if (phase_ == Phase::Loading) swallowEnd_ = true;
    ++serial_;
    phase_ = Phase::Idle;
    if (const char* uri = webkit_web_view_get_uri(web_)) location_ = uri;
}

void WebKitView::place() {
    shared_->touched = true;
    if (!top_) return;
    if (!onScreen() || shared_->down) {
        // Unmapped, the page is throttled: a hidden ad costs nothing.
        if (mapped_) gtk_widget_hide(top_);
        mapped_ = false;
        return;
    }
    const Letterbox lb = shared_->letterbox();
    const int f = std::max(1, shared_->gdkScale);
    const auto px = [&](double v) { return int(std::lround(v)) / f; };
    const Box v = viewport();
    const int x = px(lb.x + v.x * lb.scale), y = px(lb.y + v.y * lb.scale);
    const int w = std::max(1, px(v.w * lb.scale)), h = std::max(1, px(v.h * lb.scale));
    // One CSS pixel of the page covers one stage unit, as on the phone.
    if (const double zoom = lb.scale / f; zoom != zoom_ && zoom > 0) {
        webkit_web_view_set_zoom_level(web_, zoom);
        zoom_ = zoom;
    }
    gtk_window_move(GTK_WINDOW(top_), x, y);
    gtk_window_resize(GTK_WINDOW(top_), w, h);
    if (!mapped_) gtk_widget_show_all(top_);
    mapped_ = true;
}

void WebKitView::onLoadChanged(WebKitWebView* wv, WebKitLoadEvent ev, gpointer self) {
    auto* v = static_cast<WebKitView*>(self);
    const char* uri = webkit_web_view_get_uri(wv);
    // The start of a load we replaced can still arrive after we asked for the new one.
    if (v->stale(ev == WEBKIT_LOAD_STARTED || ev == WEBKIT_LOAD_COMMITTED ? uri : nullptr)) return;
    if (uri && *uri && ev != WEBKIT_LOAD_FINISHED) v->location_ = uri;
    switch (ev) {
        case WEBKIT_LOAD_STARTED:
            v->swallowEnd_ = false;
            if (v->phase_ != WebKitView::Phase::Loading) {
                // A navigation the page made itself, or one the game let it follow.
                ++v->serial_;
                v->phase_ = WebKitView::Phase::Loading;
                v->deadlineMs_ = steadyMs() + kTimeLimitMs;
            }
            break;
        case WEBKIT_LOAD_COMMITTED:
            // Our page has arrived: whatever the replaced load still had to say is past.
            v->swallowEnd_ = false;
            break;
        case WEBKIT_LOAD_FINISHED:
            v->finished();
            break;
        default:
            break;
    }
}

void WebKitView::finished() {
    if (swallowEnd_) {
        swallowEnd_ = false;
        return;
    }
    if (phase_ != Phase::Loading) return;
    int status = 0;
    if (WebKitWebResource* r = webkit_web_view_get_main_resource(web_))
        if (WebKitURIResponse* resp = webkit_web_resource_get_response(r))
            status = int(webkit_uri_response_get_status_code(resp));
    const char* uri = webkit_web_view_get_uri(web_);
    // A refused port (WebKit's own list) ends on a blank page without an error.
    if (status == 0 || !uri || std::string_view(uri) == "about:blank") {
        fail(WebLoadErrorKind::Network, 0, "the page could not be loaded");
        return;
    }
    location_ = uri;
    // The title is often not there yet when the load finishes: ask the page for it.
    phase_ = Phase::Titling;
    webkit_web_view_evaluate_javascript(web_, "document.title", -1, nullptr, nullptr, cancel_,
                                        onTitle,
                                        new TitleRequest{weak_from_this(), serial_, status});
}

void WebKitView::onTitle(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<TitleRequest> req(static_cast<TitleRequest*>(data));
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    std::string title;
    if (value && jsc_value_is_string(value)) {
        char* s = jsc_value_to_string(value);
        title = s ? s : "";
        g_free(s);
    } else if (!error || !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        if (const char* t = webkit_web_view_get_title(WEBKIT_WEB_VIEW(source))) title = t;
    }
    if (value) g_object_unref(value);
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error) g_error_free(error);
    if (cancelled) return;
    auto v = req->view.lock();
    if (!v || v->serial_ != req->serial || v->phase_ != Phase::Titling) return;
    v->phase_ = Phase::Idle;
    Event e(Kind::Loaded, v->serial_);
    e.page = {v->location_, title, req->status};
    v->events_.push_back(std::move(e));
}

gboolean WebKitView::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                  gpointer self) {
    auto* v = static_cast<WebKitView*>(self);
    // Cancelled is always the end of a load we stopped or replaced ourselves, even when its
    // start reached us only after the new load was asked for (the engine then names the new
    // address, so it did not look stale): it and the FINISHED that follows say nothing.
    if (error && g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
        if (v->phase_ == Phase::Loading) v->swallowEnd_ = true;
        return TRUE;
    }
    if (v->swallowEnd_ || v->phase_ != Phase::Loading || v->stale(uri)) return TRUE;
    if (uri) v->location_ = uri;
    v->fail(WebLoadErrorKind::Network, error ? error->code : 0,
            error && error->message ? error->message : "load failed");
    // Its FINISHED follows; the failure is reported already.
    v->swallowEnd_ = true;
    return TRUE;  // no error page of the engine's own in the ad's place
}

gboolean WebKitView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d,
                                    WebKitPolicyDecisionType type, gpointer self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* nd = WEBKIT_NAVIGATION_POLICY_DECISION(d);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nd);
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    // Frames, redirects, the page's own script navigations and our loads go on unasked.
    if (!newWindow && !webkit_navigation_action_is_user_gesture(action)) return FALSE;
    auto* v = static_cast<WebKitView*>(self);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    Event e(Kind::Navigate, v->serial_);
    e.nav = {uri ? uri : "", newWindow};
    e.decision = WEBKIT_POLICY_DECISION(g_object_ref(d));
    v->events_.push_back(std::move(e));
    return TRUE;  // decided when the game has answered, at the end of this pump
}

void WebKitView::decide(Event& e, WebNavigationDecision d) {
    shared_->touched = true;
    if (!e.decision) return;
    // A new window is never opened: a followed one loads in this view.
    const bool follow = d == WebNavigationDecision::Follow && isWebAddress(e.nav.url);
    if (follow && !e.nav.newWindow) {
        webkit_policy_decision_use(e.decision);
    } else {
        webkit_policy_decision_ignore(e.decision);
    }
    g_object_unref(e.decision);
    e.decision = nullptr;
    if (follow && e.nav.newWindow) load(e.nav.url);
}

void WebKitView::onCrashed(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                           gpointer self) {
    auto* v = static_cast<WebKitView*>(self);
    v->swallowEnd_ = false;
    v->fail(WebLoadErrorKind::Crashed, int(reason), "the page's process ended");
}

void WebKitView::onDestroyed(GtkWidget*, gpointer self) {
    auto* v = static_cast<WebKitView*>(self);
    // The page view went with its window.
    v->top_ = nullptr;
    v->web_ = nullptr;
    v->mapped_ = false;
    v->phase_ = Phase::Idle;
}

namespace {

// Whether bubblewrap can make a sandbox here (it cannot in some containers).
bool sandboxWorks() {
    gchar* bwrap = g_find_program_in_path("bwrap");
    gchar* proxy = g_find_program_in_path("xdg-dbus-proxy");
    bool ok = bwrap && proxy;
    if (ok) {
        const gchar* argv[] = {bwrap, "--ro-bind", "/", "/", "--unshare-all", "true", nullptr};
        gint status = 1;
        ok = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr,
                          GSpawnFlags(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                          nullptr, nullptr, nullptr, nullptr, &status, nullptr) &&
             g_spawn_check_wait_status(status, nullptr);
    }
    g_free(bwrap);
    g_free(proxy);
    return ok;
}

}  // namespace

bool WebKitViews::Shared::start() {
    if (started) return toolkit;
    started = true;
    if (!x11Window || down) return false;
    // Once per process: GTK starts once, and each setting of the backends keeps a copy.
    static const bool gtk = [] {
        gdk_set_allowed_backends("x11");
        return bool(gtk_init_check(nullptr, nullptr));
    }();
    if (!gtk) return false;
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
    parent = gdk_x11_window_foreign_new_for_display(display, x11Window);
    if (!parent) return false;
    gdkScale = gdk_window_get_scale_factor(gdk_get_default_root_window());
    laidOut = letterbox();
    sandbox = sandboxWorks();
    toolkit = true;
    // The game's thread holds the loop from now on, so that a source another thread adds
    // wakes it (GLib signals only a loop that someone holds): what pass() keeps stays true.
    g_main_context_acquire(g_main_context_default());
    if (toolkitStarted) toolkitStarted(gdk_x11_display_get_xdisplay(display));
    return true;
}

WebKitViews::WebKitViews(unsigned long x11Window, std::function<Letterbox()> letterbox)
    : shared_(std::make_shared<Shared>()) {
    shared_->letterbox = std::move(letterbox);
    shared_->x11Window = x11Window;
}

std::vector<std::string> WebKitViews::leaveOutOpenGl() {
    // GTK's own probe at its start; the engine's renderer that would take the pages' buffers
    // from the GPU; and the device the engine asks OpenGL for when it starts a page process,
    // one that does not exist (as on such a machine), so that it does not ask.
    const std::pair<const char*, const char*> settings[] = {
        {"GDK_GL", "disable"},
        {"WEBKIT_DISABLE_DMABUF_RENDERER", "1"},
        {"WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/none"},
    };
    std::vector<std::string> set;
    for (const auto& [name, value] : settings) {
        if (std::getenv(name)) continue;
        setenv(name, value, 0);
        set.emplace_back(name);
    }
    return set;
}

WebKitViews::~WebKitViews() {
    shutdown();
    if (shared_->toolkit) g_main_context_release(g_main_context_default());
    if (shared_->context) g_object_unref(shared_->context);
    shared_->context = nullptr;
    if (shared_->parent) g_object_unref(shared_->parent);
    shared_->parent = nullptr;
}

void WebKitViews::shutdown() {
    if (shared_->down) return;
    shared_->down = true;
    GdkDisplay* display = shared_->toolkit ? gdk_display_get_default() : nullptr;
    // The game's window may be gone already, destroyed from outside and the views' windows
    // with it: destroying those fails then, and that is no fault.
    if (display) gdk_x11_display_error_trap_push(display);
    for (const auto& w : shared_->views)
        if (auto v = w.lock()) v->teardown();
    if (display) {
        for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
        }
        // Waits for the server's answers, so that every failure is caught here.
        const int failed = gdk_x11_display_error_trap_pop(display);
        (void)failed;
    }
}

void WebKitViews::pump() {
    if (shared_->down) return;
    if (!shared_->toolkit) {
        std::erase_if(shared_->views, [](const auto& w) { return w.expired(); });
        const auto views = shared_->views;
        const bool asked = std::any_of(views.begin(), views.end(), [](const auto& w) {
            auto v = w.lock();
            return v && v->waiting();
        });
        if (!asked || shared_->started) return;
        shared_->start();
        // Without the toolkit each waiting load fails here, as a load that could not start.
        for (const auto& w : views)
            if (auto v = w.lock()) v->begin();
    }
    // Most frames the toolkit has nothing to do: then a poll of what it waits on is all.
    if (!shared_->quiet())
        for (int i = 0; i < kPumpSteps && shared_->pass(); ++i) {
        }
    std::erase_if(shared_->views, [](const auto& w) { return w.expired(); });
    if (const Letterbox lb = shared_->letterbox(); !sameBox(lb, shared_->laidOut)) {
        shared_->laidOut = lb;
        for (const auto& w : shared_->views)
            if (auto v = w.lock()) v->place();
    }
    const std::int64_t now = steadyMs();
    // Views may be made or dropped by the handlers: walk a copy.
    const auto views = shared_->views;
    for (const auto& w : views) {
        if (auto v = w.lock()) {
            v->checkTime(now);
            v->deliver();
        }
    }
}

bool WebKitViews::Shared::pass() {
    GMainContext* loop = g_main_context_default();
    if (!g_main_context_acquire(loop)) return false;
    gint priority = 0;
    g_main_context_prepare(loop, &priority);
    gint timeout = -1;
    int n = 0;
    while ((n = g_main_context_query(loop, priority, &timeout, fds.data(), int(fds.size()))) >
           int(fds.size()))
        fds.resize(std::size_t(n));
    fds.resize(std::size_t(n));
    g_main_context_get_poll_func(loop)(fds.data(), guint(n), 0);
    const bool ran = g_main_context_check(loop, priority, fds.data(), n);
    if (ran) g_main_context_dispatch(loop);
    g_main_context_release(loop);
    lastPassMs = steadyMs();
    dueMs = timeout < 0 ? std::numeric_limits<std::int64_t>::max() : lastPassMs + timeout;
    // After work ran, what the loop waits on may have changed: the next pump passes again.
    settled = !ran;
    touched = false;
    return ran;
}

bool WebKitViews::Shared::quiet() {
    // Once a second a pass runs whatever the poll could miss.
    const std::int64_t now = steadyMs();
    if (!settled || touched || now >= dueMs || now - lastPassMs >= 1000) return false;
    return g_poll(fds.data(), guint(fds.size()), 0) == 0;
}

bool WebKitViews::sandboxed() const {
    return shared_->sandbox;
}

bool WebKitViews::available() const {
    return shared_->mayLoad();
}

void* WebKitViews::x11Display() const {
    if (!shared_->toolkit) return nullptr;
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

#else  // no WebKitGTK in this build

WebKitWebView* WebKitViews::Shared::anyWebView() const {
    return nullptr;
}
WebKitView::~WebKitView() = default;
void WebKitView::teardown() {}
unsigned long WebKitView::nativeWindow() const {
    return 0;
}
bool WebKitView::ensureWidget() {
    return false;
}
bool WebKitView::load(const std::string&) {
    return false;
}
void WebKitView::stopLoading() {}
void WebKitView::place() {}
void WebKitView::begin() {}
void WebKitView::decide(Event&, WebNavigationDecision) {}

WebKitViews::WebKitViews(unsigned long, std::function<Letterbox()> letterbox)
    : shared_(std::make_shared<Shared>()) {
    shared_->letterbox = std::move(letterbox);
}
std::vector<std::string> WebKitViews::leaveOutOpenGl() {
    return {};
}
WebKitViews::~WebKitViews() = default;
void WebKitViews::shutdown() {
    shared_->down = true;
}
void WebKitViews::pump() {}
bool WebKitViews::sandboxed() const {
    return false;
}
bool WebKitViews::available() const {
    return false;
}
void* WebKitViews::x11Display() const {
    return nullptr;
}

#endif

std::shared_ptr<WebView> WebKitViews::create() {
    auto v = std::make_shared<WebKitView>(shared_);
    shared_->views.push_back(v);
    return v;
}

void WebKitViews::setToolkitStarted(std::function<void(void*)> started) {
    shared_->toolkitStarted = std::move(started);
}

unsigned long WebKitViews::nativeWindow(const WebView& view) {
    const auto* v = dynamic_cast<const WebKitView*>(&view);
    return v ? v->nativeWindow() : 0;
}

}  // namespace rt
