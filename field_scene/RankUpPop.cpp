/*
 * Fills and shows the pop-up that follows a purchase, and closes it on a tap. call_RankUp() reads
 * the rank back from the scene, so the purchase must have written the new rank before calling it.
 * The constructor keeps the layout's heights of the two nodes that a first purchase moves.
 */
#include "field_scene/RankUpPop.h"

#include <string>

#include "common/MainBase.h"
#include "data/Tables.h"
#include "field_scene/ItemMenu.h"
#include "field_scene/PopUp.h"
#include "field_scene/RavunScene.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"

namespace ravu {

RankUpPop::RankUpPop(const RavunScene& ravun)
    : mc(ravun.mc->require("rankup_pop")),
      ravun_(ravun),
      beforeTxt_(mc->require("before_txt")),
      beforeStar_(mc->require<rt::Clip>("beforeStar")),
      beforeTxtY_(beforeTxt_->y),
      beforeStarY_(beforeStar_->y) {
    pop::hide(*mc);
}

void RankUpPop::call_RankUp(int genre, int itemNo) {
    const Tables& tables = *ravun_.main._tables;
    const int e = tables.expArray(genre).at(itemNo);
    const int r = ravun_.rankOf(genre, itemNo);

    auto holder = mc->require("_item._in");
    pop::clear(*holder);
    holder->addChild(
        std::make_shared<rt::Picture>(ItemMenu::iconPicture(ravun_.main.pictures, genre, itemNo)));
    mc->require<rt::Clip>("_item._star")->gotoAndStop(1);
    pop::setText(*mc->require("name_txt"), tables.nameArray(genre).at(itemNo));
    // Back to the layout's heights first: the offsets below are added, so a second new item would
    // otherwise stand 140 and 100 lower instead of 70 and 50.
    beforeTxt_->y = beforeTxtY_;
    beforeStar_->y = beforeStarY_;

    // The numbers of this pop-up go without thousands separators.
    auto points = [e](int times) { return "発展力: +" + std::to_string(e * times); };
    auto headline = mc->require("rankup_txt");
    auto arrow = mc->require("yajirushi_txt");
    auto after = mc->require("after_txt");
    auto afterStar = mc->require<rt::Clip>("afterStar");
    if (r <= 1) {
        // The single line stands where the two lines would.
        pop::setText(*headline, "新たなアイテムを手に入れました");
        beforeTxt_->y += 70;
        beforeStar_->y += 50;
        pop::setText(*arrow, "");
        pop::setText(*beforeTxt_, points(1));
        pop::setText(*after, "");
        beforeStar_->gotoAndStop(2);
        afterStar->gotoAndStop(1);
    } else {
        pop::setText(*headline, r == 2 ? "ランクアップしました" : "ランクが最大になりました");
        pop::setText(*arrow, "↓");
        // An item worth 30 that reaches rank 2 reads +30 above and +60 below. A star's frame is
        // the rank plus one: here frame 2 before and frame 3 after.
        pop::setText(*beforeTxt_, points(r - 1));
        pop::setText(*after, points(r));
        beforeStar_->gotoAndStop(r);
        afterStar->gotoAndStop(r + 1);
    }
    pop::show(*mc);
}

bool RankUpPop::_closeRank() {
    // False tells closeRank() that nothing closed, so the shop is not reloaded.
    if (!mc->visible) return false;
    ravun_.main.sound.clickSE();
    pop::hide(*mc);
    return true;
}

}  // namespace ravu
