#include "shell/Main.h"

#include "data/Tables.h"
#include "field_scene/RavunScene.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/sound/SoundPort.h"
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

Main::Main(rt::Application& application) : app(application) {
    try {
        startUp();
    } catch (...) {
        // A broken asset stops the start; nothing may call back into a half-built game.
        shutDown();
        throw;
    }
}

Main::~Main() {
    shutDown();
}

void Main::shutDown() {
    lifecycle_.clear();
    frameListener_.reset();
    sceneDel();
    retired_.clear();
    sound.stopMainSound();
    if (instance == this) instance = nullptr;
}

void Main::startUp() {
    // The save object reaches the stage through us while it loads.
    instance = this;
    domain = RAVU_DOMAIN;
    push_domain = RAVU_PUSH_DOMAIN;

    so = MyFileObject::getLocal(appName);

    fps = static_cast<int>(app.frameRate());
    app.setKeepAwake(true);

    lifecycle_.push_back(app.listenActivate([this] { _onActivate(); }));
    lifecycle_.push_back(app.listenDeactivate([this] { _onDeactivateHandler(); }));
    lifecycle_.push_back(app.listenExit([this] { _exitHandler(); }));

    const rt::DeviceFacts& device = app.deviceFacts();
    ScreenFit fit = ScreenFit::fit(device.screenWidth, device.screenHeight, device.osName);
    displayWidth = fit.displayWidth;
    displaynHeight = fit.displaynHeight;

    buildAds();

    sound.setPort(app.ports().sound);
    soundNg = so->data.intOf("soundNg") == 1 ? 1 : 0;
    soundSet();
    const bool iOS = device.manufacturer.find("iOS") != std::string::npos;
    if (iOS && app.ports().sound) app.ports().sound->setAmbient(true);

    buildAppWalls();

    RecordDefaults::fill(so->data, static_cast<double>(app.wallMs()));
    so->flush();

    frameListener_ = app.stage().listenEnterFrame([this] { onFrame(); });

    _tables = std::make_unique<const Tables>();
    loadPictures();

    if (RecordDefaults::repairMonths(so->data)) so->flush();

    toHome();
}

// --- pictures ---

Main::Bitmap Main::bitmap(const std::string& name) {
    // Every one of them ships with the game: a missing one stops the start, naming it.
    return app.ports().assets->picture(name);
}

void Main::loadPictures() {
    auto items = [this](BitmapRow& row, const std::string& prefix) {
        row.assign(13, nullptr);
        row[0] = bitmap("secret");
        for (int n = 1; n <= 12; ++n) row[n] = bitmap(prefix + std::to_string(n));
    };
    items(bmDataFoodArray, "food");
    items(bmDataGoodsArray, "goods");
    items(bmDataMechaArray, "mecha");
    items(bmDataBookArray, "book");

    levelBitmapDataArray.assign(51, nullptr);
    detailBitmapDataArray.assign(51, nullptr);
    for (int lv = 1; lv <= 50; ++lv) {
        levelBitmapDataArray[lv] = bitmap("D-" + std::to_string(lv) + "-1");
        detailBitmapDataArray[lv] = bitmap("D-" + std::to_string(lv) + "-2");
    }
    levelthumbBmArray.assign(53, nullptr);
    for (int n = 0; n <= 52; ++n) levelthumbBmArray[n] = bitmap("DS-" + std::to_string(n));

    humMaleBmpDataArray = {bitmap("hum4-1-1"), bitmap("hum4-1-2")};
    humFemaleBmpDataArray = {bitmap("hum4-2-1"), bitmap("hum4-2-2")};

    // Two animation frames each, [0] empty.
    auto frames = [this](const std::string& stem) {
        return BitmapRow{nullptr, bitmap(stem + "1"), bitmap(stem + "2")};
    };
    animalBmpDataArray.assign(10, {});
    for (int f = 1; f <= 9; ++f) {
        BitmapTable& field = animalBmpDataArray[f];
        field.assign(animalVariants[f] + 1, {});
        for (int v = 1; v <= animalVariants[f]; ++v)
            field[v] = frames("Animal" + std::to_string(f) + "-" + std::to_string(v) + "-");
    }
    auto figures = [&frames](BitmapTable& table, int count, auto stem) {
        table.assign(count + 1, {});
        for (int k = 1; k <= count; ++k) table[k] = frames(stem(k));
    };
    figures(Field2BmpDataArray, 2, [](int k) { return "field2-" + std::to_string(k) + "-1-"; });
    figures(Field2BmpDataArrayF, 2, [](int k) { return "field2-" + std::to_string(k) + "-2-"; });
    figures(Field3BmpDataArray, 2, [](int k) { return "field3-" + std::to_string(k) + "-"; });
    figures(Field6BmpDataArray, 3, [](int k) { return "field6-" + std::to_string(k) + "-"; });
    figures(Field8BmpDataArray, 2, [](int k) { return "field8-" + std::to_string(k) + "-"; });
}

