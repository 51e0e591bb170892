/*
 * Keeps two slots loaded with the same page and shows the fresher one over the scenes. A timer
 * runs _refresh on the older slot, _start picks and shows a loaded one, and either the player's
 * _close or the director's _stop ends the show. dispFlg is 1 from show to end, and ad remembers
 * the slot in use so that the same one is stopped.
 */
#include "ads/InterAdMC.h"

#include "ads/AdDirector.h"
#include "common/MainBase.h"
#include "common/OutOfSight.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Node.h"

namespace ravu {

InterAdMC::InterAdMC(AdDirector& main, const std::string& url) : main_(main) {
    MainBase& host = main.main;
    mc = host.assets().makeLayout("InterAdMC");
    mc->setName("interAdMC");
    waku = mc->require<rt::Node>("waku");
    close_btn = mc->require<rt::Node>("close_btn");
    // ad_dummy only marks the place: it stays hidden, and its box, cut to whole numbers, positions
    // both slots.
    ad_dummy = mc->require<rt::Node>("ad_dummy");
    ad_dummy->visible = false;
    hideOverlay();

    const int x = static_cast<int>(ad_dummy->x);
    const int y = static_cast<int>(ad_dummy->y);
    const int w = static_cast<int>(ad_dummy->width());
    const int h = static_cast<int>(ad_dummy->height());
    ad1._build(host.app, host.chudanFlg, url, AD_NO, main.network);
    ad2._build(host.app, host.chudanFlg, url, AD_NO, main.network);
    ad1._set(x, y, w, h, RELOAD_SEC);
    ad2._setOnly(x, y, w, h, RELOAD_SEC);

    main.layer().addChild(mc);
    refresh_ = host.app.interval(REFRESH_MS, [this] { _refresh(); });
}

InterAdMC::~InterAdMC() {
    refresh_.reset();
    closeTap_.reset();
    if (mc) mc->removeFromParent();
}

bool InterAdMC::visible() const {
    return mc->visible;
}

void InterAdMC::hideOverlay() {
    mc->visible = false;
    mc->x = OUT_OF_SIGHT;
}

// With time stamps 300 and 200 ad2 is reloaded, and a tie goes to ad1. _start prefers the newer
// slot, so the page next in line is left alone.
void InterAdMC::_refresh() {
    if (main_.main.chudanFlg == 1) return;
    if (ad1.timeStamp > ad2.timeStamp)
        ad2._reload();
    else
        ad1._reload();
}

// The count restarts even when no page is ready. False means either that or an overlay already up,
// so callers needing the difference ask visible().
bool InterAdMC::_start() {
    interCnt = 0;
    if (dispFlg == 1) {
        main_.closeWallsForInterstitial();
        main_.main.banners.ad_chudan_all();
        return false;
    }
    Ad* chosen = nullptr;
    if (ad1.loaded() && ad2.loaded())
        chosen = ad1.timeStamp > ad2.timeStamp ? &ad1 : &ad2;
    else if (ad1.loaded())
        chosen = &ad1;
    else if (ad2.loaded())
        chosen = &ad2;
    // Leaving before the walls and banners are touched keeps them as they were when there is
    // nothing to show.
    if (!chosen) return false;

    main_.closeWallsForInterstitial();
    main_.main.banners.ad_chudan_all();
    ad = chosen;
    dispFlg = 1;
    mc->visible = true;
    mc->x = 0;
    mc->y = 0;
    ad->_start();
    main_.layer().bringToFront(*mc);
    closeTap_ = close_btn->listen(rt::EventType::Release, [this](rt::PointerEvent&) { _close(); });
    return true;
}

void InterAdMC::_close() {
    closeTap_.reset();
    hideOverlay();
    ad->_stop();
    main_.main.banners.ad_active_all();
    dispFlg = 0;
}

void InterAdMC::_stop() {
    if (dispFlg != 1) return;
    closeTap_.reset();
    hideOverlay();
    ad->_stop();
    dispFlg = 0;
    interCnt = 0;
}

// The answer is latched: once the footer has been seen loaded, it stays true whatever the footer
// does later.
bool InterAdMC::sinsaCheck() {
    if (checkOKFlg == 1) return true;
    const Ad& fotter = main_.main.banners.ad_fotter;
    if (fotter.loaded()) {
        checkOKFlg = 1;
        return true;
    }
    return false;
}

}  // namespace ravu
