#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/Ad.h"
#include "common/MainSound.h"
#include "common/Pictures.h"

namespace rt {
class Application;
class AssetLibrary;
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
    explicit MainBase(rt::Application& application);
    virtual ~MainBase();
    MainBase(const MainBase&) = delete;
    MainBase& operator=(const MainBase&) = delete;

    // --- scenes: asked for from anywhere, carried out when no scene code runs ---
    virtual void toHome() = 0;
    virtual void toRavun() = 0;
    // patern 1 opens the development diary, 2 the item encyclopedia.
    virtual void toModern(int patern) = 0;

    // --- sound: the music and the effects are `sound`'s operations ---
    // Levels from soundNg, or all 0 while chudan is 1; stores soundNg.
    void soundSet(int chudan = 0);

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

    rt::Application& app;
    // The pictures, layouts, clips and sounds by name.
    rt::AssetLibrary& assets() const;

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

    // The pictures every scene shares, loaded once at start-up.
    Pictures pictures;
};

}  // namespace ravu
