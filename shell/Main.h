#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Subscription.h"
#include "shell/MainSound.h"
#include "shell/PlayTime.h"
#include "shell/SettleCheck.h"

namespace rt {
class Application;
class Image;
class Node;
}  // namespace rt

namespace ravu {

class MyFileObject;
class Tables;
class HomeScene;
class RavunScene;

// The application object: created once at start-up, it lives until the process ends. It keeps
// what outlives a screen (the settings, the save object and its record, the tables, the
// preloaded pictures, the sounds) and owns exactly one scene at a time.
class Main {
  public:
    using Bitmap = std::shared_ptr<const rt::Image>;
    using BitmapRow = std::vector<Bitmap>;
    using BitmapTable = std::vector<BitmapRow>;

    // Starts the game on this application: opens the save, puts the record right, loads the
    // pictures and switches to the title screen.
    explicit Main(rt::Application& app);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // The one application object (null before it is built and after it is gone).
    static Main* getInstance();

    // --- scenes ---
    void toHome();
    void toRavun();
    void sceneDel();

    // --- sound ---
    void setMainSound(int n) { sound.setMainSound(n); }
    // Levels from soundNg, or all 0 while chudan is 1; stores soundNg.
    void soundSet(int chudan = 0);
    void clickSE() { sound.clickSE(); }
    void untouchSE() { sound.untouchSE(); }
    void ohSE() { sound.ohSE(); }
    void daySE() { sound.daySE(); }
    void chimeSE() { sound.chimeSE(); }
    void talkSE() { sound.talkSE(); }
    void shoutSE(int kaisu = 1) { sound.shoutSE(kaisu); }
    void itemFallSE() { sound.itemFallSE(); }
    void buySE() { sound.buySE(); }
    void writeSE() { sound.writeSE(); }
    void gaugeSE() { sound.gaugeSE(); }
    void lvSE() { sound.lvSE(); }
    void fallSE() { sound.fallSE(); }
    void noticeSE() { sound.noticeSE(); }

    // --- ads: the banners, walls and the interstitial attach here ---
    void ad_chudan_all() {}
    void ad_active_all() {}
    void call_appJisha_start() { ad_chudan_all(); }
    void call_appJisha_stop(int flg) {
        (void)flg;
        ad_active_all();
    }
    void call_zengamen_ok() { ad_chudan_all(); }
    void call_zengamen_ng() { ad_active_all(); }
    void call_zengamen_stop(int flg) {
        (void)flg;
        ad_active_all();
    }

    // Until the ad slots exist: the banner slots the field scene starts and stops.
    struct AdSlot {
        void _start() { calls.push_back("_start"); }
        void _stop() { calls.push_back("_stop"); }
        void _set(double, double, double, double, int) { calls.push_back("_set"); }
        std::vector<std::string> calls;
    };
    AdSlot ad_fotter;
    AdSlot ad_600_500;
    // The modern era joins later.
    void toModern(int patern) { (void)patern; }

    rt::Application& app;

    // Fixed settings.
    std::string domain;
    int appID = 56;
    std::string vNo = "2.0.0";
    std::string appName = "ravu";
    std::string push_domain;
    std::string push_app_id = "qz-ravu";
    std::string push_client_id = "1";

    // The stage and the whole visible screen, in stage units.
    int stageWidth = 640;
    int stageHeight = 960;
    int displayWidth = 640;
    int displaynHeight = 960;

    std::shared_ptr<MyFileObject> so;
    std::unique_ptr<const Tables> _tables;

    std::shared_ptr<HomeScene> homeScene;
    std::shared_ptr<RavunScene> ravunScene;

    int fps = 24;
    SettleCheck settle;
    int chudanFlg = 0;
    int reflectFlg = 0;
    PlayTime playTime;
    int soundNg = 0;
    MainSound sound;

    // Where the modern scene was last left, for this run only.
    int diaryPageNo = 1;
    int zukanItemGenreNo = 1;
    int zukanItemPageNo = 1;

    // Pictures shared by every scene, loaded once. Index 0 of a table is empty unless noted.
    BitmapRow bmDataFoodArray;  // [0] "secret": an item not bought yet
    BitmapRow bmDataGoodsArray;
    BitmapRow bmDataMechaArray;
    BitmapRow bmDataBookArray;
    BitmapRow levelBitmapDataArray;               // [1..50]
    BitmapRow detailBitmapDataArray;              // [1..50]
    BitmapRow levelthumbBmArray;                  // [0..52]
    BitmapRow humMaleBmpDataArray;                // [0..1]: two frames
    BitmapRow humFemaleBmpDataArray;              // [0..1]
    std::vector<BitmapTable> animalBmpDataArray;  // [field 1..9][variant 1..][frame 1..2]
    BitmapTable Field2BmpDataArray;               // [kind 1..2][frame 1..2], men
    BitmapTable Field2BmpDataArrayF;              // the same, women
    BitmapTable Field3BmpDataArray;               // [variant 1..2][frame 1..2]
    BitmapTable Field6BmpDataArray;               // [variant 1..3][frame 1..2]
    BitmapTable Field8BmpDataArray;               // [variant 1..2][frame 1..2]

    // Animal variants of each field 1..9.
    static constexpr int animalVariants[10] = {0, 1, 1, 2, 1, 2, 1, 2, 1, 4};

  private:
    void startUp();
    void shutDown();
    void loadPictures();
    Bitmap bitmap(const std::string& name);
    void showScene(const std::shared_ptr<rt::Node>& view);
    void onFrame();
    void fpsCheck();
    void startScene();
    void _onActivate();
    void _onDeactivateHandler();
    void _exitHandler();
    void addPlayTime();

    // Where the ads and the first-start registrations hook in; they do nothing yet.
    void buildAds() {}
    void buildAppWalls() {}
    bool interGateHolds() { return false; }
    bool interGateKeepsWaiting() { return false; }
    void interGateSceneStarted() {}
    void countSceneStart() {}
    void titleStartDuties() {}
    void closeOverlays() {}
    void resetAdsAfterLongAbsence() {}
    void adReturnStep() { ad_active_all(); }

    std::vector<rt::Subscription> lifecycle_;
    rt::Subscription frameListener_;
    std::uint64_t switchFrame_ = 0;
    // Scenes replaced during a callback of their own stay alive until the next frame.
    std::vector<std::shared_ptr<void>> retired_;
};

}  // namespace ravu
