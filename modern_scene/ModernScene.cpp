/*
 * Runs one scene that shows either the diary or the item encyclopedia under a common header, and
 * keeps money growing while it is open. The constructor loads money, level and earning speed from
 * the record and the tables, then restores both books and opens the one the pattern chooses. From
 * then on a frame listener steps the picture zoom and the money loop. The running sum lives in
 * money and reaches the record once every 24 frames. _remove writes the closing time stamp and
 * drops the callbacks, which point back into this object.
 */
#include "modern_scene/ModernScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/AwayCredit.h"
#include "common/MainBase.h"
#include "common/MoneyCeiling.h"
#include "common/MyUtil.h"
#include "data/Tables.h"
#include "modern_scene/LayoutParts.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Text.h"
#include "save/Count.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"

namespace ravu {

namespace {

// The money loop counts frames, not time, so this has to match the rate the stage runs at; at half
// that rate money would grow half as fast.
constexpr int kFramesPerSecond = 24;

}  // namespace

ModernScene::ModernScene(MainBase& oya, int p)
    : main(oya),
      so(oya.so),
      mc(oya.assets().makeLayout("ModernScene")),
      patern(p),
      zukan(oya, *mc),
      diary(oya, *mc) {
    main.sound.setMainSound(MainSound::MEMORY);
    setUpHeader();
    fitTallScreen();

    zukan.restore();
    diary.restore(grow_Lv);

    // All of these are hidden before one page is opened, since zukan.open() turns its own page on
    // but hides no other.
    for (const char* page :
         {"items_page", "diary_carnelPage", "diary_page", "reactionPage", "op_pop", "ed_pop"})
        mc->require(page)->visible = false;
    if (patern == DIARY) {
        diary.open();
    } else {
        zukan.open();
        constructorMoney();
        zukan.load_thumb();
    }

    zukan.attach(taps_);
    diary.attach(taps_);
    taps_.add(mc->require("items_page.back_btn"), [this] { _closeItemMenu(); });
    taps_.add(mc->require("diary_carnelPage.back_btn"), [this] { _closeItemMenu(); });
    taps_.add(mc->require("jisha_btn"), [this] { _jisha(); });
    frameListener_ = main.app.stage().listenEnterFrame([this] { play_loop(); });
}

ModernScene::~ModernScene() = default;

void ModernScene::setUpHeader() {
    auto header = mc->require("_header");
    auto bar = header->require<rt::Rect>("growth_gauge._in");
    // The laid-out width stands for a full bar, so it is read before setRectSize shrinks it.
    MAX_GAUGE_WIDTH = bar->rectWidth();

    money = std::ceil(so->data.numberOf(keys::money));
    // A level outside the table (a damaged record) shows the nearest one.
    grow_Lv = std::clamp(so->data.intOf(keys::growLv), 1, Tables::kMaxLevel);
    const Tables& tables = *main._tables;
    addCoin = tables.MoneySpeedArray.at(grow_Lv);
    header->require<rt::Text>("addMoney_txt")
        ->setText("+" + MyUtil::split3degitNumber(addCoin) + "/秒");
    // At the top level the experience keeps coming, but there is no next level to fill
    // toward: the bar is full.
    const double need = tables.levelUpTableArray.at(grow_Lv);
    // A bar 200 wide with 30 of 120 experience gets 200 * 30 / 120 = 50.
    const double E = static_cast<double>(countOf(so->data.get(keys::growExp)));
    const double width =
        grow_Lv >= Tables::kMaxLevel ? MAX_GAUGE_WIDTH : MAX_GAUGE_WIDTH * E / need;
    bar->setRectSize(width, bar->rectHeight());
    header->require<rt::Text>("growth_gauge.add_txt")->setText("");
    // Every level reads "Lv." here, 50 too.
    header->require<rt::Text>("level_txt")->setText("Lv." + std::to_string(grow_Lv));
    showMoney();
}

// Spreads the extra height of a tall screen: with 100 extra, the header rises 50, the bottom
// buttons sink 50, and the outer rows move 25 while the middle row stays. The shifts add to the
// current positions, so a second call would move everything again.
void ModernScene::fitTallScreen() {
    const double extra = main.settings.displaynHeight - main.settings.stageHeight;
    auto shift = [this](const std::string& path, double dy) { mc->require(path)->y += dy; };
    shift("_header", -extra / 2);
    shift("jisha_btn", extra / 2);
    for (const char* page : {"items_page.", "diary_carnelPage."})
        for (const char* name : {"back_btn", "prev_btn", "next_btn", "page_txt", "page_pill"})
            shift(std::string(page) + name, extra / 2);
    for (const char* name :
         {"_menu1", "food_btn", "goods_btn", "mecha_btn", "book_btn", "zukan_title"})
        shift(std::string("items_page.") + name, -extra / 4);
    shift("items_page._menu3", extra / 4);
    for (const char* name : {"thumb1", "thumb2", "thumb3", "diary_title"})
        shift(std::string("diary_carnelPage.") + name, -extra / 4);
    for (const char* name : {"thumb7", "thumb8", "thumb9"})
        shift(std::string("diary_carnelPage.") + name, extra / 4);
}

void ModernScene::_start() {
    if (auto cover = mc->child("loading")) cover->removeFromParent();
    main.banners.ad_fotter._start();
}

void ModernScene::play_loop() {
    zukan.image_loop();
    money_loop();
}

// Adds a 24th of the speed per frame and rounds to a whole number on the 24th, which also wipes
// out floating-point drift. At 10 a second, 100 grows to about 109.58 after 23 frames and is
// stored as 110.
void ModernScene::money_loop() {
    ++moneyCnt;
    if (moneyCnt < kFramesPerSecond)
        money = std::min(money + addCoin / kFramesPerSecond, MONEY_MAX);
    if (moneyCnt >= kFramesPerSecond) {
        // Once a second the full speed is booked, as a whole number, and stored.
        moneyCnt = 0;
        const double stored =
            std::min(std::floor(money + addCoin / kFramesPerSecond + 0.5), MONEY_MAX);
        so->data.set(keys::money, stored);
        money = stored;
        so->flush();
    }
    showMoney();
}

void ModernScene::showMoney() {
    setStackedText(*mc->require("_header.money"), MyUtil::split3degitNumber(std::ceil(money)));
}

void ModernScene::constructorMoney() {
    const double now = static_cast<double>(main.app.wallMs());
    // Unlike the field, a record never stamped earns too.
    money = std::min(
        std::ceil(money) + awayCredit(so->data.numberOf(keys::lastTimeStamp), now, addCoin),
        MONEY_MAX);
    so->data.set(keys::money, std::ceil(money));
    // The stamp is renewed only after awayCredit has been given the old one; left as it was, it
    // would let the same absence be paid again.
    so->data.set(keys::lastTimeStamp, now);
    so->flush();
    main.reflectFlg = 1;
    showMoney();
}

void ModernScene::_closeItemMenu() {
    main.sound.clickSE();
    main.toRavun();
}

void ModernScene::_jisha() {
    main.sound.clickSE();
    // The banners pause while the wall of other apps covers the screen.
    main.banners.call_appJisha_start();
    main.appTashaStart();
}

void ModernScene::_remove() {
    // A second call does nothing, so it cannot stop a footer banner that the next scene has
    // started.
    if (removed_) return;
    removed_ = true;
    main.banners.ad_fotter._stop();
    // Money was stored by the money loop less than a second ago.
    so->data.set(keys::lastTimeStamp, static_cast<double>(main.app.wallMs()));
    so->flush();
    taps_.clear();
    frameListener_.reset();
    diary._remove();
}

}  // namespace ravu
