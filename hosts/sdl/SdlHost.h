#pragma once

#include <memory>
#include <string>

struct SDL_WindowEvent;

namespace rt {

class Application;
class AssetLibrary;
class AssetSource;
class SdlRenderer;
class SdlSoundPort;
class SdlTextRasterizer;
class SdlWindow;

// What the desktop's and the browser's hosts do alike: the game drawn through SDL into a
// window (a page's canvas in the browser) with the stage letterboxed in it, its text and sound
// through SDL too. It keeps the screen the game sees in step with the window and switches the
// game between the background and its return; a host adds what its platform does besides
// through the two hooks, and keeps its own loop, input and other ports. A host's destructor
// ends the application first (its nodes hold the renderer's textures, its ports the mixer and
// the fonts), then its own ports, then calls tearDown() and quits SDL.
class SdlHost {
  public:
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Application& app() { return *app_; }
    int pictureScale() const { return scale_; }

  protected:
    SdlHost();
    virtual ~SdlHost();

    // Starts SDL and opens the window with its renderer; throws, naming what failed (noWindow
    // begins the message when the window does not open: "no canvas" in a page).
    void openWindow(const std::string& title, const char* noWindow);
    // The application at scale_ with the asset library over source and SDL's text and sound
    // as its ports.
    void makeApplication(std::shared_ptr<const AssetSource> source);
    // Once the application is gone: the sound, the text and the pictures, then the renderer
    // and the window (abandoned, where its connection to the window system broke).
    void tearDown(bool abandon = false);

    // Brings the screen the game sees up to date with the window; the window is drawn whole
    // at the next frame.
    void updateScreen();
    // The game goes to the background (false) or comes back from it (true): the game then
    // stores its record, notes when it left and credits the time away on its return. Nothing
    // happens when it is there already.
    void setActive(bool active);
    // A resized window lays the screen out again; an uncovered one is drawn whole.
    void followWindow(const SDL_WindowEvent& w);
    // A point of the window (window points, CSS pixels in a page) in stage units; whether it
    // lies on the stage rather than in the bars beside it.
    bool toStage(double x, double y, double& sx, double& sy) const;

    // After updateScreen() brought the game's screen up to date.
    virtual void screenChanged() {}
    // Just before the game hears that it goes to the background (active false) or comes back.
    virtual void switching(bool /*active*/) {}

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<Application> app_;
    std::shared_ptr<SdlTextRasterizer> text_;
    std::shared_ptr<SdlSoundPort> sound_;
    std::shared_ptr<AssetLibrary> assets_;
    int scale_ = 1;  // of the pictures, and of the stage's texture and the texts
    bool active_ = true;
    bool dirty_ = true;  // the window needs drawing whole even without a new frame
};

}  // namespace rt
