/*
 * Runs the game's ads from start-up to the return from the background. buildAds and buildAppWalls
 * fill the overlay pointers, which are null until then and tested before use. At a scene switch
 * the settle check polls interGateHolds and interGateKeepsWaiting, which move interFllg, and
 * interGateSceneStarted clears it for the next switch. Two counts steer the choices: infoDialogFlg
 * for scene starts, and interCnt for those since the interstitial last had its turn. Both start
 * again after a long absence.
 */
#include "ads/AdDirector.h"

#include "ads/Appjisha.h"
#include "ads/InterAdMC.h"
#include "ads/Zengamen.h"
#include "common/KwPushIOS.h"
#include "common/MainBase.h"
#include "online/MyDB.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Node.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"

namespace ravu {

namespace {

// Looks for the text anywhere in the manufacturer name and minds the case: "X iOS" matches, "ios"
// does not.
bool isIOS(const MainBase& main) {
    return main.app.deviceFacts().manufacturer.find("iOS") != std::string::npos;
}

}  // namespace

AdDirector::AdDirector(MainBase& main_, rt::Node& layer, AdNetwork network_)
    : main(main_), network(std::move(network_)), layer_(&layer) {}

// Defined here because deleting through the unique_ptr members needs the full types, which the
// header only declares.
AdDirector::~AdDirector() = default;

// The query is opened here with app_id, so callers add parameters with "&" and path must not bring
// a "?" of its own.
std::string AdDirector::address(const std::string& path) const {
    return "http://" + main.settings.domain + path +
           "?app_id=" + std::to_string(main.settings.appID);
}

void AdDirector::buildAds() {
    ad_zengamen = std::make_unique<Zengamen>(main, *layer_, main.settings.domain,
                                             main.settings.appID, main.settings.vNo, network);
    main.banners.ad_fotter._build(
        main.app, main.chudanFlg,
        address("/ad/ravu/ravu_fotter.php") + "&v_no=" + main.settings.vNo, 10, network);
    main.banners.ad_fotter._setDisplayFotter(40);
    main.banners.ad_600_500._build(
        main.app, main.chudanFlg,
        address("/ad/ravu/ravu_600_500.php") + "&icon_no=1&v_no=" + main.settings.vNo, 11, network);
    interAdMC = std::make_unique<InterAdMC>(
        *this, address("/ad/ravu/ravu_600_500.php") + "&v_no=" + main.settings.vNo);
}

void AdDirector::buildAppWalls() {
    auto& assets = main.assets();
    ad_appJisha =
        std::make_unique<Appjisha>(main, *layer_, main.settings.domain, main.settings.appID,
                                   main.settings.vNo, network, 1, assets.picture("wallHaikei"),
                                   assets.picture("wallClose"), assets.picture("wallHeaderJisha"));
    ad_appTasha =
        std::make_unique<Appjisha>(main, *layer_, main.settings.domain, main.settings.appID,
                                   main.settings.vNo, network, 2, assets.picture("wallHaikei"),
                                   assets.picture("wallClose"), assets.picture("wallHeaderTasha"));
}

// --- the interstitial gate ---

bool AdDirector::interGateHolds(bool toTitle) {
    if (interFllg == 0 && interAdMC) {
        // interCnt grows by one per scene start, so after a reset three starts must pass: at 2 the
        // answer is 9, at 3 it can be 1.
        if (infoDialogFlg > 0 && interAdMC->interCnt >= 3 && interAdMC->sinsaCheck() && !toTitle) {
            interFllg = 1;
            interAdMC->interCnt = 0;
        } else {
            // 9 stays until interFllg returns to 0, so later polls of the same switch do not
            // decide again, even if the footer loads meanwhile.
            interFllg = 9;
        }
    }
    return interFllg == 2;
}

// interFllg becomes 2 whether or not _start found a page. Without one the wait costs a single
// call, as the next finds nothing visible and returns false.
bool AdDirector::interGateKeepsWaiting() {
    if (!interAdMC) return false;
    if (interFllg == 1) {
        interAdMC->_start();
        interFllg = 2;
        return true;
    }
    if (interAdMC->visible()) {
        interFllg = 2;
        return true;
    }
    return false;
}

void AdDirector::interGateSceneStarted() {
    interFllg = 0;
    if (interAdMC) interAdMC->interCnt += 1;
}

// --- the title start ---

void AdDirector::titleStartDuties() {
    auto& data = main.so->data;
    // The push turn takes the place of the wall: infoDialogFlg then becomes 1, and the wall needs
    // 0, which a new run or a long absence brings back.
    const bool pushTurn = data.intOf(keys::pushFlg) == 0;
    if (pushTurn) {
        // One attempt per installation, and only where the phone's push service exists.
        if (isIOS(main) && main.app.ports().push) {
            push = std::make_unique<KwPushIOS>(main.app, main.settings.push_app_id,
                                               main.settings.push_client_id,
                                               main.settings.push_domain, main.so);
            push->_regist();
        }
        // Recorded on every platform and without waiting for an answer, so the turn is used up
        // even where no registrar was made.
        data.set(keys::pushFlg, 1);
        main.so->flush();
    } else if (infoDialogFlg == 0 && ad_zengamen) {
        ad_zengamen->_start();
    }
    infoDialogFlg += 1;

    if (data.intOf(keys::install) == 0)
        MyDB::_install(main.app, main.settings.domain, main.settings.appName, main.so,
                       isIOS(main) ? 1 : 2);
}

// --- closing and resuming ---

bool AdDirector::anyWallStarted() const {
    return (ad_zengamen && ad_zengamen->adZengamen.StartFlg == 1) ||
           (ad_appJisha && ad_appJisha->adZengamen.StartFlg == 1) ||
           (ad_appTasha && ad_appTasha->adZengamen.StartFlg == 1);
}

void AdDirector::closeOverlays() {
    // A switch cut short (a long absence under the interstitial) leaves no gate behind: the
    // next switch decides afresh and waits for the frame rate as usual.
    interFllg = 0;
    if (interAdMC && interAdMC->visible()) interAdMC->_stop();
    if (ad_zengamen && ad_zengamen->adZengamen.StartFlg == 1) ad_zengamen->_hide();
    for (Appjisha* wall : {ad_appJisha.get(), ad_appTasha.get()})
        if (wall && wall->adZengamen.StartFlg == 1) wall->_hide();
}

// With infoDialogFlg at 0 the next title start can show the wall again, and interGateHolds refuses
// the interstitial until a scene start has been counted.
void AdDirector::resetAdsAfterLongAbsence() {
    infoDialogFlg = 0;
    if (interAdMC) interAdMC->interCnt = 0;
    if (ad_zengamen && ad_zengamen->adZengamen.StartFlg == 1) ad_zengamen->_hide();
    if (ad_appJisha && ad_appJisha->adZengamen.StartFlg == 1) ad_appJisha->_hide();
}

void AdDirector::adReturnStep(bool onTitle) {
    // A wall still up keeps the banners away until it is closed.
    if (anyWallStarted()) return;
    // A successful _start has already suspended the banners and _close brings them back, so this
    // branch activates them only when nothing is on screen.
    if (main.so->data.intOf(keys::shokaiKidou) >= 1 && !onTitle && interAdMC) {
        // An interstitial still up from before keeps the banners away until it is closed.
        if (!interAdMC->_start() && !interAdMC->visible()) main.banners.ad_active_all();
        return;
    }
    main.banners.ad_active_all();
}

// InterAdMC::_start calls this before it suspends the banners, so the suspension comes after the
// walls have reported their closing.
void AdDirector::closeWallsForInterstitial() {
    if (ad_appJisha) ad_appJisha->call_stop(0);
    if (ad_zengamen) ad_zengamen->call_zengamen_stop(0);
}

}  // namespace ravu
