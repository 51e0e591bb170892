#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/AdView.h"
#include "runtime/display/Subscription.h"

namespace rt {
class Application;
}  // namespace rt

namespace ravu {

// A web-view ad slot: an ad page of our server shown over a rectangle of the screen, reloaded
// on a period, kept out of sight while it is not wanted or has failed; a link the player taps
// opens in the system browser. The slot never draws anything of its own.
//
// A slot made with the default constructor is inert: every call is accepted and nothing is
// requested or shown, until _build gives it its address and web view.
class Ad {
  public:
    static constexpr int reload_sec_ng = 10;  // the retry period after a failure
    static constexpr int HIDDEN_Y = -1000;    // where a hidden slot's rectangle goes

    Ad();
    ~Ad();
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    // Builds the web view and forms adUrl (url + "&airVer=" + the runtime's major version).
    // chudanFlg is the host's: 1 while the game is in the background. Nothing is requested yet.
    void _build(rt::Application& app, const int& chudanFlg, const std::string& url, int adNo,
                AdNetwork network = {});
    bool built() const { return view_ != nullptr; }

    // --- placement, in stage coordinates ---
    void _set(int x, int y, int width, int height, int reload_sec);
    void _setOnly(int x, int y, int width, int height, int reload_sec);
    void _setStageHeader(int reload_sec);
    void _setOnlyStageHeader(int reload_sec);
    void _setStageFotter(int reload_sec);
    void _setOnlyStageFotter(int reload_sec);
    void _setDisplayHeader(int reload_sec);
    void _setOnlyDisplayHeader(int reload_sec);
    void _setDisplayFotter(int reload_sec);
    void _setOnlyDisplayFotter(int reload_sec);
    void _setDisplayFotter2(int reload_sec);
    void _setDisplayBanner(int y, int reload_sec);
    void _setOnlyDisplayBanner(int y, int reload_sec);

    // --- wanted on screen / not / the game went away or a cover came / it came back ---
    void _start();
    void _stop();
    void _chudan();
    void _onActive();
    // Requests the page now (also what the interstitial's refresh calls).
    void _reload();

    // Told whenever the slot has been shown with a loaded page / hidden or has failed.
    std::function<void(int adNo)> callBackAdOK;
    std::function<void(int adNo)> callBackAdNG;

    // The state, as the interstitial and the coordination read it.
    std::string adUrl;
    std::string adUrl_ram;
    int AdNo = 0;
    int adX = 0, adY = 0, adW = 0, adH = 0;
    int reload_sec = 0;
    int timerCnt = 0;
    int timerFlg = 0;
    int StartFlg = 0;
    int compFlg = 0;
    int ngFlg = 99;
    int timeStamp = 0;
    int setFlg = 0;

    // A page has loaded and no failure came after it.
    bool loaded() const { return ngFlg == 0 && compFlg == 1; }
    // Whether the web view lies over the slot's rectangle right now.
    bool shown() const { return view_ && view_->shownAt(rect()); }
    AdView* view() { return view_.get(); }

    // The band rectangle of a placement member, for a screen of rx x ry pixels.
    struct Band {
        int x, y, width;
    };
    enum class Place { StageHeader, StageFotter, DisplayHeader, DisplayFotter, DisplayFotter2 };
    static Band band(Place place, int rx, int ry);
    static Band bannerBand(int y, int rx, int ry);

  private:
    AdView::Box rect() const { return {adX, adY, adW, adH}; }
    bool mayShow() const { return StartFlg == 1 && compFlg == 1 && ngFlg == 0; }
    void show();
    void hide();
    void ok();
    void ng();
    bool request();  // false when the load could not be started
    void startTimer();
    void stopTimer();
    void _timer();
    void _complete(const std::string& title);
    void _error();
    bool _locationChange(const std::string& next);
    void placeBand(Place place, int reload_sec, bool load);

    rt::Application* app_ = nullptr;
    const int* chudanFlg_ = nullptr;
    AdNetwork network_;
    std::unique_ptr<AdView> view_;
    rt::Subscription timer_;
};

}  // namespace ravu
