/*
 * Keeps one web page placed over a rectangle of the screen, or parked at HIDDEN_Y while it may not
 * be seen. Three flags decide: StartFlg (wanted), compFlg (page arrived) and ngFlg (0 no failure,
 * 1 failed, 99 nothing requested yet). Placement calls store a rectangle and period, request()
 * clears the result flags and starts a load, and the view's callbacks set them again. A one-second
 * timer starts the next load when the period or retry wait is over. _build has to come first,
 * since without a view no request can start.
 */
#include "common/Ad.h"

#include "common/MyUtil.h"
#include "runtime/app/Application.h"

namespace ravu {

namespace {

constexpr int W = 640;
constexpr int H = 960;
constexpr int BAND = 100;

}  // namespace

Ad::Ad() = default;
Ad::~Ad() = default;

void Ad::_build(rt::Application& app, const int& chudanFlg, const std::string& url, int adNo,
                AdNetwork network) {
    app_ = &app;
    // Only the address is kept, so the caller's int must outlive this slot; _timer reads its
    // current value on each tick.
    chudanFlg_ = &chudanFlg;
    network_ = std::move(network);
    AdNo = adNo;
    adUrl =
        url + "&airVer=" + std::to_string(AdRules::airVer(app.deviceFacts().descriptorNamespace));
    view_ = std::make_unique<AdView>(app);
    view_->onComplete = [this](const std::string& title) { _complete(title); };
    view_->onError = [this] { _error(); };
    view_->onLocationChange = [this](const std::string& next) { return _locationChange(next); };
    hide();
}

// --- placement ---

Ad::Band Ad::band(Place place, int rx, int ry) {
    // Compared as whole-number products: 960 / 640 against ry / rx without rounding.
    const long long lhs = static_cast<long long>(ry) * W;
    const long long rhs = static_cast<long long>(H) * rx;
    // A size of zero or less is treated as the layout's own shape, which also keeps the divisions
    // below from dividing by zero.
    if (rx <= 0 || ry <= 0 || lhs == rhs) {
        switch (place) {
            case Place::StageHeader:
            case Place::DisplayHeader:
                return {0, 0, W};
            case Place::StageFotter:
            case Place::DisplayFotter:
                return {0, H - BAND, W};
            case Place::DisplayFotter2:
                return {0, H - 180, W};
        }
    }
    if (lhs < rhs) {
        // Relatively wider: the band spans the whole width, reaching past the layout's sides.
        const int vw = static_cast<int>(static_cast<double>(rx) / ry * H);
        // A 768 x 1024 screen gives vw 720 and x0 -40, so the band runs from -40 to 680.
        const int x0 = static_cast<int>(-((vw - W) / 2.0));
        switch (place) {
            case Place::StageHeader:
            case Place::DisplayHeader:
                return {x0, 0, vw};
            case Place::StageFotter:
            case Place::DisplayFotter:
                return {x0, H - BAND, vw};
            case Place::DisplayFotter2:
                return {x0, H - 180, vw};
        }
    }
    // Relatively taller: the "Display" members go to the screen's edges, outside the layout.
    const int vh = static_cast<int>(static_cast<double>(ry) / rx * W);
    // A 1080 x 1920 screen gives vh 1137 and s 88: DisplayHeader sits at y -88 and DisplayFotter
    // at 948.
    const int s = static_cast<int>((vh - H) / 2.0);
    switch (place) {
        case Place::StageHeader:
            return {0, 1, W};
        case Place::StageFotter:
            return {0, H - 101, W};
        case Place::DisplayHeader:
            return {0, -s, W};
        case Place::DisplayFotter:
            return {0, H + s - BAND, W};
        case Place::DisplayFotter2:
            return {0, H + s - 180, W};
    }
    return {0, 0, W};
}

Ad::Band Ad::bannerBand(int y, int rx, int ry) {
    const Band wide = band(Place::StageHeader, rx, ry);
    // Only the wider screen changes x and width; the band keeps the y it was given.
    return wide.y == 0 ? Band{wide.x, y, wide.width} : Band{0, y, W};
}

void Ad::placeBand(Place place, int period, bool load) {
    const auto& facts = app_ ? app_->deviceFacts() : rt::DeviceFacts{};
    const Band b = band(place, facts.screenWidth, facts.screenHeight);
    if (load)
        _set(b.x, b.y, b.width, BAND, period);
    else
        _setOnly(b.x, b.y, b.width, BAND, period);
}

void Ad::_setStageHeader(int period) {
    placeBand(Place::StageHeader, period, true);
}
void Ad::_setOnlyStageHeader(int period) {
    placeBand(Place::StageHeader, period, false);
}
void Ad::_setStageFotter(int period) {
    placeBand(Place::StageFotter, period, true);
}
void Ad::_setOnlyStageFotter(int period) {
    placeBand(Place::StageFotter, period, false);
}
void Ad::_setDisplayHeader(int period) {
    placeBand(Place::DisplayHeader, period, true);
}
void Ad::_setOnlyDisplayHeader(int period) {
    placeBand(Place::DisplayHeader, period, false);
}
void Ad::_setDisplayFotter(int period) {
    placeBand(Place::DisplayFotter, period, true);
}
void Ad::_setOnlyDisplayFotter(int period) {
    placeBand(Place::DisplayFotter, period, false);
}
void Ad::_setDisplayFotter2(int period) {
    placeBand(Place::DisplayFotter2, period, true);
}

void Ad::_setDisplayBanner(int y, int period) {
    const auto& facts = app_ ? app_->deviceFacts() : rt::DeviceFacts{};
    const Band b = bannerBand(y, facts.screenWidth, facts.screenHeight);
    _set(b.x, b.y, b.width, BAND, period);
}

void Ad::_setOnlyDisplayBanner(int y, int period) {
    const auto& facts = app_ ? app_->deviceFacts() : rt::DeviceFacts{};
    const Band b = bannerBand(y, facts.screenWidth, facts.screenHeight);
    _setOnly(b.x, b.y, b.width, BAND, period);
}

void Ad::_setOnly(int x, int y, int width, int height, int period) {
    setFlg = 1;
    reload_sec = period;
    adX = x;
    adY = y;
    adW = width;
    adH = height;
    if (mayShow())
        show();
    else
        hide();
}

void Ad::_set(int x, int y, int width, int height, int period) {
    _setOnly(x, y, width, height, period);
    // reload_sec already holds the new period here. With period 60 and timerCnt 12 a good page is
    // only moved; a period of 0 makes every _set request again.
    if (ngFlg == 1 || ngFlg == 99 || timerCnt >= reload_sec) _reload();
}

// --- requests ---

bool Ad::request() {
    // Cleared before the load so that a result reported from within load() is not wiped. ngFlg 0
    // with compFlg 0 then means a page is on its way.
    timerCnt = 0;
    ngFlg = 0;
    compFlg = 0;
    adUrl_ram = adUrl + AdRules::xram();
    return view_ && view_->load(adUrl_ram);
}

void Ad::_reload() {
    if (request()) return;
    // The page already on screen (if any) would stay while the next one loads; this one
    // never starts.
    hide();
    ng();
    // request() has set ngFlg to 0; 1 makes the timer retry after reload_sec_ng ticks instead of
    // the full period.
    ngFlg = 1;
}

// --- wanted or not ---

void Ad::_start() {
    StartFlg = 1;
    if (loaded()) {
        show();
        ok();
    } else if (ngFlg == 1 || ngFlg == 99) {
        _reload();
    }
    if (reload_sec > 0 && timerFlg == 0) startTimer();
}

void Ad::_stop() {
    StartFlg = 0;
    ng();
    hide();
}

// StartFlg stays as it was, which is how _onActive knows whether to bring the slot back. timerCnt
// is kept too, so the period resumes where it stopped.
void Ad::_chudan() {
    hide();
    ng();
    if (timerFlg == 1) stopTimer();
}

void Ad::_onActive() {
    if (StartFlg == 1 && loaded()) {
        show();
        ok();
    } else if (StartFlg == 1 && ngFlg == 1) {
        _reload();
    }
    if (StartFlg == 1 && timerFlg == 0 && reload_sec > 0) startTimer();
}

// --- the one-second timer ---

void Ad::startTimer() {
    if (!app_) return;
    timer_ = app_->interval(1000, [this] { _timer(); });
    timerFlg = 1;
}

void Ad::stopTimer() {
    timer_.reset();
    timerFlg = 0;
}

void Ad::_timer() {
    if (chudanFlg_ && *chudanFlg_ == 1) return;
    timerCnt += 1;
    // After a failure 10 ticks are enough even if the period is 60; the count runs from the last
    // request, not from the failure.
    const int due = ngFlg == 1 ? reload_sec_ng : reload_sec;
    if (timerCnt < due) return;
    // A stopped slot keeps counting, so it requests at its first second once started again.
    if (StartFlg == 0) return;
    if (request()) return;
    hide();
    ngFlg = 1;
    ng();
}

// --- what the view reports ---

void Ad::_complete(const std::string& title) {
    // A failure already reported for this request wins: the page stays hidden until request()
    // clears ngFlg.
    if (ngFlg == 1) {
        hide();
        return;
    }
    if (AdRules::errorTitle(title, 0)) {
        ngFlg = 1;
        hide();
        ng();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    timeStamp = app_ ? static_cast<int>(app_->wallMs() / 1000) : 0;
    // _chudan stops the timer but leaves StartFlg at 1, so timerFlg is what keeps a page arriving
    // during that break hidden. The flags above still mark it as loaded, and _onActive shows it.
    if (StartFlg == 1 && timerFlg == 1) {
        show();
        ok();
    } else {
        hide();
        ng();
    }
}

void Ad::_error() {
    ngFlg = 1;
    hide();
    ng();
}

bool Ad::_locationChange(const std::string& next) {
    const std::string location = view_->location();
    // An empty marker would be found at position 0 of every address, so it is taken as no match.
    const std::size_t marker =
        network_.marker.empty() ? std::string::npos : next.find(network_.marker);
    if (marker != std::string::npos) {
        const bool onSite =
            !network_.site.empty() && (next.rfind("http://" + network_.site, 0) == 0 ||
                                       next.rfind("https://" + network_.site, 0) == 0);
        if (!onSite) return true;
    }
    if (AdRules::leavesAd(location, next, adUrl, adUrl_ram, compFlg)) {
        view_->openInBrowser(next);
        return false;
    }
    return true;
}

// --- showing ---

void Ad::show() {
    if (view_) view_->place(rect());
}

void Ad::hide() {
    // Only y differs from the shown rectangle: the view stays attached and keeps its page, so
    // show() needs no new load.
    if (view_) view_->place({adX, HIDDEN_Y, adW, adH});
}

void Ad::ok() {
    if (callBackAdOK) callBackAdOK(AdNo);
}

void Ad::ng() {
    if (callBackAdNG) callBackAdNG(AdNo);
}

}  // namespace ravu
