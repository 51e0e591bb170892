#pragma once

namespace rt {

// Where the stage sits in a window of another shape: scaled to fit whole, centred, with
// bars on two sides. Window sizes are in pixels.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // the stage's rectangle in the window
    double scale = 1;                // window pixels per stage unit

    static Letterbox fit(int windowW, int windowH, int stageW, int stageH);

    // Window pixel to stage units (outside the stage in the bars; not clamped).
    void toStage(double px, double py, double& sx, double& sy) const;
    bool inside(double px, double py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
};

}  // namespace rt
