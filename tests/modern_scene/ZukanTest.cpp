// The item encyclopedia: rows, thumbnails by rank, the reaction page and its zoom, pages and
// genres and what the run remembers of them.
#include <cmath>

#include "data/Tables.h"
#include "runtime/display/Clip.h"
#include "tests/modern_scene/ModernFixture.h"

namespace ravu {
namespace {

// Node path of the first item row, names joined by dots. The tests append a child such as
// "._item", ".name_txt" or ".thumb2".
constexpr const char* kRow1 = "ModernScene.items_page._menu1";

class ZukanTest : public ModernFixture {
  protected:
    // Food item 1 (page 1, row 1) at this rank.
    void openWithFood1(int rank) {
        open(ModernScene::ZUKAN, [rank](Record& r) {
            // Items are counted from 1, so entry 0 stays unused and 13 entries cover the 12 items
            // of four pages with three rows. Entries left at 0 are items with no rank reached.
            Value ranks = Value::array(13, 0);
            ranks.at(1) = rank;
            r.set(keys::FoodKaihouArray, ranks);
        });
    }
};

// A rank opens that many thumbnails, counted from the first: with rank 2, thumbnails 1 and 2 show
// their pictures and the third stays SECRETTHUMB. The three sounds in taps are joined by single
// spaces.
struct RankCase {
    int rank;
    const char* thumbs[3];
    const char* taps;  // the effect of a tap on thumbnails 1, 2, 3
};

TEST_F(ZukanTest, ThumbnailsShowAndOpenOnlyTheRanksReached) {
    const RankCase cases[] = {
        {0,
         {"SECRETTHUMB", "SECRETTHUMB", "SECRETTHUMB"},
         "UntouchSound UntouchSound UntouchSound"},
        {2, {"FS-1-1", "FS-1-2", "SECRETTHUMB"}, "ClickSound ClickSound UntouchSound"},
        {3, {"FS-1-1", "FS-1-2", "FS-1-3"}, "ClickSound ClickSound ClickSound"},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.rank);
        // The genre and page are kept for the length of a run, so a fresh process per case stops
        // one rank's round from leaking into the next.
        newProcess();
        openWithFood1(c.rank);
        // The item itself shows whether bought or not.
        EXPECT_EQ(imageIn(std::string(kRow1) + "._item"), main->pictures.bmDataFoodArray[1]);
        EXPECT_EQ(textOf(std::string(kRow1) + ".name_txt"), main->_tables->foodNameArray[1]);
        std::string taps;
        for (int i = 1; i <= 3; ++i) {
            const std::string thumb = std::string(kRow1) + ".thumb" + std::to_string(i);
            EXPECT_EQ(pictureIn(thumb), c.thumbs[i - 1]);
            host->tap(thumb);
            // effects() hands over what was started since the last call and starts afresh, so the
            // result is kept here for the two uses below.
            const std::string effect = effects();
            taps += (taps.empty() ? "" : " ") + effect;
            const bool opened = shown("ModernScene.reactionPage");
            EXPECT_EQ(opened, effect == "ClickSound");
            if (opened) {
                EXPECT_EQ(pictureIn("ModernScene.reactionPage.reactionBox"),
                          "F-1-" + std::to_string(i));
                // Close the page before the next thumbnail is tapped, and take its ClickSound off
                // the list, or it would be counted as part of the next tap's effect.
                host->tap("ModernScene.reactionPage");
                EXPECT_FALSE(shown("ModernScene.reactionPage"));
                EXPECT_EQ(effects(), "ClickSound");
            }
        }
        EXPECT_EQ(taps, c.taps);
    }
}

TEST_F(ZukanTest, TheReactionZoomsUpOutOfTheThumbnailAndItsTextComesOnTheEighthFrame) {
    openWithFood1(3);
    const std::string thumb = std::string(kRow1) + ".thumb2";
    const rt::Point from = node(thumb)->localToGlobal({0, 0});
    host->tap(thumb);
    auto box = node("ModernScene.reactionPage.reactionBox");
    EXPECT_DOUBLE_EQ(box->x, from.x);
    EXPECT_DOUBLE_EQ(box->y, from.y);
    EXPECT_DOUBLE_EQ(box->scaleX, 0.2);
    const std::string text = main->_tables->getFoodTalkString(1, 2);
    // With an empty text the loop below would pass without showing when the text arrives.
    ASSERT_FALSE(text.empty());
    for (int frame = 1; frame <= 10; ++frame) {
        host->stepFrames(1);
        SCOPED_TRACE(frame);
        EXPECT_EQ(textOf("ModernScene.reactionPage.item_txt"), frame >= 8 ? text : "");
    }
    // By the tenth frame the box has reached its resting place at full size. The tolerance allows
    // for rounding in the steps of the zoom.
    EXPECT_NEAR(box->x, 120, 1e-9);
    EXPECT_NEAR(box->y, 330, 1e-9);
    EXPECT_NEAR(box->scaleX, 1, 1e-9);
    EXPECT_NEAR(box->scaleY, 1, 1e-9);
}

TEST_F(ZukanTest, ATapDuringTheZoomClosesThePageForGood) {
    openWithFood1(1);
    host->tap(std::string(kRow1) + ".thumb1");
    host->stepFrames(3);
    host->tap("ModernScene.reactionPage");
    EXPECT_FALSE(shown("ModernScene.reactionPage"));
    // Three frames ran before the closing tap, so ten more go past frame 8, where the text would
    // have come. It has to stay empty.
    host->stepFrames(10);
    EXPECT_EQ(textOf("ModernScene.reactionPage.item_txt"), "");
}

TEST_F(ZukanTest, PageButtonsStepThroughFourPagesOfThreeItems) {
    open(ModernScene::ZUKAN);
    auto expectPage = [this](int page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(textOf("ModernScene.items_page.page_txt"), std::to_string(page) + " / 4");
        EXPECT_EQ(shown("ModernScene.items_page.prev_btn"), page != 1);
        EXPECT_EQ(shown("ModernScene.items_page.next_btn"), page != 4);
        // Rows continue the count across pages: page 2 starts at 3 * (2 - 1) + 1 = 4 and page 4
        // ends at 3 * 3 + 3 = 12.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(textOf("ModernScene.items_page._menu" + std::to_string(k) + ".name_txt"),
                      main->_tables->foodNameArray[3 * (page - 1) + k]);
        EXPECT_EQ(main->zukanItemPageNo, page);
    };
    expectPage(1);
    for (int page = 2; page <= 4; ++page) {
        host->tap("ModernScene.items_page.next_btn");
        EXPECT_EQ(effects(), "ClickSound");
        expectPage(page);
    }
    host->tap("ModernScene.items_page.prev_btn");
    expectPage(3);
}

