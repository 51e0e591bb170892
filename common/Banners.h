#pragma once
// The two banner slots of the application object, and what the walls and the interstitial
// tell it about them: the banners pause while the game is away or a wall covers the screen.
#include "common/Ad.h"

namespace ravu {

class Banners {
  public:
    // chudanFlg: the application object's, 1 while the game is in the background.
    explicit Banners(const int& chudanFlg) : chudanFlg_(chudanFlg) {}

    void ad_chudan_all() {
        ad_fotter._chudan();
        ad_600_500._chudan();
    }
    void ad_active_all() {
        // A wall that gives up while the game is away (its timer runs on) leaves the banners
        // to the return from the background.
        if (chudanFlg_ == 1) return;
        ad_fotter._onActive();
        ad_600_500._onActive();
    }
    // The wall of other apps opens (its caller then starts it) and closes.
    void call_appJisha_start() { ad_chudan_all(); }
    void call_appJisha_stop(int /*flg*/) { ad_active_all(); }
    // The full-screen wall: its page is shown, it failed, it was closed.
    void call_zengamen_ok() { ad_chudan_all(); }
    void call_zengamen_ng() { ad_active_all(); }
    void call_zengamen_stop(int /*flg*/) { ad_active_all(); }

    // The footer banner (slot 10) and the rectangle (slot 11).
    Ad ad_fotter;
    Ad ad_600_500;

  private:
    const int& chudanFlg_;
};

}  // namespace ravu