// --- sound ---

void Main::soundSet(int chudan) {
    sound.setLevels(soundNg == 0 && chudan == 0);
    so->data.set("soundNg", soundNg);
    so->flush();
}

// --- scenes ---

void Main::toHome() {
    fps = static_cast<int>(app.frameRate());
    sceneDel();
    homeScene = std::make_shared<HomeScene>(*this);
    showScene(homeScene->mc);
}

void Main::toRavun() {
    fps = static_cast<int>(app.frameRate());
    sceneDel();
    ravunScene = std::make_shared<RavunScene>(*this);
    showScene(ravunScene->mc);
}

void Main::showScene(const std::shared_ptr<rt::Node>& view) {
    app.root().addChild(view);
    settle.begin(fps, app.nowMs());
    // The frame that is running now (if any) does not count: the check starts with the next.
    switchFrame_ = app.stage().frameCount();
}

void Main::sceneDel() {
    // A scene may ask for the switch from inside one of its own callbacks: it stays alive
    // until that callback has returned.
    if (ravunScene) {
        ravunScene->mc->removeFromParent();
        ravunScene->_remove();
        retired_.push_back(std::move(ravunScene));
    }
    if (homeScene) {
        homeScene->mc->removeFromParent();
        homeScene->_remove();
        retired_.push_back(std::move(homeScene));
    }
    closeOverlays();
}

void Main::onFrame() {
    retired_.clear();
    playTime.play_jikan();
    if (settle.running && app.stage().frameCount() != switchFrame_) fpsCheck();
}

void Main::fpsCheck() {
    const bool holds = interGateHolds();
    if (settle.frame(app.nowMs(), holds) != SettleCheck::Step::Settled) return;
    if (interGateKeepsWaiting()) return;
    settle.finish();
    startScene();
    interGateSceneStarted();
}

void Main::startScene() {
    if (homeScene) {
        homeScene->_start();
        titleStartDuties();
    } else if (ravunScene) {
        countSceneStart();
        ravunScene->_start();
    }
}

// --- lifecycle ---

void Main::addPlayTime() {
    const int seconds = playTime.takeSeconds();
    so->data.set("play_jikan", so->data.intOf("play_jikan") + seconds);
}

void Main::_onDeactivateHandler() {
    if (chudanFlg == 1) return;
    app.setKeepAwake(false);
    chudanFlg = 1;

    sound.stopMainSound();
    ad_chudan_all();
    soundSet(1);

    addPlayTime();

    const int64_t t = app.wallMs();
    if (reflectFlg == 1) so->data.set("lastTimeStamp", static_cast<double>(t));
    so->data.set("lastAppData", static_cast<double>(t / 1000));

    fps = static_cast<int>(app.frameRate());
    app.setFrameRate(0);

    so->flush();
    reflectFlg = 0;
}

void Main::_onActivate() {
    if (chudanFlg == 0) return;
    app.setKeepAwake(true);
    chudanFlg = 0;
    app.setFrameRate(fps);
    const bool iOS = app.deviceFacts().manufacturer.find("iOS") != std::string::npos;
    if (iOS && app.ports().sound) app.ports().sound->setAmbient(true);

    soundSet();
    setMainSound(MainSound::RESTART);

    if (LongAbsence::isLong(so->data.numberOf("lastAppData"), app.wallMs())) {
        // The time away is credited before the title screen takes over.
        if (ravunScene) ravunScene->onActive();
        resetAdsAfterLongAbsence();
        toHome();
        return;
    }
    if (ravunScene) ravunScene->onActive();
    adReturnStep();
}

void Main::_exitHandler() {
    addPlayTime();
    so->flush();
    app.exit(0);
}

}  // namespace ravu
