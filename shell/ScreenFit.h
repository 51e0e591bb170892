#pragma once

#include <string_view>

namespace ravu {

// The logical size of the whole visible screen. The 640 x 960 stage is shown whole and
// centred, so a screen of another shape shows more than the stage in one direction; screens
// move their edge controls outwards by half the difference.
struct ScreenFit {
    static constexpr int stageWidth = 640;
    static constexpr int stageHeight = 960;

    // From the device's screen in pixels. Windows desktops keep the plain stage size.
    static ScreenFit fit(int screenWidth, int screenHeight, std::string_view osName);

    int displayWidth = stageWidth;
    int displaynHeight = stageHeight;
};

}  // namespace ravu
