#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Subscription.h"

namespace rt {
class Clip;
class Node;
class Picture;
}  // namespace rt

namespace ravu {

class MainBase;
class StageOwner;
class mapField;

// The field scene's view of the world: the sky with its four times of day, the sun and the
// moon, the map of fields with its people (panned by drag, zoomed by slider, pinch or wheel),
// the falling item and the zoom slider. The owner adds `mc` to its tree at the screen centre.
class StageParts {
  public:
    explicit StageParts(StageOwner& owner);
    ~StageParts();
    StageParts(const StageParts&) = delete;
    StageParts& operator=(const StageParts&) = delete;

    // One world frame: the map and its members, then one step of the sky.
    void play_loop();
    // Moves the sky on to the time of day of the drops left (nothing when none is left).
    void timeShift();
    // Lets item itemNo (1..12) of genre (1 food .. 4 book) fall from the sky.
    void dropItemStart(int itemNo, int genre);
    // Detaches every input handler and lets the map go.
    void _remove();

    // Frame scripts of the falling item.
    void fallSound();
    void fallEnd();

    // Shows or hides the zoom slider (the map hides it while a press lasts).
    void showZoomSlider(bool shown);

    StageOwner& parentMC;
    MainBase& main;
    // The stage's tree, origin at the screen centre.
    std::shared_ptr<rt::Node> mc;
    // The map; null after _remove().
    std::unique_ptr<mapField> fields;

    double scaleSize = 1;   // zoom of the map, 0.3 .. 3
    int changeTimeFlg = 0;  // 0 no sky change, 1..4 fading into that time of day
    int swipeFlg = 0;       // 1 while a press on the input area lasts
    double click_X = 0, click_Y = 0;
    int dropItemGenre = 0, itemNo = 0, resultNo = 0;

    // --- input, in stage coordinates (the handlers call these) ---
    void onSwipeWin(double stageX, double stageY);
    void swipeHandlerWIN(double stageX, double stageY);
    void offSwipeWin(double stageX, double stageY);
    void offSwipeOUTWin(double stageX, double stageY);
    // The knob follows the pointer (y in the slider's own units).
    void _zoom_move(double sliderY);
    // An incremental zoom factor (pinch, mouse wheel, trackpad).
    void _gestureZoom(double factor);

    // Named parts of the stage tree.
    std::shared_ptr<rt::Node> sky[5];  // [1..4]
    std::shared_ptr<rt::Node> Sun, Moon;
    std::shared_ptr<rt::Clip> _effect;
    std::shared_ptr<rt::Node> _effectIn;  // _effect._item._in
    std::shared_ptr<rt::Node> _moveArea;
    std::shared_ptr<rt::Node> _zoom;
    std::shared_ptr<rt::Node> _bar;

  private:
    // The constructor's steps.
    void findParts();
    void listenInput();
    void placeMap();
    void placeSky();
    void prepareFall();
    void sky_loop();
    void _zoomActivation(double knobY);
    void applyScale();
    void meterSynchro();
    bool anyHeld() const;

    std::shared_ptr<rt::Picture> itemBitmap;
    int fadeStep_ = 0;  // steps of the running sky change
    bool sliderHeld_ = false;
    std::vector<rt::Subscription> handlers_;
    rt::Subscription moveHandler_;
};

}  // namespace ravu
