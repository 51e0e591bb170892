/*
 * Works out how large the whole visible screen is in stage units, widening or heightening the 640
 * x 960 stage to match the device's shape.
 */
#include "shell/ScreenFit.h"

namespace ravu {

ScreenFit ScreenFit::fit(int screenWidth, int screenHeight, std::string_view osName) {
    ScreenFit f;
    // A device that reports no screen yet has nothing to fit.
    if (screenWidth <= 0 || screenHeight <= 0) return f;
    const double r = static_cast<double>(screenHeight) / screenWidth;
    const double s = static_cast<double>(stageHeight) / stageWidth;
    if (r != s) {
        if (r < s) {
            // A wider shape keeps 960 high: 768 x 1024 gives 768 / 1024 * 960 = 720 wide.
            f.displayWidth =
                static_cast<int>(static_cast<double>(screenWidth) / screenHeight * stageHeight);
        } else {
            // A taller shape keeps 640 wide: 1080 x 1920 gives 1.777... * 640 = 1137.7, cut to
            // 1137.
            f.displaynHeight = static_cast<int>(r * stageWidth);
        }
    }
    // Comes last so that it overrides whichever branch ran above.
    if (osName.find("Windows") != std::string_view::npos) f = ScreenFit{};
    return f;
}

}  // namespace ravu
