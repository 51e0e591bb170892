#pragma once

#include <string>

namespace rt {

// What the device tells the game about itself; the host fills it in.
struct DeviceFacts {
    int screenWidth = 640;                 // pixels
    int screenHeight = 960;                // pixels
    std::string osName = "Linux";          // contains "iOS", "Android", "Windows" on those
    std::string manufacturer = "Desktop";  // the device maker string
    std::string applicationDescriptor;     // the application descriptor, as text
    std::string descriptorNamespace;       // the descriptor's namespace address
};

}  // namespace rt
