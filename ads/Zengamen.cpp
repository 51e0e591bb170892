/*
 * Shows one ad over the whole screen and takes it away if the page fails or is late. _start puts
 * up the loading sign and a timer, then starts the holder adZengamen; _complete, _error or
 * _timeout follows, and each reports to the banners. stat decides the next _start: 2 shows the
 * page without a timer, 9 shows nothing, and 0 loads with a new time limit.
 */
#include "ads/Zengamen.h"

#include "common/MainBase.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"

namespace ravu {

namespace {

std::string pageUrl(const std::string& domain, int appID, const std::string& vNo, int airVer) {
    return "http://" + domain + "/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(appID) +
           "&v_no=" + vNo + "&airVer=" + std::to_string(airVer);
}

}  // namespace

Zengamen::Zengamen(MainBase& oya, rt::Node& layer, const std::string& domain, int appID,
                   const std::string& vNo, AdNetwork network, int type)
    : adZengamen(
          oya.app,
          pageUrl(domain, appID, vNo, AdRules::airVer(oya.app.deviceFacts().descriptorNamespace)),
          std::move(network)),
      oya_(oya),
      layer_(&layer) {
    adZengamen._complete = [this] { _complete(); };
    adZengamen._error = [this] { _error(); };

    mc = oya.assets().makeLayout("Zengamen");
    mc->setName("ad_zengamen");
    haikei = mc->require<rt::Clip>("haikei");
    // Types 0 and 1 take frame 1, any other type frame 2.
    haikei->gotoAndStop(type == 0 || type == 1 ? 1 : 2);
    // The button sits inside haikei, so it is hidden with the backdrop and cannot be pressed until
    // _complete shows both.
    close_btn = haikei->require<rt::Node>("close_btn");
    mememe = mc->require<rt::Node>("mememe");
    loading = mc->require<rt::Node>("loading");
    closeTap_ = close_btn->listen(rt::EventType::Press,
                                  [this](rt::PointerEvent&) { call_zengamen_stop(0); });
    haikei->visible = false;
    outOfSight();
    layer.addChild(mc);
    adZengamen._set(80, 283);
}

Zengamen::~Zengamen() {
    timer_.reset();
    closeTap_.reset();
    if (mc) mc->removeFromParent();
}

bool Zengamen::onScreen() const {
    return mc->parent() != nullptr && mc->x == 0 && mc->y == 0;
}

void Zengamen::outOfSight() {
    mc->x = OUT_OF_SIGHT;
    mc->y = OUT_OF_SIGHT;
}

void Zengamen::atOrigin() {
    mc->x = 0;
    mc->y = 0;
}

void Zengamen::_start() {
    if (!mc->parent()) return;  // removed for good after a broken time-out
    haikei->visible = false;
    layer_->bringToFront(*mc);
    if (stat == 2) {
        atOrigin();
        adZengamen._start();
        return;
    }
    // Nothing in this class clears a 9, so after one failure the wall stays away as long as the
    // object lives.
    if (stat == 9) return;
    atOrigin();
    loading->visible = true;
    // The time-out is armed before the holder starts: a load that cannot start answers at
    // once, and its answer disarms it.
    timerFlg = 1;
    timer_ = oya_.app.timeout(TIMEOUT_MS, [this] { _timeout(); });
    adZengamen._start();
}

void Zengamen::_complete() {
    haikei->visible = true;
    timer_.reset();
    timerFlg = 0;
    loading->visible = false;
    stat = 2;
    atOrigin();
    oya_.banners.call_zengamen_ok();
}

// The banners are told last, when the wall is parked and stat already reads 9.
void Zengamen::_error() {
    stat = 9;
    timer_.reset();
    timerFlg = 0;
    outOfSight();
    adZengamen._stop();
    oya_.banners.call_zengamen_ng();
}

// stat is left at 0, unlike in _error, so a late page does not rule out another try.
void Zengamen::_timeout() {
    timerFlg = 0;
    if (stat == 2 || stat == 9) return;
    timer_.reset();
    outOfSight();
    // The page may still come: it stays loaded for the next start.
    adZengamen._stop(true);
    oya_.banners.call_zengamen_ng();
}

void Zengamen::call_zengamen_stop(int flg) {
    _hide();
    oya_.banners.call_zengamen_stop(flg);
}

// Dropping the timer matters when the wall is closed while loading: otherwise _timeout would still
// report to the banners.
void Zengamen::_hide() {
    timer_.reset();
    timerFlg = 0;
    outOfSight();
    adZengamen._stop();
}

// Without a parent mc makes every later _start return at its first line.
void Zengamen::_remove() {
    closeTap_.reset();
    timer_.reset();
    timerFlg = 0;
    mc->removeFromParent();
    adZengamen._stop();
}

}  // namespace ravu
