/*
 * Shows a web page in a framed overlay that is built once and then moved on and off the screen.
 * The layout mc carries the frame, the close button and the loading ring, while adZengamen holds
 * the page and answers through _complete or _error. stat keeps the last answer between openings
 * and decides whether _start shows the ring. call_stop hides the wall and tells the banners, _hide
 * does so silently, and _remove also takes the layout out of the layer.
 */
#include "ads/Appjisha.h"

#include "common/MainBase.h"
#include "common/OutOfSight.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Rect.h"

namespace ravu {

// The height is that of the inner box, 120 less than the screen: 960 gives 840.
std::string Appjisha::pageUrl(const std::string& domain, int appID, const std::string& vNo,
                              int displaynHeight, int airVer) {
    return "http://" + domain + "/prof/index_ver3.php?app_id=" + std::to_string(appID) +
           "&v_no=" + vNo + "&width=620&height=" + std::to_string(displaynHeight - 120) +
           "&airVer=" + std::to_string(airVer);
}

// adZengamen is declared before the size members and so is built first; its address must take the
// height from oya.settings, not from displaynHeight.
Appjisha::Appjisha(MainBase& oya, rt::Node& layer, const std::string& domain, int appID,
                   const std::string& vNo, AdNetwork network, int type_, Picture haikeiBm,
                   Picture closeBm, Picture mojiBm)
    : adZengamen(oya.app,
                 pageUrl(domain, appID, vNo, oya.settings.displaynHeight,
                         AdRules::airVer(oya.app.deviceFacts().descriptorNamespace)),
                 std::move(network)),
      type(type_),
      displayWidth(oya.settings.displayWidth),
      displaynHeight(oya.settings.displaynHeight),
      oya_(oya),
      layer_(&layer) {
    adUrl = adZengamen.adUrl;
    adZengamen._complete = [this] { _complete(); };
    adZengamen._error = [this] { _error(); };

    mc = oya.assets().makeLayout("Appjisha");
    mc->setName(type == 2 ? "ad_appTasha" : "ad_appJisha");
    haikei = mc->require<rt::Node>("haikei");
    close_btn = mc->require<rt::Node>("close_btn");
    moji = mc->require<rt::Node>("moji");
    _in = mc->require<rt::Node>("_in");
    loading = mc->require<rt::Node>("loading");
    haikei->addChild(std::make_shared<rt::Picture>(std::move(haikeiBm)));
    close_btn->addChild(std::make_shared<rt::Picture>(std::move(closeBm)));
    moji->addChild(std::make_shared<rt::Picture>(std::move(mojiBm)));

    // The edge controls go out to the corners of a screen of another shape.
    const double dh = displaynHeight - 960;
    // The layout is drawn for 640 x 960 about its centre, so each edge moves by half the
    // difference: at a height of 1136, dh is 176 and the top controls rise by 88.
    const double dw = displayWidth - 640;
    close_btn->y -= dh / 2;
    close_btn->x += dw / 2;
    moji->y -= dh / 2;
    moji->x -= dw / 2;
    _in->y -= dh / 2;
    _in->x -= dw / 2;
    if (auto box = std::dynamic_pointer_cast<rt::Rect>(_in))
        box->setRectSize(displayWidth - 20, displaynHeight - 120);

    closeTap_ =
        close_btn->listen(rt::EventType::Press, [this](rt::PointerEvent&) { call_stop(0); });
    outOfSight();
    layer.addChild(mc);
    // mc is already parked, so its x is left out; outOfSight does not touch y, which can still be
    // added.
    adZengamen._set(static_cast<int>(_in->x), static_cast<int>(_in->y + mc->y), displayWidth - 20,
                    displaynHeight - 120);
}

Appjisha::~Appjisha() {
    closeTap_.reset();
    if (mc) mc->removeFromParent();
}

bool Appjisha::onScreen() const {
    return mc->parent() != nullptr && mc->x == 0 && mc->y == 0;
}

void Appjisha::outOfSight() {
    mc->x = OUT_OF_SIGHT;
}

// The ring also returns after a failure (stat 9). It is shown before the holder starts, so an
// answer during that call can still hide it.
void Appjisha::_start() {
    layer_->bringToFront(*mc);
    mc->x = 0;
    mc->y = 0;
    if (stat != 2) loading->visible = true;
    adZengamen._start();
}

void Appjisha::_complete() {
    loading->visible = false;
    stat = 2;
    mc->x = 0;
    mc->y = 0;
}

// The wall stays where it is and the banners are not told; closing is left to call_stop or _hide.
void Appjisha::_error() {
    stat = 9;
}

void Appjisha::call_stop(int flg) {
    _hide();
    oya_.banners.call_appJisha_stop(flg);
}

void Appjisha::_hide() {
    outOfSight();
    adZengamen._stop();
}

void Appjisha::_remove() {
    closeTap_.reset();
    mc->removeFromParent();
    adZengamen._stop();
}

}  // namespace ravu
