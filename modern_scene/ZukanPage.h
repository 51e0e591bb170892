#pragma once

#include <memory>
#include <string>

#include "runtime/display/Node.h"

namespace ravu {

class MainBase;
class TapHandlers;

// The item encyclopedia: one genre at a time, its twelve items on four pages of three rows,
// each row the item's picture and name and one reaction thumbnail per rank. A thumbnail of a
// rank reached opens the reaction page, where the picture zooms up out of the thumbnail.
class ZukanPage {
  public:
    static constexpr int MAX_PAGE = 4;
    // Where the zoomed reaction picture comes to rest, on the stage.
    static constexpr double reactDefaultPositionX = 120;
    static constexpr double reactDefaultPositionY = 330;
    static constexpr int ZOOM_FRAMES = 8;
    static constexpr int ZOOM_DONE = 9;

    // scene: the modern scene's tree, holding "items_page" and "reactionPage".
    ZukanPage(MainBase& main, const rt::Node& scene);

    // Genre and page from where this run last left them; the page buttons set for the page.
    void restore();
    // Shows the page with the current genre's background and button tints.
    void open();
    void attach(TapHandlers& taps);
    // The current genre's rows: item pictures and names always, thumbnails of ranks reached.
    void load_thumb();
    void thumbClick(int k, int i);
    void load_reactPage(int genre, int k, int i);
    // One frame of the zoom.
    void image_loop();
    void rctClose();
    void zukanPrev();
    void zukanNext();
    void changeZukanGenre(int genre);

    int item_genreNo = 1;
    int item_pageNo = 1;
    std::string itemDetailString;
    int image_loopCnt = ZOOM_DONE;
    double moveX = 0, moveY = 0;

    std::shared_ptr<rt::Node> items_page;
    std::shared_ptr<rt::Node> reactionPage;

    static const rt::Tint selectColorTransform;
    static const rt::Tint defaultColorTransform;

  private:
    int itemNo(int k) const { return 3 * (item_pageNo - 1) + k; }
    int rankOf(int n) const;
    void setPage(int page);
    void tintGenreButtons();

    MainBase& main_;
};

}  // namespace ravu
