/*
 * Shows the shop page of one genre and the purchase pop-up, and turns taps into requests for the
 * scene instead of acting on them. The pop-up's subject is the pair selectNo and pageNo, set by
 * call_kounyu and read by the price, content and use checks. Ranks, money and prices are read
 * afresh from the scene and tables, so after a purchase or a change of genre the matching reload
 * has to be called. Between reloads only the buy button follows the money, through
 * moneyCheck_loop.
 */
#include "field_scene/ItemMenu.h"

#include <string>

#include "common/Genres.h"
#include "common/MainBase.h"
#include "common/MyUtil.h"
#include "data/Tables.h"
#include "field_scene/PopUp.h"
#include "field_scene/RavunScene.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"

namespace ravu {

namespace {

constexpr double kDark = 0.25;

std::string iconName(int itemNo) {
    return "icon" + std::to_string(itemNo);
}

}  // namespace

std::shared_ptr<const rt::Image> ItemMenu::iconPicture(const Pictures& pictures, int genre,
                                                       int itemNo) {
    return (pictures.*genreOf(genre).pictures).at(itemNo);
}

// Loads the icons at once, so the scene's pictures, ItemPageNo and ranks have to be ready before
// the menu is built. The handlers keep a reference to requests, which therefore has to outlive
// them.
ItemMenu::ItemMenu(const RavunScene& ravun, SceneRequests& requests)
    : mc(ravun.main.assets().makeLayout("ItemMenu")),
      ravun_(ravun),
      pop_(mc->require("kounyu_pop")),
      buyBtn_(pop_->require<rt::Clip>("rankUp_btn")),
      useBtn_(pop_->require("ok_btn")) {
    icon_load();
    using Kind = SceneRequest::Kind;
    for (int n = 1; n <= 12; ++n)
        presses_.add(mc->require(iconName(n)), [&requests, n] {
            // Carries the item number alone; the genre field stays 0.
            requests.push_back({Kind::Icon, 0, n});
        });
    presses_.add(buyBtn_, [&requests] { requests.push_back({Kind::Buy}); });
    presses_.add(useBtn_, [&requests] { requests.push_back({Kind::Use}); });
}

ItemMenu::~ItemMenu() {
    _remove();
}

void ItemMenu::_remove() {
    presses_.clear();
}

void ItemMenu::showGenre(int genre) {
    mc->require<rt::Clip>("tabs")->gotoAndStop(genre);
}

void ItemMenu::icon_load() {
    // Only visibility changes here. selectNo and pageNo keep their values, which is why the other
    // methods test visible as well.
    pop_->visible = false;
    const int g = ravun_.ItemPageNo;
    for (int n = 1; n <= 12; ++n) {
        auto icon = mc->require(iconName(n));
        auto holder = icon->require("_in");
        pop::clear(*holder);
        holder->addChild(std::make_shared<rt::Picture>(iconPicture(ravun_.main.pictures, g, n)));
        const int rank = ravun_.rankOf(g, n);
        pop::tint(*holder, rank == 0 ? kDark : 1);
        // Frames count from 1 and ranks from 0, so an item not yet bought shows frame 1 and rank 3
        // shows frame 4.
        icon->require<rt::Clip>("_star")->gotoAndStop(rank + 1);
    }
}

bool ItemMenu::call_kounyu(int itemNo, int genre) {
    ravun_.main.sound.clickSE();
    // Only the same item of the same genre closes the pop-up; a tap on another item switches its
    // content while it stays open.
    if (pop_->visible && selectNo == itemNo && pageNo == genre) {
        pop_->visible = false;
        return false;
    }
    selectNo = itemNo;
    pageNo = genre;
    // The purchase pop-up keeps its place above the shop.
    pop_->visible = true;
    reload_pop();
    return true;
}

// The rank owned picks the entry after it: rank 0 reads [1], the purchase, and rank 2 reads [3].
// Rank 3 has to return early, since [4] lies past the row.
double ItemMenu::nextPrice() const {
    const int r = ravun_.rankOf(pageNo, selectNo);
    if (r >= 3) return 0;
    return ravun_.main._tables->costArray(pageNo)[selectNo][r + 1];
}

void ItemMenu::reload_pop() {
    // Before the first tap there is no item, and genre 0 has no lists to read.
    if (selectNo == 0 || pageNo == 0) return;
    const Tables& tables = *ravun_.main._tables;
    const int r = ravun_.rankOf(pageNo, selectNo);

    auto holder = pop_->require("item_icon._in");
    pop::clear(*holder);
    holder->addChild(
        std::make_shared<rt::Picture>(iconPicture(ravun_.main.pictures, pageNo, selectNo)));
    pop_->require<rt::Clip>("_rankStar")->gotoAndStop(r + 1);

    auto cost = pop_->require("cost");
    if (r < 3) {
        const double price = nextPrice();
        pop::setText(*cost, "￥" + MyUtil::split3degitNumber(price));
        // Money equal to the price is enough, the same limit that moneyCheck_loop applies.
        moneyCheckFlg = ravun_.purse.money < price ? 1 : 0;
        pop::tint(*buyBtn_, moneyCheckFlg == 1 ? kDark : 1);
    } else {
        pop::setText(*cost, "--------");
        pop::tint(*buyBtn_, kDark);
        // At rank 3 there is nothing left to buy; the cleared flag keeps moneyCheck_loop from
        // lighting the button.
        moneyCheckFlg = 0;
    }

    // Before the purchase it shows what a use at rank 1 will give.
    const int e = tables.expArray(pageNo).at(selectNo);
    const double points = r == 0 ? e : e * ravun_.RANK_UP_BONUS[r];
    pop::setText(*pop_->require("point_txt"), "発展力: +" + MyUtil::split3degitNumber(points));
    pop::setText(*pop_->require("name_txt"), tables.nameArray(pageNo).at(selectNo));

    pop::tint(*useBtn_, r == 0 ? kDark : 1);
    buyBtn_->gotoAndStop(r == 0 ? 2 : 1);
    // The label lies above the button, so that darkening the button leaves it readable.
    pop_->require<rt::Clip>("rankUp_label")->gotoAndStop(r == 0 ? 2 : 1);
}

void ItemMenu::moneyCheck_loop() {
    // The flag makes this a one-way step from dark to lit. If the money drops again, only
    // reload_pop darkens the button.
    if (!pop_->visible || selectNo == 0 || pageNo == 0 || moneyCheckFlg != 1) return;
    if (nextPrice() > ravun_.purse.money) return;
    pop::tint(*buyBtn_, 1);
    moneyCheckFlg = 0;
}

bool ItemMenu::useItem() {
    if (ravun_.rankOf(pageNo, selectNo) == 0) {
        ravun_.main.sound.untouchSE();
        return false;
    }
    return true;
}

}  // namespace ravu
