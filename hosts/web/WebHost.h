#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "hosts/sdl/SdlHost.h"
#include "hosts/web/TouchGestures.h"

union SDL_Event;

namespace rt {

class Application;
class FetchHttpPort;
class WebBrowser;

// The game in a web page: SDL's canvas filling the page with the stage letterboxed in it,
// frames on the browser's animation frame (the game still steps at its own rate), the
// page's pointers as taps, drags and pinches, and the page going out of sight and coming back
// as the game's deactivation and return. There is one per page; the page calls it through
// the ravun_* functions.
class WebHost : public SdlHost {
  public:
    // pictureScale: the scale of the art the page loaded (2 on dense screens).
    WebHost(const std::string& title, int pictureScale);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    static WebHost* current();

    // Calls onStart, draws the first frame and hands the loop to the browser; returns at
    // once. A broken asset stops the game with a message on the page. Pictures are decoded
    // when first drawn and their pixels let go once they are textures: a phone's page holds
    // no decoded picture that no screen has shown (a broken one stops the game then).
    void start(std::function<void()> onStart, std::function<void()> onEnd);

    // From the page. Points are CSS pixels from the canvas's top left corner.
    enum class Phase { Down, Move, Up, Cancel, Hover, Leave };
    void pointer(Phase phase, int id, double x, double y);
    void zoom(double factor, double x, double y);
    void setVisible(bool visible);
    void pageHidden();

    // One animation frame.
    void frame();

    // Runs a call from the page: a failure of the game stops it with its message on the
    // page, as one in a frame does, instead of escaping into the page's script.
    template <class F>
    void guard(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            fail(e);
        }
    }

    // Time spent in animation frames since the last reset, for the page's measurements.
    struct FrameStats {
        long frames = 0;  // animation frames
        long steps = 0;   // of those, the ones that ran a game frame
        long draws = 0;   // and the ones that drew
        double stepMs = 0, drawMs = 0, maxFrameMs = 0;
    };
    FrameStats takeStats() { return std::exchange(stats_, FrameStats{}); }

  private:
    // Going to the background lets go of held fingers; either way the canvas is drawn whole
    // at the next frame.
    void switching(bool active) override;

    void handleEvent(const SDL_Event& e);
    void draw();
    void end(int code, const std::string& message);
    void fail(const std::exception& e);

    std::shared_ptr<FetchHttpPort> http_;
    std::shared_ptr<WebBrowser> browser_;
    std::function<void()> onEnd_;
    TouchGestures touches_;
    bool running_ = false;
    FrameStats stats_;
};

}  // namespace rt
