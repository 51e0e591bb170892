#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/Ad.h"
#include "common/MainSound.h"

namespace rt {
class Application;
class Image;
}  // namespace rt

namespace ravu {

class MyFileObject;
class Tables;

// The application object as every scene and world object sees it: what outlives a screen
// (the settings, the save object and its record, the tables, the preloaded pictures, the
// sounds, the banner slots) and the scene switches. The game's one application object
// (shell/Main) builds all of it and owns the current scene.
class MainBase {
  public:
    using Bitmap = std::shared_ptr<const rt::Image>;
    using BitmapRow = std::vector<Bitmap>;
    using BitmapTable = std::vector<BitmapRow>;

    explicit MainBase(rt::Application& application);
    virtual ~MainBase();
    MainBase(const MainBase&) = delete;
    MainBase& operator=(const MainBase&) = delete;

    // --- scenes: asked for from anywhere, carried out when no scene code runs ---
    virtual void toHome() = 0;
    virtual void toRavun() = 0;
    // patern 1 opens the development diary, 2 the item encyclopedia.
    virtual void toModern(int patern) = 0;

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

    // --- ads: the banners pause while the game is away or a wall covers the screen ---
    void ad_chudan_all() {
        ad_fotter._chudan();
        ad_600_500._chudan();
    }
    void ad_active_all() {
        // A wall that gives up while the game is away (its timer runs on) leaves the banners
        // to the return from the background.
        if (chudanFlg == 1) return;
        ad_fotter._onActive();
        ad_600_500._onActive();
    }
    void call_appJisha_start() { ad_chudan_all(); }
    // Opens the wall of other apps (ad_appTasha), after call_appJisha_start().
    virtual void appTashaStart() {}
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
    void callBackAdOK(int AdNo) { (void)AdNo; }
    void callBackAdNG(int AdNo) { (void)AdNo; }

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

    int fps = 24;
    int chudanFlg = 0;
    // A scene sets it once it has credited the money earned while away.
    int reflectFlg = 0;
    int soundNg = 0;
    MainSound sound;

    // The footer banner (slot 10) and the rectangle (slot 11).
    Ad ad_fotter;
    Ad ad_600_500;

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

  protected:
    // Every picture of the tables above; a missing one stops the start, naming it.
    void loadPictures();

  private:
    Bitmap bitmap(const std::string& name);
};

}  // namespace ravu
