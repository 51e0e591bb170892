/*
 * Runs the field scene: taps become requests, and play_loop() carries them out at the start of a
 * frame before it advances money, level-up, map, month and reaction. A use goes from useItem() to
 * dropStart(), which holds play through dropStartFlg until the drop has landed. The reaction then
 * moves movieStartFlg through 1 sliding in, 2 shown and 3 sliding out, and on to 4 when the
 * month's end is pending, or back to 0. The parts share this scene's record, purse and layout, and
 * _start() must be called before the map and the reaction move. _remove() stores the money and
 * takes everything down once.
 */
#include "field_scene/RavunScene.h"

#include <algorithm>
#include <cmath>

#include "common/Genres.h"
#include "common/ItemRank.h"
#include "common/MainBase.h"
#include "data/Tables.h"
#include "field_scene/ItemMenu.h"
#include "field_scene/PopUp.h"
#include "field_scene/periodMenu.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "save/MyFileObject.h"
#include "world/StageParts.h"
#include "world/mapField.h"

namespace ravu {

namespace {

constexpr double kPressed = 0.5;

}  // namespace

// The parts look up their nodes in mc from their own constructors, so mc has to be ready before
// them. readMoney() comes before setUpStatus(), which writes the money speed it has read.
RavunScene::RavunScene(MainBase& m)
    : main(m),
      so(m.so),
      mc(m.assets().makeLayout("RavunScene")),
      purse(mc->require("_statusMenu.money"), mc->require("_statusMenu.addMoney_txt")),
      month(*this),
      reaction(*this),
      levelUp(*this),
      rankUp(*this),
      multiArea_(mc->require("_multiArea")),
      soundBtn_(mc->require<rt::Clip>("sound_btn")) {
    // Coming from the opening, its field music simply carries on.
    main.sound.setMainSound(MainSound::FIELD);
    readMoney();
    setUpStatus();
    fitTallScreen();
    listenControls();
    readMonth();
    stageParts = std::make_unique<StageParts>(stageLink_);
    stageParts->mc->x = 320;
    stageParts->mc->y = 480;
}

void RavunScene::readMoney() {
    Record& data = so->data;
    purse.money = data.numberOf(keys::money);
    // The level indexes the tables, so a record with 0 or with more than MAX_LEVEL is brought into
    // range before the lookup.
    grow_Lv = std::clamp(data.intOf(keys::growLv), 1, MAX_LEVEL);
    purse.addCoin = main._tables->MoneySpeedArray.at(grow_Lv);
    // Only a record that has been stamped once earns money for the time away.
    if (purse.creditAway(data, main.app.wallMs())) {
        so->flush();
        main.reflectFlg = 1;
    }
}

void RavunScene::setUpStatus() {
    purse.writeaddCoinTxt();
    MAX_GAUGE_WIDTH = reaction.fullWidth();
    reaction.setUpGauge();
}

void RavunScene::readMonth() {
    soundBtn_->gotoAndStop(main.soundNg == 0 ? 1 : 2);
    Record& data = so->data;
    month.load();
    // These point into the record itself: a rank written through kaihouArray() needs no set(),
    // only a flush.
    foodKaihouArray = &data[keys::FoodKaihouArray];
    goodsKaihouArray = &data[keys::GoodsKaihouArray];
    mechaKaihouArray = &data[keys::MechaKaihouArray];
    bookKaihouArray = &data[keys::BookKaihouArray];

    month.writeOddMonth();
    writeLevelTxt();
    purse.money_reload();
    for (auto* name : {"help_pop", "tutorial_pop"}) pop::hide(*mc->require(name));

    // The app ended right after the month's last use: the month's end is still to come.
    if (month.oddWeek <= 0) {
        // The wait starts over at 0, but play_loop() does not count it until _start() has opened
        // the loop.
        movieStartFlg = 4;
        month.nextMonthWaitCnt = 0;
    }
}

rt::Clip* RavunScene::StageLink::timeIcon() {
    return scene_.mc->find<rt::Clip>("count_down._time").get();
}

RavunScene::~RavunScene() {
    _remove();
}

// Half of the extra height and width goes to each side. A display 1136 high over a stage of 960
// gives d = 88: the top controls rise by 88 and the bottom ones sink by 88.
void RavunScene::fitTallScreen() {
    // Edge controls keep to the edges of screens of another shape.
    const double d = (main.settings.displaynHeight - main.settings.stageHeight) / 2.0;
    const double w = (main.settings.displayWidth - main.settings.stageWidth) / 2.0;
    for (auto* name : {"_statusMenu", "count_down", "help_btn"}) mc->require(name)->y -= d;
    // The tutorial's arrow points at the food button wherever the button goes.
    for (auto* name : {"period_btn", "sound_btn", "UI_bg", "food_btn", "goods_btn", "mecha_btn",
                       "book_btn", "_multiArea", "tutorial_pop.arrow"})
        mc->require(name)->y += d;
    for (auto* name : {"count_down", "help_btn"}) mc->require(name)->x += w;
}

void RavunScene::listenControls() {
    using Kind = SceneRequest::Kind;
    frameListener_ = main.app.stage().listenEnterFrame([this] { play_loop(); });
    // Handlers only hand a request to ask(); the work is done by carryOut() from play_loop(),
    // where menus can be destroyed without a handler of theirs still running. The request is
    // captured by value and so outlives this call.
    auto asks = [this](const std::shared_ptr<rt::Node>& node, SceneRequest request) {
        presses_.add(node, [this, request] { ask(request); });
    };
    asks(mc->require("period_btn"), {Kind::Period});
    asks(soundBtn_, {Kind::Sound});
    asks(mc->require("nextMonth_pop.close_btn"), {Kind::CloseMonthPop});
    asks(mc->require("whiteOut.ok_btn"), {Kind::WhiteOutOk});
    asks(mc->require("tutorial_pop.close_btn"), {Kind::CloseTutorial});
    asks(mc->require("movie_pop"), {Kind::SlideOut});
    asks(rankUp.mc, {Kind::CloseRank});
    for (int g = 1; g <= 4; ++g) asks(mc->require(genreOf(g).button), {Kind::Genre, g});
    asks(mc->require("zouka_pop.close_btn"), {Kind::CloseZouka});
    asks(mc->require("help_btn"), {Kind::Help});
    asks(mc->require("help_pop.close_btn"), {Kind::CloseHelp});

    // What was earned in play is stored with the deactivation's flush and at exit. An exit
    // that comes in the background keeps the deactivation's stamp, so the time away counts.
    lifecycle_.push_back(main.app.listenDeactivate([this] { storeMoney(false); }, 1));
    lifecycle_.push_back(main.app.listenExit([this] { storeMoney(main.chudanFlg == 0); }, 1));
}

// Sets the values without flushing. Money is a fraction while it grows and is stored rounded up,
// so 10.2 goes into the record as 11.
void RavunScene::storeMoney(bool stamp) {
    so->data.set(keys::money, std::ceil(purse.money));
    if (stamp) so->data.set(keys::lastTimeStamp, static_cast<double>(main.app.wallMs()));
}

void RavunScene::_start() {
    main.banners.ad_fotter._start();
    stageParts->timeShift();
    // The map goes directly above "haikei" and the day label directly above the map: with "haikei"
    // at index 0, the map takes 1 and the label 2.
    mc->addChildAt(stageParts->mc, mc->childIndex(*mc->require("haikei")) + 1);
    auto dayLabel = mc->require("count_down");
    mc->setChildIndex(*dayLabel, mc->childIndex(*stageParts->mc) + 1);
    if (auto cover = mc->child("loading")) cover->removeFromParent();
    pop::clear(*mc->require("movie_pop._in"));
    // Until now play_loop() has stopped after the money, the level-up fade and the menu check.
    loopStartFlg = 1;

    // The value stays 1 until _tutorialClose() writes 2, so an introduction broken off earlier
    // plays again at the next start.
    if (so->data.intOf(keys::shokaiKidou) == 1) levelUp.introduce();
    levelUp.checkPending();
}

// The flush and the reflect flag follow even when no money was credited.
void RavunScene::onActive() {
    purse.creditAway(so->data, main.app.wallMs());
    so->flush();
    main.reflectFlg = 1;
}

// May be called by the owner and again by the destructor; removed_ lets only the first call
// through. The money is stored and flushed before anything is taken down.
void RavunScene::_remove() {
    if (removed_) return;
    removed_ = true;
    // In the background the deactivation's stamp stands: the time away still counts.
    storeMoney(main.chudanFlg == 0);
    so->flush();

    multiAreaFormat();
    main.banners.ad_fotter._stop();
    // The day's summary ad belongs to its white-out: it must not come back over the next scene.
    if (month.nextMonthFlg == 1) main.banners.ad_600_500._stop();
    if (stageParts) {
        stageParts->_remove();
        stageParts->mc->removeFromParent();
        stageParts.reset();
    }
    frameListener_.reset();
    lifecycle_.clear();
    // Presses are detached before the queue is emptied, so a tap cannot refill it.
    presses_.clear();
    requests_.clear();
    levelUp._remove();
}

void RavunScene::play_loop() {
    // A request may close a menu whose handler asked for it: here no handler is running.
    SceneRequests asked;
    // The swap leaves requests_ empty, so a request made while these are carried out waits for the
    // next frame and does not disturb the iteration.
    asked.swap(requests_);
    for (const SceneRequest& request : asked) carryOut(request);

    purse.money_loop();
    levelUp.animation_loop();
    if (itemMenu) itemMenu->moneyCheck_loop();
    if (loopStartFlg == 0) return;

    levelUp.pending_loop();
    // The map stands still while the reaction leaves and while the month's end is pending.
    if (movieStartFlg <= 2) stageParts->play_loop();
    // Runs before waitStep() below, so a month ended there begins its white-out on the next frame,
    // while one ended by closeZouka() above begins it on this frame.
    if (month.nextMonthFlg == 1 && month.nextMonth_loop()) levelUp.whiteOutEnded();
    if (levelUp.edFinishFlg == 1) levelUp.endingPlayEnd();

    // A state entered by an earlier check is served once more in the same frame.
    if (movieStartFlg == 1 && reaction.slideIn_loop()) movieStartFlg = 2;
    // reactionLeft() may set state 4, and the next line then counts the first frame of the wait at
    // once.
    if (movieStartFlg == 3 && reaction.slideOut_loop()) reactionLeft();
    if (movieStartFlg == 4 && month.waitStep()) movieStartFlg = 0;
    // Tested last, so a slide-in that has just finished gets its first show_loop() on this frame.
    if (movieStartFlg == 2 && reaction.show_loop()) levelRose();
}

// The gate for opening menus and dropping items: no drop in the air, no reaction or pending
// month's end, no white-out and no level-up on screen.
bool RavunScene::playFree() const {
    return dropStartFlg == 0 && movieStartFlg == 0 && month.nextMonthFlg == 0 &&
           !levelUp.announcing();
}

void RavunScene::carryOut(const SceneRequest& request) {
    using Kind = SceneRequest::Kind;
    switch (request.kind) {
        case Kind::Period:
            return _period();
        case Kind::Sound:
            return _sound();
        case Kind::Help:
            main.sound.clickSE();
            return pop::show(*mc->require("help_pop"));
        case Kind::CloseHelp:
            main.sound.clickSE();
            return pop::hide(*mc->require("help_pop"));
        case Kind::CloseTutorial:
            return _tutorialClose();
        case Kind::Genre:
            return changeMenu(request.genre);
        case Kind::Icon:
            return openItem(request.itemNo);
        case Kind::Buy:
            return _rankUp_btn();
        case Kind::Use:
            return useItem();
        case Kind::CloseRank:
            return closeRank();
        case Kind::SlideOut:
            // Counts only while the reaction is fully shown and itself agrees to leave; otherwise
            // the state stays 2.
            if (movieStartFlg == 2 && reaction._slideOut()) movieStartFlg = 3;
            return;
        case Kind::CloseMonthPop:
            return levelUp._closeMonthPop();
        case Kind::CloseZouka:
            return closeZouka();
        case Kind::WhiteOutOk:
            return month._whiteOutEnd();
        case Kind::CloseMenus:
            return multiAreaFormat();
        case Kind::DropLanded:
            dropStartFlg = 0;
            return;
        case Kind::PlayItemMovie:
            reaction.start(request.genre, request.itemNo, request.rank);
            movieStartFlg = 1;
            return;
    }
}

void RavunScene::reactionLeft() {
    // The use is stored once its reaction has gone, also when it raised the level: a game
    // ended during the level-up has no use to spare at its next start.
    so->data.set(keys::oddWeek, std::max(month.oddWeek, 0));
    so->flush();
    // A level-up goes first even when no use is left. The state returns to 0, so waitStep() does
    // not run, and closeZouka() ends the month instead.
    if (reaction.levelUpedFlg == 1) {
        reaction.growGfinish = 0;
        movieStartFlg = 0;
        month.nextMonthWaitCnt = 0;
        reaction.levelUpedFlg = 0;
        levelUp.announce();
        return;
    }
    if (month.oddWeek <= 0) {
        movieStartFlg = 4;
        month.nextMonthWaitCnt = 0;
        return;
    }
    movieStartFlg = 0;
    stageParts->timeShift();
}

// The level is raised before anything else, because the saved fields, the label and the money
// speed are all taken from the new grow_Lv. The record is flushed before the display changes.
void RavunScene::levelRose() {
    ++grow_Lv;
    so->data.set(keys::growLv, grow_Lv);
    levelUp.levelUp_So_Save();
    so->flush();

    writeLevelTxt();
    purse.addCoin = main._tables->MoneySpeedArray.at(grow_Lv);
    purse.writeaddCoinTxt();
    reaction.refillGauge();
}

void RavunScene::closeZouka() {
    levelUp._closeZouka();
    // With uses left, the month goes on and only the time of day is brought up to date.
    if (month.oddWeek > 0) {
        stageParts->timeShift();
        return;
    }
    // The level rose on the month's last use: the month ends now, and the map takes on its
    // new fields once the white-out is over.
    month.placeAd();
    levelUp.awaitWhiteOut();
    // Called directly, without the 25 frames of waitStep(), which is why placeAd() had to be
    // called above.
    month._nextMonth();
}

// --- status and controls ---

void RavunScene::writeLevelTxt() {
    pop::setText(*mc->require("_statusMenu.level_txt"),
                 grow_Lv >= MAX_LEVEL ? std::string("LvMAX") : "Lv" + std::to_string(grow_Lv));
}

// Closes whichever menu is open and clears the pressed look; with none open it does no harm, so
// callers need not check. ItemPageNo is kept, and the next shop starts from that genre.
void RavunScene::multiAreaFormat() {
    for (int g = 1; g <= 4; ++g) pop::tint(*mc->require(genreOf(g).button), 1);
    pop::tint(*mc->require("period_btn"), 1);
    if (itemMenu) {
        itemMenu->_remove();
        itemMenu->mc->removeFromParent();
        itemMenu.reset();
    }
    if (periodBox) {
        periodBox->_remove();
        periodBox->mc->removeFromParent();
        periodBox.reset();
    }
}

void RavunScene::_period() {
    if (!playFree() || month.oddWeek <= 0) return;
    main.sound.clickSE();
    // A second tap closes the box. Otherwise the shop is closed first, so the two never share the
    // area.
    if (periodBox) {
        multiAreaFormat();
        return;
    }
    multiAreaFormat();
    periodBox = std::make_unique<periodMenu>(main);
    multiArea_->addChild(periodBox->mc);
    pop::tint(*mc->require("period_btn"), kPressed);
}

void RavunScene::_sound() {
    main.sound.clickSE();
    main.soundNg = main.soundNg == 0 ? 1 : 0;
    soundBtn_->gotoAndStop(main.soundNg == 0 ? 1 : 2);
    main.soundSet();
}

void RavunScene::_tutorialClose() {
    main.sound.clickSE();
    pop::hide(*mc->require("tutorial_pop"));
    so->data.set(keys::shokaiKidou, 2);
    so->flush();
}

// --- shop ---

void RavunScene::changeMenu(int genre) {
    // While a level-up shows, the next drop waits: the month must not end under it.
    if (!playFree()) return;
    main.sound.clickSE();
    if (itemMenu && ItemPageNo == genre) {
        // A second tap on the pressed genre closes the shop.
        multiAreaFormat();
        return;
    }
    if (!itemMenu) {
        multiAreaFormat();
        itemMenu = std::make_unique<ItemMenu>(*this, requests_);
        itemMenu->mc->x = 0;
        itemMenu->mc->y = 30;
        multiArea_->addChild(itemMenu->mc);
        itemMenu->showGenre(ItemPageNo);
    }
    // Also reached with a shop already open: a tap on another genre changes the page without
    // rebuilding the menu.
    if (ItemPageNo != genre) {
        itemMenu->showGenre(genre);
        ItemPageNo = genre;
        itemMenu->icon_load();
    }
    setGenreTints();
}

void RavunScene::openItem(int itemNo) {
    if (!itemMenu || !playFree()) return;
    // The item is remembered for _rankUp_btn() only when the menu accepts it, so a refused tap
    // leaves the earlier choice in place.
    if (!itemMenu->call_kounyu(itemNo, ItemPageNo)) return;
    useItemNo = itemNo;
    usePageNo = ItemPageNo;
}

void RavunScene::useItem() {
    if (!itemMenu || !itemMenu->useItem()) return;
    // dropStart() closes the menu before it returns; the two numbers are passed by value and do
    // not depend on it.
    dropStart(itemMenu->selectNo, itemMenu->pageNo);
}

void RavunScene::closeRank() {
    if (rankUp._closeRank() && itemMenu) itemMenu->reload_pop();
}

void RavunScene::setGenreTints() {
    for (int g = 1; g <= 4; ++g)
        pop::tint(*mc->require(genreOf(g).button), g == ItemPageNo ? kPressed : 1);
}

void RavunScene::_rankUp_btn() {
    // Zero in either number means that no item has been opened yet.
    if (usePageNo == 0 || useItemNo == 0) return;
    Value& ranks = kaihouArray(usePageNo);
    const int rank = rankOf(usePageNo, useItemNo);
    if (rank >= 3) {
        main.sound.untouchSE();
        return;
    }
    // The price is that of the rank to be reached: an item at rank 1 pays entry 2. Having exactly
    // the price is enough.
    const double price = main._tables->costArray(usePageNo)[useItemNo][rank + 1];
    if (price > purse.money) {
        main.sound.untouchSE();
        return;
    }
    main.sound.buySE();
    purse.money -= price;
    so->data.set(keys::money, std::ceil(purse.money));
    so->flush();
    // The rank has to be written before icon_load() and call_RankUp(), since the pop-up reads it
    // back through rankOf().
    ranks.at(useItemNo) = rank + 1;
    so->flush();

    if (itemMenu) itemMenu->icon_load();
    rankUp.call_RankUp(usePageNo, useItemNo);
}

// The genre must be 1 to 4, in the order of this list, as it is used as an index unchecked. A list
// without a pointer is taken from the record by its key.
Value& RavunScene::kaihouArray(int genre) const {
    Value* lists[] = {foodKaihouArray, goodsKaihouArray, mechaKaihouArray, bookKaihouArray};
    Value* list = lists[genre - 1];
    return list ? *list : so->data[genreOf(genre).rankKey];
}

int RavunScene::rankOf(int genre, int itemNo) const {
    return rankIn(kaihouArray(genre), itemNo);
}

int RavunScene::levelNeed() const {
    // A table entry of 0 or less counts as 1, so the need is never zero.
    return std::max(main._tables->levelUpTableArray.at(grow_Lv), 1);
}

// --- drop and reaction ---

void RavunScene::dropStart(int itemNo, int genre) {
    // Checked again here although the menu has agreed: an item at rank 0 is not owned, and without
    // a use left the slot below would be 5, past the four that the summary shows.
    if (!playFree() || rankOf(genre, itemNo) == 0 || month.oddWeek <= 0) return;
    const Tables& tables = *main._tables;

    // With 4 uses left the name goes into slot 1, with 1 left into slot 4. This must come before
    // _nextWeek(), which lowers the count.
    so->data[keys::usedHistoryArray].at(5 - month.oddWeek) = tables.nameArray(genre).at(itemNo);
    so->flush();
    // The lowered count is only in memory here; reactionLeft() puts it in the record. A game ended
    // before that still has the use, and the next drop overwrites the same slot.
    month._nextWeek();
    main.sound.clickSE();
    dropStartFlg = 1;
    stageParts->dropItemStart(itemNo, genre);

    const int rank = rankOf(genre, itemNo);
    reaction.setMessage(tables.getTalkString(genre, itemNo, rank));
    // The product is cut to a whole number, not rounded: 15 times 1.5 would give 22.
    reaction.addExp = static_cast<int>(tables.expArray(genre).at(itemNo) * RANK_UP_BONUS[rank]);
    so->flush();
    multiAreaFormat();
}

}  // namespace ravu