TEST_F(ZukanTest, AnotherGenreStartsOnItsFirstPageTheShownOneDoesNothing) {
    open(ModernScene::ZUKAN);
    host->tap("ModernScene.items_page.next_btn");
    // Drops the click of the next button, so that the empty string below speaks for food_btn
    // alone.
    effects();
    host->tap("ModernScene.items_page.food_btn");
    EXPECT_EQ(effects(), "");
    EXPECT_EQ(textOf("ModernScene.items_page.page_txt"), "2 / 4");

    host->tap("ModernScene.items_page.mecha_btn");
    EXPECT_EQ(effects(), "ClickSound");
    EXPECT_EQ(textOf("ModernScene.items_page.page_txt"), "1 / 4");
    EXPECT_FALSE(shown("ModernScene.items_page.prev_btn"));
    EXPECT_EQ(textOf(std::string(kRow1) + ".name_txt"), main->_tables->mechaNameArray[1]);
    EXPECT_EQ(pictureIn(std::string(kRow1) + ".thumb1"), "SECRETTHUMB");
    EXPECT_EQ(node("ModernScene.items_page.haikei")->visible, true);
    // The background clip stands on the frame with the genre's number: mecha is genre 3.
    EXPECT_EQ(host->root().require<rt::Clip>("ModernScene.items_page.haikei")->currentFrame(), 3);
    const char* buttons[] = {"food_btn", "goods_btn", "mecha_btn", "book_btn"};
    // Button order gives the genre number, food being 1 and book 4; just the chosen one may carry
    // the select tint.
    for (int g = 1; g <= 4; ++g)
        EXPECT_EQ(node(std::string("ModernScene.items_page.") + buttons[g - 1])->tint,
                  g == 3 ? ZukanPage::selectColorTransform : ZukanPage::defaultColorTransform);
    EXPECT_EQ(main->zukanItemGenreNo, 3);
    EXPECT_EQ(main->zukanItemPageNo, 1);
}

TEST_F(ZukanTest, GenreAndPageAreRememberedForTheRunOnly) {
    open(ModernScene::ZUKAN);
    host->tap("ModernScene.items_page.mecha_btn");
    host->tap("ModernScene.items_page.next_btn");
    host->tap("ModernScene.items_page.back_btn");
    // By the time loading starts, the modern scene object is gone. What is remembered therefore
    // has to live outside it, in main's zukanItemGenreNo and zukanItemPageNo.
    ASSERT_GT(framesUntilStarted("RavunScene.loading"), 0);
    EXPECT_FALSE(main->modernScene);

    toModern(ModernScene::ZUKAN);
    EXPECT_EQ(scene().zukan.item_genreNo, 3);
    EXPECT_EQ(textOf("ModernScene.items_page.page_txt"), "2 / 4");
    EXPECT_EQ(textOf(std::string(kRow1) + ".name_txt"), main->_tables->mechaNameArray[4]);
    EXPECT_EQ(node("ModernScene.items_page.mecha_btn")->tint, ZukanPage::selectColorTransform);

    newProcess();
    open(ModernScene::ZUKAN);
    EXPECT_EQ(scene().zukan.item_genreNo, 1);
    EXPECT_EQ(textOf("ModernScene.items_page.page_txt"), "1 / 4");
}

}  // namespace
}  // namespace ravu
