/*
 * Shows a list of items three rows at a time and enlarges a tapped thumbnail into a picture with a
 * text. The genre and page numbers decide what the rows show: restore takes them from MainBase,
 * which also receives each change, and load_thumb rebuilds the rows from them. A tap goes through
 * thumbClick to load_reactPage, which only prepares the zoom; image_loop, called on every frame,
 * then carries it out. restore has to come before open and load_thumb, as both use the numbers it
 * sets.
 */
#include "modern_scene/ZukanPage.h"

#include <algorithm>

#include "common/Genres.h"
#include "common/ItemRank.h"
#include "common/MainBase.h"
#include "common/TapHandlers.h"
#include "data/Tables.h"
#include "modern_scene/LayoutParts.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Text.h"
#include "save/MyFileObject.h"

namespace ravu {

const rt::Tint ZukanPage::selectColorTransform{0.5, 0.5, 0.5, 1};
const rt::Tint ZukanPage::defaultColorTransform{};

ZukanPage::ZukanPage(MainBase& main, const rt::Node& scene)
    : items_page(scene.require("items_page")),
      reactionPage(scene.require("reactionPage")),
      main_(main) {}

// Sets the arrows here rather than through setPage, which would also build the rows, work that is
// not needed when the diary is shown.
void ZukanPage::restore() {
    item_genreNo = std::clamp(main_.zukanItemGenreNo, 1, Tables::kGenreCount);
    item_pageNo = std::clamp(main_.zukanItemPageNo, 1, MAX_PAGE);
    items_page->require("prev_btn")->visible = item_pageNo != 1;
    items_page->require("next_btn")->visible = item_pageNo != MAX_PAGE;
}

void ZukanPage::open() {
    items_page->x = 0;
    items_page->y = 0;
    items_page->visible = true;
    items_page->require<rt::Clip>("haikei")->gotoAndStop(item_genreNo);
    tintGenreButtons();
}

void ZukanPage::attach(TapHandlers& taps) {
    // Row k picks the item and column i the rank; both are captured by value, so each handler
    // keeps its own pair.
    for (int k = 1; k <= 3; ++k) {
        for (int i = 1; i <= 3; ++i) {
            auto thumb =
                items_page->require("_menu" + std::to_string(k) + ".thumb" + std::to_string(i));
            taps.add(thumb, [this, k, i] { thumbClick(k, i); });
        }
    }
    taps.add(items_page->require("prev_btn"), [this] { zukanPrev(); });
    taps.add(items_page->require("next_btn"), [this] { zukanNext(); });
    for (int genre = 1; genre <= Tables::kGenreCount; ++genre)
        taps.add(items_page->require(genreOf(genre).button),
                 [this, genre] { changeZukanGenre(genre); });
    taps.add(reactionPage, [this] { rctClose(); });
}

int ZukanPage::rankOf(int n) const {
    return itemRank(main_.so->data, item_genreNo, n);
}

void ZukanPage::load_thumb() {
    rt::AssetLibrary& assets = main_.assets();
    const auto& names = main_._tables->nameArray(item_genreNo);
    const auto& pictures = main_.pictures.*genreOf(item_genreNo).pictures;
    for (int k = 1; k <= 3; ++k) {
        // Items are numbered through all pages: row 2 of page 4 is 3 * 3 + 2 = 11.
        const int n = itemNo(k);
        auto row = items_page->require("_menu" + std::to_string(k));
        const int rank = rankOf(n);
        for (int i = 1; i <= Tables::kMaxRank; ++i) {
            // Only the reactions already seen are given away.
            const std::string name =
                rank >= i ? genreOf(item_genreNo).thumbName(n, i) : "SECRETTHUMB";
            fillHolder(*row->require("thumb" + std::to_string(i)), assets.makePicture(name));
        }
        // The item itself is no secret: its picture and name show from the start.
        fillHolder(*row->require("_item"), std::make_shared<rt::Picture>(pictures.at(n)));
        row->require<rt::Text>("name_txt")->setText(names.at(n));
    }
    items_page->require<rt::Text>("page_txt")
        ->setText(std::to_string(item_pageNo) + " / " + std::to_string(MAX_PAGE));
}

void ZukanPage::thumbClick(int k, int i) {
    load_reactPage(item_genreNo, k, i);
}

// Checks the rank, lays the picture over the tapped thumbnail and sets up the zoom for image_loop.
// The rank is looked up for the current genre, so genre must equal item_genreNo, as it does when
// thumbClick calls.
void ZukanPage::load_reactPage(int genre, int k, int i) {
    const int n = itemNo(k);
    if (rankOf(n) < i) {
        main_.sound.untouchSE();
        return;
    }
    main_.sound.clickSE();
    auto box = reactionPage->require("reactionBox");
    // The picture's x is relative to the box, which comes to rest at 120: a picture 400 wide gets
    // (640 - 400) / 2 - 120 = 0.
    auto picture = main_.assets().makePicture(genreOf(genre).pictureName(n, i));
    // Centred on the stage once full size; at the start it lies over the thumbnail.
    picture->x = (640 - picture->pictureWidth()) / 2 - reactDefaultPositionX;
    fillHolder(*box, picture);
    reactionPage->x = 0;
    reactionPage->y = 0;
    reactionPage->visible = true;

    auto thumb = items_page->require("_menu" + std::to_string(k) + ".thumb" + std::to_string(i));
    const rt::Point start = thumb->convertTo({0, 0}, *reactionPage);
    box->x = start.x;
    box->y = start.y;
    // Eight steps of 0.1 bring 0.2 up to full size in the same frames that cover the distance:
    // from x 40, (120 - 40) / 8 = 10 a frame. With fewer ZOOM_FRAMES the picture would stay too
    // small.
    box->scaleX = box->scaleY = 0.2;
    moveX = (reactDefaultPositionX - start.x) / ZOOM_FRAMES;
    moveY = (reactDefaultPositionY - start.y) / ZOOM_FRAMES;
    image_loopCnt = 0;
    itemDetailString = main_._tables->getTalkString(genre, n, i);
}

void ZukanPage::image_loop() {
    auto box = reactionPage->require("reactionBox");
    if (image_loopCnt < ZOOM_FRAMES) {
        ++image_loopCnt;
        if (box->scaleX < 1) {
            box->scaleX += 0.1;
            box->scaleY += 0.1;
        }
        box->x += moveX;
        box->y += moveY;
    }
    // Not an else: the eighth step and the text fall in the same frame, and moving on to ZOOM_DONE
    // makes the text be set once per zoom.
    if (image_loopCnt == ZOOM_FRAMES) {
        image_loopCnt = ZOOM_DONE;
        reactionPage->require<rt::Text>("item_txt")->setText(itemDetailString);
    }
}

void ZukanPage::rctClose() {
    main_.sound.clickSE();
    // Cleared now, or the next zoom would start with the old text showing.
    reactionPage->require<rt::Text>("item_txt")->setText("");
    reactionPage->visible = false;
    // A page closed during the zoom must not get its text afterwards.
    image_loopCnt = ZOOM_DONE;
}

// A step past either end lands on the same page again: from page 4, 5 becomes 4. The number is set
// before load_thumb, which works out the items from it.
void ZukanPage::setPage(int page) {
    item_pageNo = std::clamp(page, 1, MAX_PAGE);
    items_page->require("prev_btn")->visible = item_pageNo != 1;
    items_page->require("next_btn")->visible = item_pageNo != MAX_PAGE;
    main_.zukanItemPageNo = item_pageNo;
    load_thumb();
}

void ZukanPage::zukanPrev() {
    main_.sound.clickSE();
    setPage(item_pageNo - 1);
}

void ZukanPage::zukanNext() {
    main_.sound.clickSE();
    setPage(item_pageNo + 1);
}

void ZukanPage::tintGenreButtons() {
    for (int genre = 1; genre <= Tables::kGenreCount; ++genre)
        items_page->require(genreOf(genre).button)->tint =
            genre == item_genreNo ? selectColorTransform : defaultColorTransform;
}

void ZukanPage::changeZukanGenre(int genre) {
    if (genre == item_genreNo) return;
    // Set first, because the tints and the rows both read it.
    item_genreNo = genre;
    tintGenreButtons();
    main_.sound.clickSE();
    items_page->require<rt::Clip>("haikei")->gotoAndStop(genre);
    main_.zukanItemGenreNo = genre;
    setPage(1);
}

}  // namespace ravu
