#pragma once

#include <cstdint>
#include <vector>

namespace rt {

// Scales the stage's pixels into its letterbox in the window, bilinearly, a rectangle of the
// window at a time. Each window pixel is worked out from the same source pixels and weights
// whichever rectangle it is drawn in, so updating only the changed parts of the window
// leaves it exactly as a whole update would.
class StageStretch {
  public:
    struct Frame {
        std::uint8_t* pixels = nullptr;  // 32-bit pixels
        int pitch = 0;                   // bytes per row
        int w = 0, h = 0;
        std::uint32_t rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    };

    // The source: srcW x srcH pixels in the frame's own format, rows `pitch` bytes apart. The box:
    // where the stage goes in the window, in window pixels.
    void setGeometry(int srcW, int srcH, int boxX, int boxY, int boxW, int boxH);
    // Writes the window pixels of [x0, x1) x [y0, y1) that lie inside the box.
    void draw(const std::uint8_t* src, int srcPitch, const Frame& into, int x0, int y0, int x1,
              int y1) const;
    // The source pixels the window pixels of [x0, x1) x [y0, y1) are made from.
    void sourceOf(int x0, int y0, int x1, int y1, int& sx0, int& sy0, int& sx1, int& sy1) const;

  private:
    struct Tap {
        int i0, i1;       // the two source pixels
        std::uint32_t f;  // weight of i1, 0..256
    };
    static std::vector<Tap> taps(int src, int dst);

    int srcW_ = 0, srcH_ = 0, boxX_ = 0, boxY_ = 0, boxW_ = 0, boxH_ = 0;
    std::vector<Tap> cols_, rows_;
};

}  // namespace rt
