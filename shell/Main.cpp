/*
 * Brings the game up on an application, switches between its scenes and keeps save, sound and ads
 * in step with going to the background and back. A switch is first recorded as a closure; onFrame
 * carries it out, switchScene builds the scene and begins the settle check, and fpsCheck later
 * runs the scene's start hook. current_ holds the hooks of the scene on display, so removal and
 * reactivation work without knowing which scene it is.
 */
#include "shell/Main.h"

#include "RavuSettings.h"

#include "ads/AdDirector.h"
#include "ads/Appjisha.h"
#include "data/Tables.h"
#include "field_scene/RavunScene.h"
#include "modern_scene/ModernScene.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/sound/SoundPort.h"
#include "save/Count.h"
#include "save/MyFileObject.h"
#include "shell/HomeScene.h"
#include "shell/LongAbsence.h"
#include "shell/RecordDefaults.h"
#include "shell/ScreenFit.h"

namespace ravu {

namespace {

Main* instance = nullptr;

}  // namespace

Main* Main::getInstance() {
    return instance;
}

Main::Main(rt::Application& application) : MainBase(application) {
    try {
        startUp();
    } catch (...) {
        // A broken asset stops the start; nothing may call back into a half-built game.
        shutDown();
        // The destructor does not run for an object whose constructor throws, which is why
        // shutDown() is called here too.
        throw;
    }
}

Main::~Main() {
    shutDown();
}

// Subscriptions go first, so that no event or frame step arrives during the teardown. The scene
// goes before ads, because sceneDel() still closes the overlays through it. Since this also runs
// after a failed start, each step has to cope with members that were never set.
void Main::shutDown() {
    lifecycle_.clear();
    frameListener_.reset();
    pendingSwitch_ = nullptr;
    sceneDel();
    sound.stopMainSound();
    ads.reset();
    if (instance == this) instance = nullptr;
}

void Main::startUp() {
    // The save object reaches the stage through us while it loads.
    instance = this;
    settings.domain = settings::kDomain;
    settings.push_domain = settings::kPushDomain;

    so = MyFileObject::getLocal(settings.appName);

    fps = static_cast<int>(app.frameRate());
    app.setKeepAwake(true);

    lifecycle_.push_back(app.listenActivate([this] { _onActivate(); }));
    lifecycle_.push_back(app.listenDeactivate([this] { _onDeactivateHandler(); }));
    lifecycle_.push_back(app.listenExit([this] { _exitHandler(); }));

    const rt::DeviceFacts& device = app.deviceFacts();
    ScreenFit fit = ScreenFit::fit(device.screenWidth, device.screenHeight, device.osName);
    settings.displayWidth = fit.displayWidth;
    settings.displaynHeight = fit.displaynHeight;

    buildAds();

    sound.setPort(app.ports().sound);
    // The record has not been through RecordDefaults::fill yet, so any value other than 1 is taken
    // as sound on.
    soundNg = so->data.intOf(keys::soundNg) == 1 ? 1 : 0;
    soundSet();
    const bool iOS = device.manufacturer.find("iOS") != std::string::npos;
    if (iOS && app.ports().sound) app.ports().sound->setAmbient(true);

    ads->buildAppWalls();

    // Every key to its kind and range before anything reads the record.
    RecordDefaults::fill(so->data, static_cast<double>(app.wallMs()));
    so->flush();

    // Ahead of every scene's frame step: a switch happens before any scene code of the frame.
    frameListener_ = app.stage().listenEnterFrame([this] { onFrame(); }, kFramePriority);

    _tables = std::make_unique<const Tables>();
    pictures.load(assets());

    toHome();
    // toHome() only records the switch; carrying it out here puts the title on display before the
    // constructor returns, without waiting for a frame.
    switchNow();
}

// --- ads ---

void Main::buildAds() {
    ads = std::make_unique<AdDirector>(*this, app.layer(rt::StageLayer::overlay),
                                       AdNetwork{settings::kAdMarker, settings::kAdSite});
    ads->buildAds();
}

void Main::appTashaStart() {
    if (ads && ads->ad_appTasha) ads->ad_appTasha->_start();
}

// --- scenes ---

template <class Scene, class Build>
void Main::switchScene(std::shared_ptr<Scene>& slot, Build build, std::function<void()> start,
                       std::function<void()> onActive) {
    fps = static_cast<int>(app.frameRate());
    sceneDel();
    // The old scene is already gone, so two scenes never stand side by side. If build() throws,
    // current_ is still empty and no hook points at a missing scene.
    slot = build();
    current_.start = std::move(start);
    current_.onActive = std::move(onActive);
    // Capturing slot by reference outlives this call because the callers pass members of Main, not
    // locals.
    current_.remove = [&slot] {
        slot->mc->removeFromParent();
        slot->_remove();
        slot.reset();
    };
    app.root().addChild(slot->mc);
    settle.begin(fps, app.nowMs());
    // The frame that is running now (if any) does not count: the check starts with the next.
    switchFrame_ = app.stage().frameCount();
}

void Main::askSwitch(std::function<void()> carryOut) {
    pendingSwitch_ = std::move(carryOut);
}

void Main::switchNow() {
    // Taken out and cleared before it runs, so a switch asked for while a scene is being built
    // stays recorded for the next frame instead of being wiped afterwards.
    auto carryOut = std::move(pendingSwitch_);
    pendingSwitch_ = nullptr;
    if (carryOut) carryOut();
}

void Main::toHome() {
    askSwitch([this] {
        switchScene(
            homeScene, [this] { return std::make_shared<HomeScene>(*this); },
            [this] {
                homeScene->_start();
                ads->titleStartDuties();
            });
    });
}

void Main::toRavun() {
    askSwitch([this] {
        switchScene(
            ravunScene, [this] { return std::make_shared<RavunScene>(*this); },
            [this] {
                ads->countSceneStart();
                ravunScene->_start();
            },
            [this] { ravunScene->onActive(); });
    });
}

void Main::toModern(int patern) {
    askSwitch([this, patern] {
        switchScene(
            modernScene, [this, patern] { return std::make_shared<ModernScene>(*this, patern); },
            [this] {
                ads->countSceneStart();
                modernScene->_start();
            },
            [this] { modernScene->constructorMoney(); });
    });
}

void Main::sceneDel() {
    if (current_.remove) {
        // The hook is moved out and current_ emptied first, so a nested sceneDel() finds nothing
        // to remove, and the closure is not destroyed while it runs.
        auto remove = std::move(current_.remove);
        current_ = {};
        remove();
    }
    if (ads) ads->closeOverlays();
}

void Main::onFrame() {
    switchNow();
    playTime.play_jikan();
    if (settle.running && app.stage().frameCount() != switchFrame_) fpsCheck();
}

void Main::fpsCheck() {
    const bool holds = ads->interGateHolds(homeScene != nullptr);
    if (settle.frame(app.nowMs(), holds) != SettleCheck::Step::Settled) return;
    // Returning before settle.finish() leaves the check running, so the gate is asked again on a
    // later frame and the start hook waits until then.
    if (ads->interGateKeepsWaiting()) return;
    settle.finish();
    startScene();
    ads->interGateSceneStarted();
}

void Main::startScene() {
    if (current_.start) current_.start();
}

// --- lifecycle ---

void Main::addPlayTime() {
    // takeSeconds() hands out only what was counted since its last call, so a deactivation
    // followed by an exit does not add the same seconds twice.
    const int seconds = playTime.takeSeconds();
    so->data.set(keys::play_jikan, addCount(countOf(so->data.get(keys::play_jikan)), seconds));
}

void Main::_onDeactivateHandler() {
    // A second deactivation without an activation between them must do nothing: it would read the
    // frame rate as the 0 set below, and _onActivate() would then restore 0. It would also move
    // lastAppData forward and shorten the absence.
    if (chudanFlg == 1) return;
    app.setKeepAwake(false);
    chudanFlg = 1;

    sound.stopMainSound();
    banners.ad_chudan_all();
    soundSet(1);

    addPlayTime();

    const int64_t t = app.wallMs();
    // The two stamps differ in unit: at 1700000000500 ms, lastTimeStamp gets that number and
    // lastAppData gets 1700000000 seconds. lastTimeStamp keeps its older value unless reflectFlg
    // is 1, and the flag is used up by this deactivation.
    if (reflectFlg == 1) so->data.set(keys::lastTimeStamp, static_cast<double>(t));
    so->data.set(keys::lastAppData, static_cast<double>(t / 1000));

    fps = static_cast<int>(app.frameRate());
    app.setFrameRate(0);

    so->flush();
    reflectFlg = 0;
}

void Main::_onActivate() {
    // An activation that follows no deactivation has nothing to restore.
    if (chudanFlg == 0) return;
    app.setKeepAwake(true);
    chudanFlg = 0;
    app.setFrameRate(fps);
    const bool iOS = app.deviceFacts().manufacturer.find("iOS") != std::string::npos;
    if (iOS && app.ports().sound) app.ports().sound->setAmbient(true);

    soundSet();
    sound.setMainSound(MainSound::RESTART);

    // By the stored whole seconds, 899 away returns to the same scene and 900 goes to the title.
    if (LongAbsence::isLong(so->data.numberOf(keys::lastAppData), app.wallMs())) {
        // The time away is credited before the title screen takes over.
        if (current_.onActive) current_.onActive();
        ads->resetAdsAfterLongAbsence();
        // No scene code runs here: the title takes over at once.
        toHome();
        switchNow();
        return;
    }
    // Empty on the title screen, since toHome() passes no onActive hook.
    if (current_.onActive) current_.onActive();
    ads->adReturnStep(homeScene != nullptr);
}

void Main::_exitHandler() {
    // Counted before the flush, so the last seconds reach the save ahead of app.exit().
    addPlayTime();
    so->flush();
    app.exit(0);
}

}  // namespace ravu
