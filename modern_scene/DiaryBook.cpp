/*
 * Runs the diary: a paged grid of nine thumbnails, a page for one level's entry, and replays of
 * the opening and the ending. restore() sets the level and page, open() shows the grid, and
 * attach() wires the taps. selectDiary() then leads to an entry or a replay, and a replay's end
 * callback brings the grid back. grow_Lv decides which levels are unlocked, and setPage() copies
 * the page number to main_, where a later restore() finds it.
 */
#include "modern_scene/DiaryBook.h"

#include <algorithm>
#include <string>

#include "common/ENDING.h"
#include "common/MainBase.h"
#include "common/Openning.h"
#include "common/TapHandlers.h"
#include "modern_scene/LayoutParts.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Text.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"

namespace ravu {

namespace {

// Thumbnails among the preloaded diary pictures: 0 locked, 1..50 the levels.
constexpr int kLockedThumb = 0;
constexpr int kOpeningThumb = 51;
constexpr int kEndingThumb = 52;

// The replays play centred on the stage; their clips are drawn from the stage's corner.
constexpr double kCentreX = 320;
constexpr double kCentreY = 480;

}  // namespace

DiaryBook::DiaryBook(MainBase& main, const rt::Node& scene)
    : diary_carnelPage(scene.require("diary_carnelPage")),
      diary_page(scene.require("diary_page")),
      op_pop(scene.require("op_pop")),
      ed_pop(scene.require("ed_pop")),
      main_(main) {}

DiaryBook::~DiaryBook() {
    _remove();
}

// The page from main_ is clamped, so 0 becomes 1. Only the arrows are set here; the thumbnails
// wait for open().
void DiaryBook::restore(int level) {
    grow_Lv = level;
    diaryPageNo = std::clamp(main_.diaryPageNo, 1, DIARY_MAX_PAGE);
    diary_carnelPage->require("next_btn")->visible = diaryPageNo != DIARY_MAX_PAGE;
    diary_carnelPage->require("prev_btn")->visible = diaryPageNo != 1;
}

void DiaryBook::open() {
    diary_carnelPage->x = 0;
    diary_carnelPage->y = 0;
    diary_carnelPage->visible = true;
    diaryThumb_reload();
}

// The handlers capture this, so none may run after the book is destroyed.
void DiaryBook::attach(TapHandlers& taps) {
    for (int i = 1; i <= 9; ++i)
        taps.add(diary_carnelPage->require("thumb" + std::to_string(i)),
                 [this, i] { selectDiary(i); });
    taps.add(diary_carnelPage->require("prev_btn"), [this] { diary_prev(); });
    taps.add(diary_carnelPage->require("next_btn"), [this] { diary_next(); });
    taps.add(diary_page->require("prev_btn"), [this] { _prevLv(); });
    taps.add(diary_page->require("next_btn"), [this] { _nextLv(); });
    taps.add(diary_page->require("tapArea"), [this] { _diary_back(); });
}

// Read from the save on each call, so a newly seen ending counts at the next tap or reload.
bool DiaryBook::endingSeen() const {
    return main_.so->data.intOf(keys::endingPlayFlg) == 1;
}

void DiaryBook::diaryThumb_reload() {
    diary_carnelPage->require<rt::Text>("page_txt")
        ->setText(std::to_string(diaryPageNo) + "/" + std::to_string(DIARY_MAX_PAGE));
    for (int i = 1; i <= 9; ++i) {
        const int e = place(i);
        auto thumb = diary_carnelPage->require("thumb" + std::to_string(i));
        auto holder = thumb->require("_in");
        // Without this, each reload would stack another picture on the old one.
        holder->removeChildren();
        // Stays -1 for a slot with nothing to show, which hides it: a place past MAX_LV, unless it
        // is the ending and that has been seen. A locked level still gets a picture, so with
        // grow_Lv at 12, level 13 shows picture 0.
        int picture = -1;
        if (e <= MAX_LV) {
            // A locked level keeps its label; only its picture is withheld.
            setStackedText(*thumb->require("_level"),
                           e == OPENING_PLACE ? "ＯＰ" : "Lv." + std::to_string(e));
            if (grow_Lv >= e) {
                picture = e == OPENING_PLACE ? kOpeningThumb : e;
            } else {
                picture = kLockedThumb;
            }
        } else if (e == ENDING_PLACE && endingSeen()) {
            setStackedText(*thumb->require("_level"), "ＥＤ");
            picture = kEndingThumb;
        }
        thumb->visible = picture >= 0;
        if (picture >= 0)
            holder->addChild(
                std::make_shared<rt::Picture>(main_.pictures.levelthumbBmArray.at(picture)));
    }
    diary_carnelPage->require("prev_btn")->visible = diaryPageNo != 1;
    diary_carnelPage->require("next_btn")->visible = diaryPageNo != DIARY_MAX_PAGE;
}

void DiaryBook::setPage(int page) {
    diaryPageNo = std::clamp(page, 1, DIARY_MAX_PAGE);
    main_.diaryPageNo = diaryPageNo;
    diaryThumb_reload();
}

void DiaryBook::diary_prev() {
    main_.sound.clickSE();
    setPage(diaryPageNo - 1);
}

void DiaryBook::diary_next() {
    main_.sound.clickSE();
    setPage(diaryPageNo + 1);
}

// Repeats the unlock tests of diaryThumb_reload(), because a locked slot stays visible and can be
// tapped; such a tap only plays untouchSE.
void DiaryBook::selectDiary(int i) {
    const int e = place(i);
    if (e == ENDING_PLACE && endingSeen()) {
        playEnding();
    } else if (e <= MAX_LV && grow_Lv >= e) {
        if (e == OPENING_PLACE) {
            playOpenning();
            return;
        }
        diary_page->x = 0;
        diary_page->y = 0;
        diary_page->visible = true;
        main_.sound.clickSE();
        load_diary(e);
    } else {
        main_.sound.untouchSE();
    }
}

// No tap sound for a replay: the clip opens with its own.
void DiaryBook::playOpenning() {
    if (!opMC) {
        opMC = std::make_unique<Openning>(main_.assets(), main_.sound, [this] { openningEnd(); });
        // The offset of -320, -480 cancels the position showReplay() gives op_pop, so the clip's
        // origin falls on that of op_pop's parent. It is set once, as the clip is kept for later
        // replays.
        opMC->mc->x = -kCentreX;
        opMC->mc->y = -kCentreY;
        op_pop->addChild(opMC->mc);
    }
    main_.sound.setMainSound(MainSound::SILENCE);
    opMC->play();
    showReplay(*op_pop);
}

void DiaryBook::playEnding() {
    if (!edMC) {
        edMC = std::make_unique<ENDING>(main_.assets(), main_.sound, [this] { endingPlayEnd(); });
        auto holder = ed_pop->require("dmyMC");
        holder->removeChildren();
        holder->addChild(edMC->mc);
    }
    main_.sound.setMainSound(MainSound::SILENCE);
    edMC->play();
    showReplay(*ed_pop);
}

void DiaryBook::showReplay(rt::Node& holder) {
    holder.x = kCentreX;
    holder.y = kCentreY;
    holder.visible = true;
    main_.banners.ad_fotter._stop();
    diary_carnelPage->visible = false;
}

// Undoes showReplay() and the silence set before play. Both end callbacks come here; without it
// the grid would stay hidden and the footer banner stopped.
void DiaryBook::replayEnded(rt::Node& holder) {
    holder.visible = false;
    diary_carnelPage->visible = true;
    main_.banners.ad_fotter._start();
    main_.sound.setMainSound(MainSound::MEMORY);
}

void DiaryBook::openningEnd() {
    replayEnded(*op_pop);
}

void DiaryBook::endingPlayEnd() {
    replayEnded(*ed_pop);
}

// For n = 3 with grow_Lv at 5, both arrows show and the pictures are D-3-1 and D-3-2; at n = 5 the
// next arrow is hidden. The arrows step from loadNo.
void DiaryBook::load_diary(int n) {
    loadNo = n;
    diary_page->require("next_btn")->visible = n < grow_Lv;
    diary_page->require("prev_btn")->visible = n > 1;
    setStackedText(*diary_page->require("_level"), "Lv." + std::to_string(n));
    rt::AssetLibrary& assets = main_.assets();
    const std::string stem = "D-" + std::to_string(n);
    fillHolder(*diary_page->require("_diary"), assets.makePicture(stem + "-1"));
    fillHolder(*diary_page->require("_detail"), assets.makePicture(stem + "-2"));
}

void DiaryBook::_prevLv() {
    main_.sound.clickSE();
    load_diary(std::max(loadNo - 1, 1));
}

void DiaryBook::_nextLv() {
    main_.sound.clickSE();
    // Capped at grow_Lv, so a step past the newest unlocked level reloads it instead of opening a
    // locked one.
    load_diary(std::min(loadNo + 1, grow_Lv));
}

void DiaryBook::_diary_back() {
    main_.sound.clickSE();
    // selectDiary() left the grid visible, so hiding the entry is enough to return to it.
    diary_page->visible = false;
}

void DiaryBook::_remove() {
    if (opMC) {
        // Detached first, because op_pop holds the clip as a child and would keep it after opMC is
        // gone.
        opMC->mc->removeFromParent();
        opMC->_remove();
        opMC.reset();
    }
    if (edMC) edMC->_remove();
}

}  // namespace ravu
