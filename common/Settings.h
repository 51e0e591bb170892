#pragma once
// The application object's settings, fixed when the game is built, and the shape of the
// screen it runs on.
#include <string>

namespace ravu {

struct Settings {
    std::string domain;  // the application server's host (and port)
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
};

}  // namespace ravu
