#pragma once
// What a tap, or the stage at the end of a fall, asks of the field scene. The handlers only
// record it; the scene carries the requests out, in the order asked, at the start of its next
// frame step, where every guard sees the state as the frame left it.
#include <vector>

namespace ravu {

struct SceneRequest {
    enum class Kind {
        Period,         // the period button
        Sound,          // the sound button
        Help,           // the help button
        CloseHelp,      // the help pop-up's close button
        CloseTutorial,  // the tutorial's close button
        Genre,          // a genre button: genre
        Icon,           // an icon of the shop: itemNo
        Buy,            // the purchase pop-up's buy button
        Use,            // the purchase pop-up's use button
        CloseRank,      // a tap on the rank-up pop-up
        SlideOut,       // a tap on the reaction pop-up
        CloseMonthPop,  // the level pop-up's close button
        CloseZouka,     // the increase pop-up's close button
        WhiteOutOk,     // the white-out's OK button
        CloseMenus,     // the player touched the map
        DropLanded,     // the stage: the dropped item has landed
        PlayItemMovie,  // the stage, after it: the reaction to genre, itemNo at rank
    };
    Kind kind;
    int genre = 0;
    int itemNo = 0;
    int rank = 0;
};

using SceneRequests = std::vector<SceneRequest>;

}  // namespace ravu
