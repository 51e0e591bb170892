#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/Banners.h"
#include "common/MainSound.h"
#include "common/Pictures.h"
#include "common/Settings.h"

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

    // Opens the wall of other apps (ad_appTasha), after banners.call_appJisha_start().
    virtual void appTashaStart() {}

    rt::Application& app;
    // The pictures, layouts, clips and sounds by name.
    rt::AssetLibrary& assets() const;

    // The fixed settings and the screen's shape.
    Settings settings;

    std::shared_ptr<MyFileObject> so;
    std::unique_ptr<const Tables> _tables;

    int fps = 24;
    int chudanFlg = 0;
    // A scene sets it once it has credited the money earned while away.
    int reflectFlg = 0;
    int soundNg = 0;
    MainSound sound;

    // The footer banner and the rectangle, and their pause while the game is away.
    Banners banners{chudanFlg};

    // Where the modern scene was last left, for this run only.
    int diaryPageNo = 1;
    int zukanItemGenreNo = 1;
    int zukanItemPageNo = 1;

    // The pictures every scene shares, loaded once at start-up.
    Pictures pictures;
};

}  // namespace ravu
