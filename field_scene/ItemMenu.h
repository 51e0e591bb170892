#pragma once
// The item shop: the twelve items of one genre with their rank stars, and the purchase
// pop-up of the item last tapped (price of the next rank, what one use yields, buy and use).
#include <memory>

#include "common/TapHandlers.h"
#include "field_scene/SceneRequest.h"

namespace rt {
class Image;
class Node;
class Clip;
}  // namespace rt

namespace ravu {

struct Pictures;
class RavunScene;

class ItemMenu {
  public:
    // Its taps go to the scene as requests.
    ItemMenu(const RavunScene& ravun, SceneRequests& requests);
    ~ItemMenu();
    ItemMenu(const ItemMenu&) = delete;
    ItemMenu& operator=(const ItemMenu&) = delete;

    // The preloaded icon of an item.
    static std::shared_ptr<const rt::Image> iconPicture(const Pictures& pictures, int genre,
                                                        int itemNo);

    // The twelve icons of the scene's genre; hides the purchase pop-up.
    void icon_load();
    // A tap on an icon: opens the purchase pop-up (true), or closes it on a second tap.
    bool call_kounyu(int itemNo, int genre);
    // The purchase pop-up's content for the item it was opened for.
    void reload_pop();
    // Every frame: the buy button lights once the money reaches the price.
    void moneyCheck_loop();
    void _remove();
    // The use button: true when the item is bought and may be dropped (else the refused sound).
    bool useItem();

    // The genre title (frame = genre).
    void showGenre(int genre);

    std::shared_ptr<rt::Node> mc;
    int selectNo = 0;
    int pageNo = 0;
    int moneyCheckFlg = 0;

  private:
    // The price of the item's next rank, or 0 at rank 3.
    double nextPrice() const;

    const RavunScene& ravun_;
    std::shared_ptr<rt::Node> pop_;
    std::shared_ptr<rt::Clip> buyBtn_;
    std::shared_ptr<rt::Node> useBtn_;
    TapHandlers presses_;
};

}  // namespace ravu
